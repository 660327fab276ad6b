/*
 * Builds the game scene once from the project's asset files and checks that its objects and
 * components fit together, without stepping the world. The fixture holds one World shared by the
 * tests, which reach objects by path through Object and Children and then only read them, so the
 * tests do not depend on the order they run in. The checks cover placement against the terrain,
 * the traffic graph, and the wiring of vehicles, implements, sounds and animators. Several loops
 * are paired with a count check, because a loop over an empty list would pass without checking
 * anything.
 */
#include "app/Modules.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Assets.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/CameraSettings.h"
#include "engine/vehicle/CockpitMount.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelMount.h"
#include "game/fields/HarvesterHand.h"
#include "game/gameflow/CarView.h"
#include "game/presentation/AudioManager.h"
#include "game/traffic/Waypoint.h"
#include "game/vehicle/CarWheelRotator.h"
#include "game/vehicle/HeadLights.h"
#include "game/vehicle/HornButton.h"
#include "game/vehicle/VehicleAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

using namespace furrow;

namespace {

// The game scene as its files build it, before any of its code runs.
class FarmWorld : public ::testing::Test {
protected:
    // Runs once for the suite, as building the scene per test would repeat the same work. The
    // asset root is set first because the project and scene files are loaded after it. A test that
    // changed the world would pass that change on to the tests after it.
    static void SetUpTestSuite() {
        Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
        RegisterModules();
        std::string error;
        ASSERT_TRUE(SceneFile::LoadProject(error)) << error;
        world_ = std::make_unique<World>();
        Scene& scene = world_->BeginBuild(world_->activeScene());
        ASSERT_TRUE(SceneFile::Build(*world_, scene, Assets::ScenePath("game"), error)) << error;
    }
    // Destroys the world when the suite ends instead of leaving it to static destruction at
    // program exit.
    static void TearDownTestSuite() { world_.reset(); }

