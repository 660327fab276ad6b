#pragma once
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "game/fields/Field.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow::testing {

// A fresh application per test with a small farm built in code: a profile
// with the first-start records, the in-game controller, the fields
// controller over a terrain that rises gently along x, and helpers for fields,
// vehicles and implements. One fixed step of 0.02 s per frame.
class FarmScene : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kPlayerLayer = 8;

    void SetUp() override;
    void TearDown() override;

    // The scene is built between SetUp and Begin, as a scene file is: every
    // creation hook runs at Begin, then one frame runs the starts.
    void Begin();

    World& world() { return *world_; }
    PlayerData& profile() { return *PlayerData::instance; }
    GameManager& manager() { return *manager_; }
    FieldsController& controller() { return *controller_; }
    Terrain& terrain() { return *terrain_; }

    // Runs fn at scene start at this point of the scene's order: after the
    // in-game controller's own load of the profile, before what is made later.
    void AtStart(std::function<void()> fn);

    // Mode and level as the menu leaves them, before anything starts.
    static void Play(GameRegime regime, int missionLevel);

    // A field whose box of size (x, z) has its centre at position; not
    // started until the next frame.
    Field& MakeField(const std::string& name, Vector3 position, Vector2 size, float cellStep = 2,
                     float yaw = 0);
    // The cell template every field here uses: a disabled trigger, a wheat
    // plant at height 0 and a hidden pile of cut grass.
    GameObject& cellTemplate() { return *cellTemplate_; }
    GameObject& tukTemplate() { return *tukTemplate_; }

    // A kinematic vehicle body at position with a box collider of size.
    GameObject& MakeBody(const std::string& name, Vector3 position, Vector3 size = {2, 2, 4});
    // A trigger below parent, tagged "Instrument" unless told otherwise.
    BoxCollider& MakeTool(GameObject& parent, const std::string& name, Vector3 localCenter, Vector3 size,
                          const std::string& tag = "Instrument");
    // The combine: a body with the Harvester component and its drop point behind it.
    GameObject& MakeCombine(Vector3 position);
    // The bale maker's drop point.
    GameObject& MakeTukMaker(Vector3 dropPoint);
    // The scene's mission controller, as the in-game controller knows it.
    TaskController& MakeMissions();
    // Makes the vehicle the driven one, with the profile record of its kind.
    void Drive(GameObject& vehicle, CarType type);

    // Moves a kinematic body over the next steps, one step at a time, and
    // stops once the body is destroyed.
    void MoveBody(GameObject& body, Vector3 to, int steps);
    void Frames(int n);
    void Seconds(double s);

    std::vector<std::string> Warnings() const;
    // Counts the cells of a field in a state.
    static int CountCells(const Field& field, FieldState state);
    // How many scene objects carry that name.
    int ObjectsNamed(const std::string& name) const;

private:
    class StartHook : public Component {
    public:
        std::function<void()> fn;
        void Start() override { fn(); }
    };

    TempFolder data_;
    std::unique_ptr<World> world_;
    GameManager* manager_ = nullptr;
    FieldsController* controller_ = nullptr;
    Terrain* terrain_ = nullptr;
    GameObject* cellTemplate_ = nullptr;
    GameObject* tukTemplate_ = nullptr;
};

} // namespace furrow::testing
