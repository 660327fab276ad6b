/*
 * Checks how a World builds, switches and unloads scenes, mainly through the exact order of the
 * hooks its objects note. A test fills the table of scenes, loads one at once with LoadSceneNow or
 * requests it with LoadScene, and compares the journal. Objects are first built without waking,
 * then get Awake and OnEnable, and get Start in the next frame. A requested load waits for the end
 * of the frame, where the old scene is taken down before the new one wakes. Objects moved to the
 * persistent scene live through this.
 */
#include "engine/data/Log.h"
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Scenes built in code: each name lists its objects; "-X" is made inactive,
// "X/Y" is Y under the X made before it.
class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        // Looks the scene up at each load, so a test may fill the table after SetUp has run.
        world.SetSceneBuilder([this](World& w, Scene& scene, std::string& error) {
            auto it = scenes.find(scene.name());
            if (it == scenes.end()) {
                error = "unknown";
                return false;
            }
            const std::size_t noted = Recorder::Lines().size();
            std::map<std::string, GameObject*> made;
            // Each name is a copy, since it is cut down below: "-B" becomes an inactive B, and
            // "C/D" becomes D with C as its parent.
            for (std::string name : it->second) {
                bool active = name[0] != '-';
                if (!active) name.erase(0, 1);
                Transform* parent = nullptr;
                if (auto slash = name.find('/'); slash != std::string::npos) {
                    // The map holds the shortened names, so a parent is written without its "-"
                    // and must come earlier in the list; at() throws if it does not.
                    parent = &made.at(name.substr(0, slash))->transform();
                    name.erase(0, slash + 1);
                }
                GameObject& go = w.CreateObjectIn(scene, name, parent);
                go.SetActive(active);
                go.AddComponent<Recorder>();
                made[name] = &go;
            }
            // Nothing wakes while the scene is being built.
            EXPECT_EQ(Recorder::Lines().size(), noted);
            return true;
        });
    }

    std::map<std::string, std::vector<std::string>> scenes;
};

TEST_F(SceneTest, EveryCreationHookOfTheSceneRunsBeforeAnyStart) {
    scenes["farm"] = {"A", "-B", "C", "C/D"};
    Recorder::On("Awake A", [this] {
        // Later objects already have their place and flags, but not their hooks.
        GameObject* d = world.Find("C/D");
        // A failed ASSERT leaves just this lambda; the test itself goes on.
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->activeInHierarchy());
        EXPECT_FALSE(world.FindAny("B")->activeInHierarchy());
    });
    ASSERT_TRUE(world.LoadSceneNow("farm"));
    EXPECT_EQ(world.activeScene().name(), "farm");
    // The inactive B is built with the others but gets no hooks, neither here nor in the frame
    // below.
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Awake A", "OnEnable A", "Awake C", "OnEnable C", "Awake D", "OnEnable D"));
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start A", "Start C", "Start D", "FixedUpdate A",
                                              "FixedUpdate C", "FixedUpdate D", "Update A", "Update C",
                                              "Update D", "LateUpdate A", "LateUpdate C", "LateUpdate D"));
}

TEST_F(SceneTest, ObjectKeptAcrossLoadsInItsAwakeDoesNotHideTheNextOne) {
    scenes["menu"] = {"Keeper", "A", "B"};
    // Moves Keeper to another scene while the objects of its own are still being woken. A, the
    // next in line, must not be skipped because of that.
    Recorder::On("Awake Keeper", [this] { world.DontDestroyOnLoad(*world.FindAny("Keeper")); });
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    EXPECT_THAT(Recorder::Take(), ElementsAre("Awake Keeper", "OnEnable Keeper", "Awake A", "OnEnable A",
                                              "Awake B", "OnEnable B"));
    EXPECT_EQ(world.FindAny("Keeper")->scene(), &world.persistentScene());
}