    // Throws on a wrong path, so the test that asked fails with the path in the message instead of
    // dereferencing null. Inactive objects have to be found as well: the vehicles are expected to
    // be inactive, and parts below them are looked up here.
    static GameObject& Object(const std::string& path) {
        GameObject* go = world_->FindAny(path);
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    static const Terrain& Ground() { return *Object("World/Terrain").GetComponent<Terrain>(); }
    static float GroundBelow(Vector3 p) { return Ground().SampleHeight(p); }
    // Returns direct children only, in sibling order. The vehicle test relies on that order when
    // it matches children to its table by index. A missing parent throws through Object.
    static std::vector<GameObject*> Children(const std::string& path) {
        std::vector<GameObject*> out;
        Transform& t = Object(path).transform();
        for (int i = 0; i < t.childCount(); ++i)
            out.push_back(&t.GetChild(i)->gameObject());
        return out;
    }

    static inline std::unique_ptr<World> world_;
};

TEST_F(FarmWorld, BuildingsAndYardsStandOnLevelGround) {
    // Each building and yard of the farm and the places, and those that
    // stand together in a group.
    const std::vector<std::string> groups = {"World/Farmyard/CowFeeders",  "World/Farmyard/PigPaddock",
                                             "World/Places/ShopYard",      "World/Places/PigDealer",
                                             "World/Places/WaterShopYard", "World/Places/LoggingArea",
                                             "World/Places/TimberYard"};
    // A group node is only a holder, so it is left out here and its children are added in its
    // place by the next loop.
    std::vector<GameObject*> placed;
    for (const char* root : {"World/Farmyard", "World/Places"})
        for (GameObject* go : Children(root))
            if (std::find(groups.begin(), groups.end(), go->path()) == groups.end()) placed.push_back(go);
    for (const std::string& group : groups)
        for (GameObject* go : Children(group))
            placed.push_back(go);
    for (GameObject* go : placed) {
        Vector3 p = go->transform().position();
        EXPECT_NEAR(p.y, GroundBelow(p), 0.1f) << go->path();
        // Samples a 3 by 3 grid, 5 units apart, around the object. For one at x 10, z 20 that
        // means x 5, 10 and 15 against z 15, 20 and 25, and each height may differ from the one at
        // the centre by at most 0.1.
        for (float dx : {-5.0f, 0.0f, 5.0f})
            for (float dz : {-5.0f, 0.0f, 5.0f})
                EXPECT_NEAR(GroundBelow(p + Vector3{dx, 0, dz}), GroundBelow(p), 0.1f)
                    << go->path() << " is on a slope towards " << dx << ", " << dz;
    }
}

// Every traffic node lies on a road slab or a junction pad, on its surface,
// and every node can reach every other: no car is ever led off the road or
// into a corner of the graph it cannot leave.
TEST_F(FarmWorld, TrafficGraphRunsOnTheRoadsAndHoldsNoTrap) {
    // Nodes sit two levels down, road first and then node. Children without a Waypoint are passed
    // over.
    std::vector<GameObject*> nodes;
    for (GameObject* road : Children("World/Waypoints"))
        for (GameObject* node : Children(road->path()))
            if (node->GetComponent<Waypoint>()) nodes.push_back(node);
    // Stops the test if the scene yields too few nodes, since the loops below would otherwise pass
    // with little or nothing to check.
    ASSERT_GT(nodes.size(), 300u);
    std::vector<GameObject*> surfaces;
    for (GameObject* road : Children("World/Roads"))
        for (GameObject* piece : Children(road->path()))
            if (piece->name() != "RoadLine" && !piece->name().ends_with("Ground")) surfaces.push_back(piece);
    for (GameObject* node : nodes) {
        Vector3 p = node->transform().position();
        bool on = false;
        for (GameObject* s : surfaces) {
            // In the piece's own space its rotation and scale drop out, so one unit-sized
            // footprint fits pieces of any length or heading. A slab is a square reaching 0.5 from
            // its centre, with 0.001 of slack. A pad is a circle of radius 0.5, compared squared
            // as 0.25. The local point (0.4, 0.4) is therefore on a slab but off a pad, where 0.16
            // + 0.16 = 0.32.
            Vector3 local = s->transform().InverseTransformPoint(p);
            bool pad = s->name().find("Joint") != std::string::npos;
            bool inside = pad ? local.x * local.x + local.z * local.z <= 0.25f
                              : std::fabs(local.x) <= 0.501f && std::fabs(local.z) <= 0.501f;
            if (!inside) continue;
            // The top face is at local height 1 on a pad and 0.5 on a slab, and is taken back to
            // world space to be compared with the node. Pieces may overlap, so one match is
            // enough, and a piece passing well above or below the node does not count.
            float top = s->transform().TransformPoint({local.x, pad ? 1.0f : 0.5f, local.z}).y;
            on = on || std::fabs(p.y - top) < 0.3f;
        }
        EXPECT_TRUE(on) << node->path() << " is off the road at " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_EQ(node->tag(), "Node") << node->path();
    }

    // Where a car can get to from each node, link by link.
    std::map<GameObject*, std::size_t> index;
    // Turns a linked object back into its position in nodes, which is what the reach table is
    // indexed by.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        index[nodes[i]] = i;
    // reach[a][b] is true when at least one link leads from a to b, directly or through other
    // nodes. A node is not marked as reaching itself at the start, so reach[a][a] turns true only
    // when some loop comes back to it.
    std::vector<std::vector<bool>> reach(nodes.size(), std::vector<bool>(nodes.size()));
    for (std::size_t from = 0; from < nodes.size(); ++from) {
        std::vector<std::size_t> todo{from};
        while (!todo.empty()) {
            GameObject* at = nodes[todo.back()];
            todo.pop_back();
            for (const Ref<GameObject>& next : at->GetComponent<Waypoint>()->possibleNodes) {
                // Keeps linked nodes close together: a link of 25 units or more fails here with
                // both ends named.
                ASSERT_LT(Vector3::Distance(at->transform().position(), next->transform().position()), 25.0f)
                    << at->path() << " -> " << next->path();
                // A link to an object that is not among the collected nodes makes at() throw,
                // which fails the test.
                std::size_t n = index.at(next.get());
                // Marking a node as it is queued keeps it from being queued again, so the search
                // ends even though the graph is full of loops.
                if (!reach[from][n]) reach[from][n] = true, todo.push_back(n);
            }
        }
    }
    // A trap shows up as a one-way pair. With links 0 to 1, 1 to 2 and 2 to 1, node 0 reaches 1
    // but 1 never gets back to 0, so the pair a = 0, b = 1 fails. Pairs with no route from a to b
    // are skipped, which is why the named roads are tied to the ring road separately below.
    for (std::size_t a = 0; a < nodes.size(); ++a)
        for (std::size_t b = 0; b < nodes.size(); ++b)
            if (reach[a][b]) {
                ASSERT_TRUE(reach[b][a]) << nodes[b]->path() << " never leads back to " << nodes[a]->path();
            }
    // The ring road reaches the town street, the east road, the cross road and the southern road.
    std::size_t ring = index.at(&Object("World/Waypoints/RingRoad/Lane10F0"));
    // One node stands for each road. The check above has already shown that whatever can be
    // reached can also be left, so one direction is enough here.
    for (const char* road : {"TownStreet", "EastRoad", "CrossRoad", "SouthernRoad", "DairyRoad", "WestRoad"})
        EXPECT_TRUE(reach[ring][index.at(Children("World/Waypoints/" + std::string(road)).front())]) << road;
}

TEST_F(FarmWorld, VehiclesAndRescuePointsRestOnTheGround) {
    std::vector<GameObject*> resting = Children("Vehicles");
    for (GameObject* go : Children("World/RescuePoints"))
        resting.push_back(go);
    // Six vehicles, as the table in the next test lists them, and four rescue points. Adding
    // either to the scene means raising this number.
    ASSERT_EQ(resting.size(), 10u);
    for (GameObject* go : resting) {
        Vector3 p = go->transform().position();
        // Height of the origin over the terrain. Sinking below the ground is not tolerated at all,
        // while floating is allowed up to 0.2.
        float above = p.y - GroundBelow(p);
        EXPECT_GE(above, 0.0f) << go->path();
        EXPECT_LT(above, 0.2f) << go->path();
    }
}

TEST_F(FarmWorld, VehiclesCarryWhatTheGameLooksFor) {
    struct Expected {
        const char* name;
        CarType kind;
    };
    // Listed in the sibling order of the scene, because vehicle i is compared with entry i.
    // Reordering the vehicles in the scene breaks this test even if nothing else changed.
    const Expected order[] = {
        {"PlayerTracktor", CarType::Traktor},  {"PlayerHarvester", CarType::Harvester},
        {"PlayerJCB", CarType::JCB},           {"PlayerMilkTruck", CarType::MilkTruck},
        {"PlayerTowTruck", CarType::TowTruck}, {"PlayerLoggingTruck", CarType::LoggingTruck}};
    std::vector<GameObject*> vehicles = Children("Vehicles");
    // Has to be fatal: with more vehicles than entries the loop would read past the end of the
    // table.
    ASSERT_EQ(vehicles.size(), std::size(order));
    const int playerLayer = LayerMask::NameToLayer("Player");
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        GameObject& v = *vehicles[i];
        SCOPED_TRACE(v.name());
        EXPECT_EQ(v.name(), order[i].name);
        auto* view = v.GetComponent<CarView>();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->type, order[i].kind);
        // The view must point at its own vehicle, which catches a reference left on another one
        // after copying.
        EXPECT_EQ(view->view.get(), &v);
        auto* vehicle = v.GetComponent<VehicleController>();
        ASSERT_TRUE(vehicle);
        // Only the in-game controller brings a vehicle out and lets it
        // respond to the controls: a mission shows just its own vehicle.
        EXPECT_FALSE(v.activeSelf());
        EXPECT_FALSE(vehicle->enabled());
        EXPECT_TRUE(v.GetComponent<Rigidbody>());
        EXPECT_TRUE(v.GetComponent<CameraSettings>());
        EXPECT_TRUE(v.GetComponentInChildren<CockpitMount>(true));
        EXPECT_TRUE(v.GetComponentInChildren<WheelMount>(true));
        for (const char* mount : {"FourthCam", "CabinaCam", "UpCam", "WheelCam"})
            EXPECT_TRUE(v.transform().Find(mount)) << mount;
        auto* lights = v.GetComponentInChildren<HeadLights>(true);
        ASSERT_TRUE(lights);
        EXPECT_EQ(lights->lights.size(), 2u);
        for (auto& light : lights->lights)
            EXPECT_TRUE(light && light->transform().IsChildOf(v.transform()));
        // Every wheel stands where the vehicle rests on it.
        for (const WheelSettings& w : vehicle->wheels) {
            ASSERT_TRUE(w.transform);
            // The wheel centre must be one radius above the vehicle's origin, so the lowest point
            // of the wheel meets local height 0. A wheel of radius 0.5 has its centre at local y
            // 0.5, give or take 0.01.
            EXPECT_NEAR(v.transform().InverseTransformPoint(w.transform->position()).y, w.radius, 0.01f);
        }
        // Service areas and triggers know the player by its solid colliders;
        // a load riding as bodies of its own (the logging truck's logs) is cargo.
        int solid = 0;
        for (Collider* c : v.GetComponentsInChildren<Collider>(true)) {
            if (c->isTrigger() ||
                c->gameObject().GetComponentInParent<Rigidbody>() != v.GetComponent<Rigidbody>())
                continue;
            ++solid;
            EXPECT_TRUE(c->gameObject().CompareTag("Player")) << c->gameObject().path();
            EXPECT_EQ(c->gameObject().layer(), playerLayer) << c->gameObject().path();
        }
        // Without this a vehicle with no solid collider would pass, because the loop would have
        // had nothing to test.
        EXPECT_GT(solid, 0);
    }
    EXPECT_TRUE(Object("Vehicles/PlayerTracktor/HeadTracktor").GetComponent<Collider>());
    GameObject& header = Object("Vehicles/PlayerHarvester/HarvesterInstrument");
    // The header is a trigger, so the loop over solid colliders skipped it and its tag can differ
    // from Player.
    EXPECT_TRUE(header.CompareTag("Instrument"));
    ASSERT_TRUE(header.GetComponent<Collider>());
    EXPECT_TRUE(header.GetComponent<Collider>()->isTrigger());
}

