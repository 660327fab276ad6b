/*
 * Checks how the graphics level is chosen and what each level costs. A stored choice wins; without
 * one, the level depends on whether the renderer runs in software. Both the choice and that flag
 * are class-wide state, so the fixture clears them around each test.
 */
#include "engine/render/QualitySettings.h"
#include "engine/data/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class QualitySettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    // Runs before and after each test: before, so that leftovers do not count as a choice, and
    // after, so that no level leaks into other tests in the process.
    static void Fresh() {
        PlayerPrefs::ResetClassState();
        QualitySettings::ResetClassState();
    }
};

TEST_F(QualitySettingsTest, WithoutAChoiceASoftwareRendererGetsMedium) {
    EXPECT_EQ(QualitySettings::Current(), GraphicsQuality::High);
    QualitySettings::SetSoftwareRenderer(true);
    EXPECT_EQ(QualitySettings::Current(), GraphicsQuality::Medium);
}

TEST_F(QualitySettingsTest, ThePlayersChoiceIsKeptAndADamagedOneIsTheNearestLevel) {
    QualitySettings::SetSoftwareRenderer(true);
    // The software flag stays set for the whole test, so High here shows that a choice overrides
    // the Medium fallback.
    QualitySettings::Set(GraphicsQuality::High);
    EXPECT_EQ(PlayerPrefs::GetInt(QualitySettings::kPrefKey), 2);
    EXPECT_EQ(QualitySettings::Current(), GraphicsQuality::High);
    const struct {
        int stored;
        GraphicsQuality level;
    } cases[] = {{-4, GraphicsQuality::Low},
                 {0, GraphicsQuality::Low},
                 {1, GraphicsQuality::Medium},
                 {9, GraphicsQuality::High}};
    for (const auto& c : cases) {
        // Writes the preference directly, past Set, so Current has to read the stored value anew.
        // Values outside 0 to 2 are clamped: -4 becomes Low and 9 becomes High.
        PlayerPrefs::SetInt(QualitySettings::kPrefKey, c.stored);
        EXPECT_EQ(QualitySettings::Current(), c.level) << c.stored;
    }
}

TEST_F(QualitySettingsTest, EachLevelSpendsLessOnShadowsAndDetailThanTheOneAbove) {
    const auto low = QualitySettings::ShadowsAt(GraphicsQuality::Low),
               medium = QualitySettings::ShadowsAt(GraphicsQuality::Medium),
               high = QualitySettings::ShadowsAt(GraphicsQuality::High);
    EXPECT_FALSE(low.on);
    EXPECT_TRUE(medium.on && high.on);
    EXPECT_LT(medium.mapSize, high.mapSize);
    EXPECT_TRUE(high.soft && !medium.soft);
    EXPECT_GT(medium.redrawEvery, high.redrawEvery);
    EXPECT_LT(medium.distanceScale, high.distanceScale);
    EXPECT_LT(QualitySettings::DetailScaleAt(GraphicsQuality::Low),
              QualitySettings::DetailScaleAt(GraphicsQuality::Medium));
    EXPECT_LT(QualitySettings::DetailScaleAt(GraphicsQuality::Medium),
              QualitySettings::DetailScaleAt(GraphicsQuality::High));
}

} // namespace
} // namespace furrow::testing