TEST_F(SceneTest, ObjectsMadeOrSwitchedOnByAnAwakeAreEnabledOnce) {
    scenes["farm"] = {"A", "-Later"};
    Recorder::On("Awake A", [this] {
        world.CreateObject("Made").AddComponent<Recorder>();
        world.FindAny("Later")->SetActive(true);
    });
    ASSERT_TRUE(world.LoadSceneNow("farm"));
    // What A makes or switches on in its Awake is enabled on the spot, before A's own OnEnable.
    // Later was part of the scene anyway, so its turn in the waking comes after that and must not
    // enable it again.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Awake A", "Awake Made", "OnEnable Made", "Awake Later",
                                              "OnEnable Later", "OnEnable A"));
    world.Frame(kStep);
    // Start follows the order of the OnEnable lines (Made, Later, A), while the update hooks
    // follow that of the Awake lines (A, Made, Later).
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Start Made", "Start Later", "Start A", "FixedUpdate A", "FixedUpdate Made",
                            "FixedUpdate Later", "Update A", "Update Made", "Update Later", "LateUpdate A",
                            "LateUpdate Made", "LateUpdate Later"));
}

TEST_F(SceneTest, LoadWaitsForTheEndOfTheFrameAndKeepsPersistentObjects) {
    scenes["menu"] = {"A", "P"};
    scenes["game"] = {"X"};
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    GameObject* p = world.Find("P");
    world.DontDestroyOnLoad(*p);
    world.Frame(kStep);
    Recorder::Take();

    Recorder::On("Update A", [this] {
        // Merely records the request: the old scene stays active, and the rest of the frame runs
        // with its objects.
        world.LoadScene("game");
        EXPECT_TRUE(world.sceneLoadPending());
        EXPECT_EQ(world.activeScene().name(), "menu");
    });
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("FixedUpdate A", "FixedUpdate P", "Update A", "Update P", "LateUpdate A",
                            "LateUpdate P", "OnDisable A", "OnDestroy A", "Awake X", "OnEnable X"));
    EXPECT_FALSE(world.sceneLoadPending());
    EXPECT_EQ(world.activeScene().name(), "game");
    EXPECT_EQ(world.Find("A"), nullptr);
    // The same pointer as before, so the object itself was kept and not built anew.
    EXPECT_EQ(world.Find("P"), p);

    world.Frame(kStep);
    // P gets no second Start, and X gets its first one a frame after it was woken.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start X", "FixedUpdate P", "FixedUpdate X", "Update P",
                                              "Update X", "LateUpdate P", "LateUpdate X"));
}

TEST_F(SceneTest, ObjectsFollowTheirParentsSceneAcrossLoads) {
    scenes["menu"] = {"Keeper", "Prop", "Seat"};
    scenes["game"] = {"X"};
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    GameObject* keeper = world.Find("Keeper");
    world.DontDestroyOnLoad(*keeper);
    // A scene object put under a kept one is kept with it; a kept object put
    // under a scene object goes with the scene.
    Ref<GameObject> prop = world.Find("Prop");
    prop->transform().SetParent(&keeper->transform());
    Ref<GameObject> seat = world.Find("Seat");
    GameObject& rider = world.CreateObjectIn(world.persistentScene(), "Rider");
    rider.transform().SetParent(&seat->transform());
    // Held through a Ref because the load destroys the rider; a Ref tests false once its object is
    // gone.
    Ref<GameObject> riderRef = &rider;
    world.LoadScene("game");
    world.Frame(kStep);
    EXPECT_TRUE(prop);
    EXPECT_EQ(prop->transform().parent(), &keeper->transform());
    EXPECT_FALSE(seat);
    EXPECT_FALSE(riderRef);
    EXPECT_EQ(keeper->transform().childCount(), 1);
}

