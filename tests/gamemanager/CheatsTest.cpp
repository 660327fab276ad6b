/*
 * Exercises the teleport menu and the screenshot key inside an opened game scene, with the
 * development build flag on and off. MakeCheats wires up a menu by hand, and the tests then click
 * buttons or tap keys and run a frame for the request to take effect. The build flag and the
 * pending screenshots are global state, so the fixture puts the flag back and drains the requests
 * after each test.
 */
#include "game/gameflow/Cheats.h"
#include "engine/data/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/services/Screenshot.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/gameflow/TakeScreenshot.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

#include <fstream>

namespace furrow::testing {
namespace {

// The developer's tools in a running game, as a development build and as
// a release build has them.
class DevTools : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Kept so that TearDown can restore the flag, which the tests change freely.
        development_ = Services::IsDevelopmentBuild();
        // Set before the scene opens, so that the game already starts with the tutorial done.
        PlayerData::tutorialCompleted = 1;
        OpenGame(GameRegime::Free);
    }
    void TearDown() override {
        Services::SetDevelopmentBuild(development_);
        // A test that stops early can leave a request behind, which would still be pending in the
        // next test.
        while (Screenshot::pending())
            Screenshot::TakeRequested();
        GameSceneTest::TearDown();
    }
    // The menu with its two buttons and two places, the second of them moved
    // away once the scene has started.
    Cheats& MakeCheats(bool development) {
        // Set before the holder is activated, because the menu decides at its start whether it
        // belongs in this build.
        Services::SetDevelopmentBuild(development);
        GameObject& holder = world().CreateObject("CheatsCanvas");
        // Kept inactive while the fields are filled in, so that Cheats starts with its menu,
        // buttons and places all in place.
        holder.SetActive(false);
        menu_ = &world().CreateObject("CheatsMenu");
        menu_->transform().SetParent(&holder.transform());
        container_ = &world().CreateObject("Buttons");
        container_->transform().SetParent(&menu_->transform());
        open_ = &world().CreateObject("Open").AddComponent<Button>();
        close_ = &world().CreateObject("Close").AddComponent<Button>();
        yard_ = &world().CreateObject("Yard");
        yard_->transform().SetPositionAndRotation({3, 5, 4}, Quaternion::Euler(0, 90, 0));
        GameObject& pump = world().CreateObject("Pump");
        pump.transform().SetPosition({30, 6, -95});
        Cheats& cheats = holder.AddComponent<Cheats>();
        cheats.cheatsMenu = menu_;
        cheats.buttonContainer = container_;
        cheats.cheatsButton = open_;
        cheats.closeCheatsButton = close_;
        cheats.teleportButtons = {{"Farmyard", &yard_->transform()}, {"Fuel station", &pump.transform()}};
        holder.SetActive(true);
        // This frame lets the menu start and note where the places stand. Moving the pump
        // afterwards lets a test tell the noted position from the current one.
        Run(kFrame);
        pump.transform().SetPosition({500, 6, 500});
        return cheats;
    }
    bool development_ = true;
    GameObject* menu_ = nullptr;
    GameObject* container_ = nullptr;
    GameObject* yard_ = nullptr;
    Button* open_ = nullptr;
    Button* close_ = nullptr;
};

TEST_F(DevTools, TheTeleportMenuTakesTheVehicleWhereAPlaceStoodAtTheStart) {
    Cheats& cheats = MakeCheats(true);
    EXPECT_TRUE(cheats.gameObject().activeSelf());
    EXPECT_FALSE(menu_->activeSelf());
    open_->Click();
    EXPECT_TRUE(menu_->activeSelf());
    close_->Click();
    EXPECT_FALSE(menu_->activeSelf());

    // One button for each entry of teleportButtons, in the same order, so child 0 is the farmyard
    // and child 1 the fuel station.
    ASSERT_EQ(container_->transform().childCount(), 2);
    GameObject& yard = container_->transform().GetChild(0)->gameObject();
    GameObject& pump = container_->transform().GetChild(1)->gameObject();
    EXPECT_EQ(yard.name(), "Farmyard");
    EXPECT_EQ(pump.name(), "Fuel station");
    // The label is a child named after the place with "Text" added.
    ASSERT_NE(pump.transform().Find("Fuel stationText"), nullptr);
    EXPECT_EQ(pump.transform().Find("Fuel stationText")->gameObject().GetComponent<Text>()->text,
              "Fuel station");

    open_->Click();
    Transform& car = *manager().playerTransform;
    const Vector3 before = car.position();
    pump.GetComponent<Button>()->Click();
    // The click just asks for the move; the vehicle is still in place until the next frame has
    // run.
    EXPECT_EQ(car.position(), before) << "a frame later";
    Run(kFrame);
    EXPECT_EQ(car.position(), (Vector3{30, 5, -95})) << "a metre under where the pump stood";
    yard.GetComponent<Button>()->Click();
    Run(kFrame);
    // The yard stands at y = 5, so the vehicle arrives at 4, and it also takes over the yard's
    // heading of 90 degrees.
    EXPECT_EQ(car.position(), (Vector3{3, 4, 4}));
    EXPECT_NEAR(car.eulerAngles().y, 90, 1e-3);
}

TEST_F(DevTools, AReleaseBuildHasNoTeleportMenu) {
    Cheats& cheats = MakeCheats(false);
    EXPECT_FALSE(cheats.gameObject().activeSelf());
    EXPECT_EQ(container_->transform().childCount(), 0) << "no buttons made";
    const Vector3 before = manager().playerTransform->position();
    open_->Click();
    Run(kFrame);
    // Checked through the hierarchy: the menu sits under the holder, which is inactive, so it
    // stays hidden whatever its own flag says.
    EXPECT_FALSE(menu_->activeInHierarchy());
    EXPECT_EQ(manager().playerTransform->position(), before);
}

TEST_F(DevTools, F9TakesTheNextFreeNumberInTheDataFolderOnlyInADevelopmentBuild) {
    // With numbers 1 and 2 taken, the next free one is 3.
    for (const char* taken : {"screenshot1.png", "screenshot2.png"})
        std::ofstream(DataFolder::Path() / taken) << "old";
    Services::SetDevelopmentBuild(true);
    TakeScreenshot& key = world().CreateObject("Screenshots").AddComponent<TakeScreenshot>();
    // Lets the component start before the key is tapped.
    Run(kFrame);
    Input::Tap(Key::F9);
    Run(kFrame);
    EXPECT_EQ(key.lastFile, DataFolder::Path() / "screenshot3.png");
    // The key press leaves a request that waits until TakeRequested handles it.
    EXPECT_TRUE(Screenshot::pending());
    Screenshot::TakeRequested(); // headless: dropped

    Services::SetDevelopmentBuild(false);
    // Created after the flag is cleared, since the component checks the build when it starts. The
    // first one is still in the world, so the checks below look at this component's own state and
    // not at Screenshot::pending().
    TakeScreenshot& release = world().CreateObject("ReleaseScreenshots").AddComponent<TakeScreenshot>();
    Run(kFrame);
    EXPECT_FALSE(release.enabled());
    Input::Tap(Key::F9);
    Run(kFrame);
    EXPECT_TRUE(release.lastFile.empty());
}

} // namespace
} // namespace furrow::testing