TEST_F(FarmWorld, EverySoundTheGameAsksForIsInTheSceneAndAmongTheAssets) {
    // The one sound player of the game scene, with its sources set up.
    std::vector<AudioManager*> managers;
    for (auto& go : world_->activeScene().objects())
        if (auto* m = go->GetComponent<AudioManager>()) managers.push_back(m);
    ASSERT_EQ(managers.size(), 1u) << "the game scene needs its sound catalogue";
    AudioManager& audio = *managers[0];
    for (AudioSource* s :
         {audio.source.get(), audio.backgroundSound.get(), audio.sawSource.get(), audio.logFallSource.get()})
        ASSERT_TRUE(s);
    EXPECT_FALSE(audio.source->playOnAwake);
    EXPECT_TRUE(audio.backgroundSound->loop);
    // The names the game's code plays through it.
    for (const char* name : {"win", "fail", "hydraulic", "farm", "forest", "industrial_zones"})
        EXPECT_NE(std::find(audio.clips.begin(), audio.clips.end(), name), audio.clips.end()) << name;

    // Gathers clip names from the catalogue, from the scene's audio sources and from the vehicles'
    // engine sounds. A name may appear more than once, which only repeats its check. Names carry
    // no folder or extension: "win" is looked for as audio/win.wav under the asset root.
    std::vector<std::string> files = audio.clips;
    for (auto& go : world_->activeScene().objects())
        for (AudioSource* s : go->GetComponents<AudioSource>())
            if (!s->clip.empty()) files.push_back(s->clip);
    for (GameObject* v : Children("Vehicles")) {
        auto* engine = v->GetComponent<EngineSound>();
        ASSERT_TRUE(engine) << v->name() << " is silent";
        files.push_back(engine->idleClip);
        files.push_back(engine->highClip);
    }
    for (const std::string& f : files)
        EXPECT_TRUE(std::filesystem::exists(Assets::Root() / "audio" / (f + ".wav"))) << f;
}