TEST_F(SceneTest, DuplicateThatDestroysItselfInItsAwakeIsGoneBeforeItStarts) {
    // The usual singleton: the first copy is kept, a later one removes itself.
    scenes["menu"] = {"Profile", "M"};
    Ref<GameObject> first;
    Recorder::On("Awake Profile", [&] {
        // Searches the active scene alone. This finds the copy that is waking now, not the kept
        // one in the persistent scene.
        GameObject* self = world.activeScene().Find("Profile");
        if (first) {
            world.Destroy(self);
        } else {
            first.reset(self);
            world.DontDestroyOnLoad(*self);
        }
    });
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    world.Frame(kStep);
    Recorder::Take();

    world.LoadScene("menu");
    world.Frame(kStep);
    // Destroy is deferred, so the duplicate still gets its OnEnable. It goes before the frame ends
    // and therefore has no Start in the next one.
    EXPECT_THAT(Recorder::Take(), ElementsAre("FixedUpdate Profile", "FixedUpdate M", "Update Profile",
                                              "Update M", "LateUpdate Profile", "LateUpdate M", "OnDisable M",
                                              "OnDestroy M", "Awake Profile", "OnEnable Profile", "Awake M",
                                              "OnEnable M", "OnDisable Profile", "OnDestroy Profile"));
    // The kept Profile and the new M.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Start M", "FixedUpdate Profile", "FixedUpdate M", "Update Profile", "Update M",
                            "LateUpdate Profile", "LateUpdate M"));
    EXPECT_EQ(world.Find("Profile"), first.get());
}

TEST_F(SceneTest, PersistentObjectDestroyedByAnUnloadingOneIsDestroyed) {
    scenes["menu"] = {"A", "K"};
    scenes["game"] = {};
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    Ref<GameObject> kept(world.Find("K"));
    world.DontDestroyOnLoad(*kept);
    // The request comes in the middle of the unload, at the end of the frame. It must still be
    // carried out before Frame returns, although the object is not part of the scene being
    // unloaded.
    Recorder::On("OnDestroy A", [&] { world.Destroy(kept.get()); });
    world.LoadScene("game");
    world.Frame(kStep);
    EXPECT_FALSE(kept);
    EXPECT_THAT(world.persistentScene().objects(), IsEmpty());
}

TEST_F(SceneTest, ObjectMadeWhileItsSceneUnloadsGoesWithIt) {
    scenes["menu"] = {"A"};
    scenes["game"] = {"X"};
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    // Smoke is created while its scene is being taken down. It is woken, then destroyed before X
    // wakes, and so gets no Start.
    Recorder::On("OnDestroy A", [this] { Recorded("Smoke"); });
    Recorder::Take();
    world.LoadScene("game");
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start A", "FixedUpdate A", "Update A", "LateUpdate A",
                                              "OnDisable A", "OnDestroy A", "Awake Smoke", "OnEnable Smoke",
                                              "OnDisable Smoke", "OnDestroy Smoke", "Awake X", "OnEnable X"));
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start X", "FixedUpdate X", "Update X", "LateUpdate X"));
    EXPECT_EQ(world.FindAny("Smoke"), nullptr);
}

TEST_F(SceneTest, FailedLoadLeavesAnEmptySceneAndSaysWhy) {
    Log::SetEcho(false);
    scenes["menu"] = {"A"};
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    Recorder::Take();
    std::string error;
    EXPECT_FALSE(world.LoadSceneNow("nowhere", &error));
    // The builder's own text is just "unknown", so the scene's name has to be added by the world.
    EXPECT_THAT(error, HasSubstr("nowhere"));
    EXPECT_EQ(world.lastLoadError(), error);
    // The old scene is already gone when the builder fails, and the failure does not bring it
    // back.
    EXPECT_THAT(Recorder::Take(), ElementsAre("OnDisable A", "OnDestroy A"));
    EXPECT_THAT(world.activeScene().objects(), IsEmpty());
    Log::ResetClassState();
}

} // namespace
} // namespace furrow::testing
