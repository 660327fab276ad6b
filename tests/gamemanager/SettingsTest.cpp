/*
 * Checks that stored settings take effect when a scene starts, and that changes made through the
 * settings panel act at once and reach the preference file. The fixture builds a view camera, a
 * map camera, lighting, a steering wheel image and the panel, each with starting values that make
 * a wrong write visible. A choice goes from the panel to the preferences and on to the camera,
 * lighting, sound or driven vehicle, and the tests read both ends. To read the file rather than
 * memory, they reset the preferences and load them again.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/HideSteeringWheel.h"
#include "game/gameflow/SettingsMenu.h"
#include "game/presentation/CullDistances.h"
#include "game/presentation/PlayerSettings.h"
#include "game/presentation/SettingsApplier.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

// A running game with a camera and lighting as a designer set them, the
// settings applied to it, and the settings panel over it.
class Settings : public GameSceneTest {
protected:
    // The tutorial is marked done after the base set-up and before a test calls Open, so the flag
    // already holds when the game starts.
    void SetUp() override {
        GameSceneTest::SetUp();
        PlayerData::tutorialCompleted = 1;
    }
    // Kept out of SetUp so that a test can store preferences first and see them picked up by the
    // starting scene.
    void Open() {
        OpenGame(GameRegime::Free);
        GameObject& eye = world().CreateObject("Eye");
        eye.SetTag("MainCamera");
        camera_ = &eye.AddComponent<Camera>();
        // Equals the far plane expected for the farthest view choice; the nearer two give 250 and
        // 400.
        camera_->farClipPlane = 600;
        // The map's camera sees the whole farm from high above, whatever the view.
        map_ = &world().CreateObject("MapCamera").AddComponent<Camera>();
        // Differs from the far plane of every view choice, so a setting that reached this camera
        // too would show.
        map_->farClipPlane = 700;
        // Its layers' culling comes with the scene's start, as on the farm.
        eye.AddComponent<CullDistances>().distances = {300, 0};
        lighting_ = &world().CreateObject("Lighting").AddComponent<RenderSettings>();
        // Neither 0 nor 1, so turning shadows back on has to restore this value and not simply
        // full strength.
        lighting_->settings.shadowStrength = 0.7f;
        world().CreateObject("Settings").AddComponent<SettingsApplier>();
        GameObject& wheel = world().CreateObject("Wheel");
        wheelImage_ = &wheel.AddComponent<Image>();
        // The manager is given the switch, and the switch its image, before any frame runs; the
        // steering test relies on this link to see the wheel hidden.
        manager().steeringWheelSwitch = &wheel.AddComponent<HideSteeringWheel>();
        manager().steeringWheelSwitch->steeringWheelImage = wheelImage_;
        panel_ = &world().CreateObject("SettingsPanel").AddComponent<SettingsMenu>();
        // Their start, and the frame after it that takes the scene.
        Run(2 * kFrame);
    }
    // These point at objects created in the world. They are null until Open has run, so a test has
    // to call it before using them.
    Camera* camera_ = nullptr;
    Camera* map_ = nullptr;
    RenderSettings* lighting_ = nullptr;
    Image* wheelImage_ = nullptr;
    SettingsMenu* panel_ = nullptr;
};

TEST_F(Settings, StoredChoicesAreInForceFromTheSceneStart) {
    // Written before Open, and the panel is not used afterwards, so the results come from the
    // scene's start alone.
    PlayerPrefs::SetInt("ViewDistance", 0);
    PlayerPrefs::SetInt("Shadows", 0);
    PlayerPrefs::SetInt("SoundVolume", 30);
    Open();
    EXPECT_EQ(camera_->farClipPlane, 250);
    // The layer distance shrinks with the far plane: 300 * 250 / 600 = 125. The 0 of the second
    // layer stays 0.
    EXPECT_EQ(camera_->layerCullDistances, (std::vector<float>{125, 0}));
    EXPECT_EQ(lighting_->settings.shadowStrength, 0);
    // The volume is stored in whole percent: 30 becomes 0.3.
    EXPECT_NEAR(AudioSystem::masterVolume(), 0.3f, 1e-6);
}

TEST_F(Settings, EachChangeIsKeptAndInForceAtOnce) {
    Open();
    struct Case {
        const char* what;
        void (*change)(SettingsMenu&);
        // The full state expected after the change, including what it should leave alone.
        float far, shadows, volume;
    };
    // The cases build on each other and cannot be reordered freely: "shadows off" still expects
    // the 400 set by "medium". The volume set to 0.8 while the sound is off stays unheard at 0,
    // and is heard only once "sound on" follows.
    const Case cases[] = {
        {"near", [](SettingsMenu& m) { m.SetViewDistance(0); }, 250, 0.7f, 1},
        {"medium", [](SettingsMenu& m) { m.SetViewDistance(1); }, 400, 0.7f, 1},
        {"shadows off", [](SettingsMenu& m) { m.SetShadows(false); }, 400, 0, 1},
        {"quieter", [](SettingsMenu& m) { m.SetVolume(0.25f); }, 400, 0, 0.25f},
        {"sound off", [](SettingsMenu& m) { m.SetSound(false); }, 400, 0, 0},
        {"louder while off", [](SettingsMenu& m) { m.SetVolume(0.8f); }, 400, 0, 0},
        {"sound on", [](SettingsMenu& m) { m.SetSound(true); }, 400, 0, 0.8f},
        {"far, shadows on", [](SettingsMenu& m) { m.SetViewDistance(2), m.SetShadows(true); }, 600, 0.7f,
         0.8f},
        // An index no panel offers (an edited file) is the nearest there is.
        {"beyond far", [](SettingsMenu& m) { m.SetViewDistance(7); }, 600, 0.7f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*panel_);
        EXPECT_EQ(camera_->farClipPlane, c.far);
        // The layer was set to 300 against a far plane of 600, and that half is kept: 250 gives
        // 125, 400 gives 200.
        EXPECT_EQ(camera_->layerCullDistances[0], c.far / 2);
        EXPECT_NEAR(lighting_->settings.shadowStrength, c.shadows, 1e-6);
        EXPECT_NEAR(AudioSystem::masterVolume(), c.volume, 1e-6);
        EXPECT_EQ(map_->farClipPlane, 700);
        // Checked after each case, so a change that waits for a later save fails in its own row.
        EXPECT_FALSE(PlayerPrefs::IsDirty()) << "written to the preference file";
    }
    // The file holds them for the next run.
    PlayerPrefs::ResetClassState();
    // With the state in memory dropped, the values below can come only from the file.
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundVolume"), 80);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    // The index is stored as given. It is brought into range when applied, which is why the far
    // plane above was 600.
    EXPECT_EQ(PlayerPrefs::GetInt("ViewDistance"), 7);
}

TEST_F(Settings, SteeringChosenInAGameIsTheDrivenVehiclesAtOnce) {
    Open();
    // Taken once and kept, so the choices must reach the vehicle already being driven without
    // choosing it again.
    VehicleController& tractor = *manager().playerVehicleController;
    // Choice 2 is tilting, 1 the wheel on screen, and 3 neither. Going through them in this order
    // makes each step clear what the previous one turned on.
    panel_->SetSteering(2);
    EXPECT_TRUE(tractor.tiltSteering);
    EXPECT_FALSE(tractor.steeringWheelControl);
    EXPECT_FALSE(wheelImage_->enabled()) << "no wheel on screen while tilting";
    EXPECT_EQ(PlayerData::steeringType, 2);
    panel_->SetSteering(1);
    EXPECT_FALSE(tractor.tiltSteering);
    EXPECT_TRUE(tractor.steeringWheelControl);
    EXPECT_TRUE(wheelImage_->enabled());
    panel_->SetSteering(3);
    EXPECT_FALSE(tractor.tiltSteering);
    EXPECT_FALSE(tractor.steeringWheelControl);
    EXPECT_FALSE(wheelImage_->enabled());
    // Only the last choice remains in the file, read back after the memory is cleared.
    PlayerPrefs::ResetClassState();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("SteeringType"), 3);
}

} // namespace
} // namespace furrow::testing
