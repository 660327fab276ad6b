#pragma once
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/BotController.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/Waypoint.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace furrow::testing {

// Waypoints, traffic cars and the player's vehicle in a scene made in code,
// with a bot controller that knows the waypoints. Frames are 20 ms.
class TrafficFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override { Reset(); }
    void TearDown() override {
        world_.reset();
        FreshApplication();
    }
    // A new, empty scene with its bot controller, for each case of a table.
    void Reset() {
        world_.reset();
        FreshApplication();
        world_ = std::make_unique<World>();
        bots_ = &world_->CreateObject("Traffic").AddComponent<BotController>();
    }

    GameObject& Node(const std::string& name, Vector3 at, GameObject* junction = nullptr) {
        GameObject& go = world_->CreateObject(name);
        go.SetTag("Node");
        go.transform().SetPosition(at);
        go.AddComponent<Waypoint>().junction = junction;
        return go;
    }
    static void Link(GameObject& from, std::initializer_list<GameObject*> to) {
        for (GameObject* n : to)
            from.GetComponent<Waypoint>()->possibleNodes.push_back(n);
    }
    // The controller picks the nodes up; call once they are all made.
    void StartBots() { bots_->Init(); }

    // A kinematic car of 1.8 x 1.4 x 4 m with its box and the trigger ahead.
    CarAI& Car(const std::string& name, Vector3 at, float yaw = 0, float speed = 5,
               Transform* parent = nullptr) {
        GameObject& go = world_->CreateObject(name, parent);
        go.transform().SetPosition(at);
        go.transform().SetEulerAngles({0, yaw, 0});
        auto& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        CarAI& car = go.AddComponent<CarAI>();
        car.citySpeed = speed;
        GameObject& box = world_->CreateObject("Box", &go.transform());
        box.SetTag("TrafficCar");
        auto& solid = box.AddComponent<BoxCollider>();
        solid.SetSize({1.8f, 1.4f, 4});
        solid.SetCenter({0, 0.75f, 0});
        GameObject& sensor = world_->CreateObject("Sensor", &go.transform());
        auto& ahead = sensor.AddComponent<BoxCollider>();
        ahead.SetIsTrigger(true);
        ahead.SetSize({2.2f, 1.5f, 7});
        ahead.SetCenter({0, 0.75f, 1.5f});
        return car;
    }
    // A solid body tagged "Player", as the player's vehicles are.
    GameObject& Player(Vector3 at) {
        GameObject& go = world_->CreateObject("Player");
        go.SetTag("Player");
        go.transform().SetPosition(at);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(true);
        go.AddComponent<BoxCollider>().SetSize({2, 2, 4});
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world_->Frame(kFrame);
    }
    // Frames until done() holds, at most limit; false when it never did.
    template <class F> bool FramesUntil(F done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world_->Frame(kFrame);
        }
        return done();
    }

    std::unique_ptr<World> world_;
    BotController* bots_ = nullptr;
};

} // namespace furrow::testing