TEST_F(FarmWorld, EveryMachineShowsItsWorkAndTurnsItsWheels) {
    for (GameObject* v : Children("Vehicles")) {
        SCOPED_TRACE(v->name());
        EXPECT_TRUE(v->GetComponent<VehicleAnimations>());
    }
    // The combine works on its own animator, reel and all, and its grab
    // reaches ahead of the header.
    GameObject& combine = Object("Vehicles/PlayerHarvester");
    auto* animator = combine.GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->HasParameter(VehicleAnimations::VEHICLE_WORKS_ANIM_NAME));
    EXPECT_TRUE(animator->HasParameter("Active"));
    auto* hand = combine.GetComponentInChildren<HarvesterHand>(true);
    ASSERT_TRUE(hand);
    auto* reach = hand->gameObject().GetComponent<Collider>();
    ASSERT_TRUE(reach);
    EXPECT_TRUE(reach->isTrigger());
    EXPECT_GT(hand->transform().localPosition().z,
              Object("Vehicles/PlayerHarvester/HarvesterInstrument").transform().localPosition().z);

    // Every wheel a trailer rolls on has a mesh below it that turns with it.
    int wheels = 0;
    // Rolling things come from two places, the implements and the objects tagged for evacuation.
    // Those without a Rigidbody are skipped in the loop.
    std::vector<GameObject*> rolling = Children("Implements");
    for (auto& go : world_->activeScene().objects())
        if (go->CompareTag("CarToEvacuate")) rolling.push_back(go.get()); // towed on its wheels
    for (GameObject* implement : rolling) {
        if (!implement->GetComponent<Rigidbody>()) continue;
        SCOPED_TRACE(implement->name());
        auto* rotator = implement->GetComponent<CarWheelRotator>();
        ASSERT_TRUE(rotator);
        // The two lists are parallel: the collider at index 2 turns the mesh at index 2. Equal
        // sizes make the index found below valid in both.
        ASSERT_EQ(rotator->WheelsWithoutSteer.size(), rotator->wheelColliders.size());
        for (SphereCollider* wheel : implement->GetComponentsInChildren<SphereCollider>(true)) {
            ++wheels;
            // Matches by identity, so a wheel collider added to an implement but not to its
            // rotator is reported by path.
            auto at = std::find_if(rotator->wheelColliders.begin(), rotator->wheelColliders.end(),
                                   [&](const auto& c) { return c.get() == wheel; });
            ASSERT_NE(at, rotator->wheelColliders.end()) << wheel->gameObject().path();
            Transform* mesh =
                rotator->WheelsWithoutSteer[static_cast<std::size_t>(at - rotator->wheelColliders.begin())];
            ASSERT_TRUE(mesh);
            EXPECT_TRUE(mesh->IsChildOf(wheel->transform()));
            EXPECT_FALSE(mesh->gameObject().GetComponent<Collider>()) << "a turning mesh moves no collider";
        }
    }
    // A lower bound, so that losing implements or their wheels from the scene does not leave the
    // loop above passing on nothing.
    EXPECT_GE(wheels, 16);
}

