#include "game/vehicle/HornButton.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

constexpr double kFrame = 1.0 / 50;

// The on-screen horn as the game's canvas carries it: a button with the
// horn's audio source and the horn, on the game's own clip (one second).
class Horn : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        RegisterAudioTypes();
        AudioSystem::SetOutput(AudioSystem::Output::Silent);
        saved_ = Assets::Root();
        Assets::SetRoot(std::string(FURROW_SOURCE_DIR) + "/assets");
        world_ = std::make_unique<World>();
        button_ = &world_->CreateObject("Horn");
        button_->SetActive(false);
        button_->AddComponent<Image>();
        auto& b = button_->AddComponent<Button>();
        sound_ = &button_->AddComponent<AudioSource>();
        sound_->clip = "horn";
        sound_->playOnAwake = false;
        horn_ = &button_->AddComponent<HornButton>();
        horn_->hornBtn = &b;
        horn_->hornSound = sound_;
        button_->SetActive(true);
    }
    void TearDown() override {
        world_.reset();
        Assets::SetRoot(saved_);
        FreshApplication();
    }
    void Seconds(double s) {
        for (double t = 0; t < s; t += kFrame)
            world_->Frame(kFrame);
    }
    void Press() { horn_->OnPointerDown(PointerEventData{}); }
    void Lift() { horn_->OnPointerUp(PointerEventData{}); }

    std::filesystem::path saved_;
    std::unique_ptr<World> world_;
    GameObject* button_ = nullptr;
    AudioSource* sound_ = nullptr;
    HornButton* horn_ = nullptr;
};

TEST_F(Horn, SoundsForAsLongAsItIsHeldThenStopsAtTheNextFrame) {
    Seconds(0.2);
    EXPECT_FALSE(sound_->isPlaying());
    Press();
    world_->Frame(kFrame);
    EXPECT_TRUE(sound_->isPlaying());
    // Past the clip's own second it starts over: at most the frame on which
    // the clip ended is silent.
    int silentInARow = 0, restarts = 0;
    for (int i = 0; i < 125; ++i) {
        world_->Frame(kFrame);
        if (sound_->isPlaying()) {
            restarts += silentInARow > 0;
            silentInARow = 0;
        } else {
            ASSERT_LT(++silentInARow, 2) << "silent " << i * kFrame << " s into the hold";
        }
    }
    EXPECT_EQ(restarts, 2);
    Lift();
    world_->Frame(kFrame);
    EXPECT_FALSE(sound_->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(sound_->isPlaying());
}

TEST_F(Horn, SwitchedOffUnderTheFingerItComesBackSilent) {
    Press();
    Seconds(0.2);
    ASSERT_TRUE(sound_->isPlaying());
    // The panel goes away (another vehicle, a menu) before the finger lifts.
    button_->SetActive(false);
    button_->SetActive(true);
    Seconds(0.2);
    EXPECT_FALSE(horn_->playSound);
    EXPECT_FALSE(sound_->isPlaying());
}

} // namespace
} // namespace furrow::testing