TEST_F(FarmWorld, TheHornButtonSoundsTheCataloguesHorn) {
    GameObject& button = Object("Canvas/CarGUI/Horn");
    auto* horn = button.GetComponent<HornButton>();
    ASSERT_TRUE(horn);
    EXPECT_EQ(horn->hornBtn.get(), button.GetComponent<Button>());
    // The horn plays through the source on the button itself, yet its clip must also be listed in
    // the scene's catalogue and exist as a file.
    ASSERT_EQ(horn->hornSound.get(), button.GetComponent<AudioSource>());
    EXPECT_FALSE(horn->hornSound->playOnAwake);
    const std::string& clip = horn->hornSound->clip;
    auto* audio = Object("Audio").GetComponent<AudioManager>();
    ASSERT_TRUE(audio);
    EXPECT_NE(std::find(audio->clips.begin(), audio->clips.end(), clip), audio->clips.end()) << clip;
    EXPECT_TRUE(std::filesystem::exists(Assets::Root() / "audio" / (clip + ".wav"))) << clip;
}

// Walks from each animator through its layers and states to the curves of each clip. A curve names
// its target by a path relative to the animator's transform, so renaming or moving a part in the
// scene without updating the clip fails here. An empty path is accepted without a lookup.
TEST_F(FarmWorld, EveryAnimatorMovesPartsItHas) {
    int animators = 0;
    for (auto& go : world_->activeScene().objects())
        for (Animator* a : go->GetComponents<Animator>()) {
            ++animators;
            SCOPED_TRACE(a->gameObject().path());
            ASSERT_TRUE(a->controller.controller);
            for (const AnimatorLayer& layer : a->controller.controller->layers)
                for (const AnimatorState& state : layer.states) {
                    ASSERT_TRUE(state.motion) << state.name;
                    for (const TransformCurve& curve : state.motion->curves)
                        EXPECT_TRUE(curve.path.empty() || a->transform().Find(curve.path))
                            << state.clip << " moves " << curve.path;
                }
        }
    EXPECT_GE(animators, 3); // the loader's arms, the combine and its tube
}

} // namespace
