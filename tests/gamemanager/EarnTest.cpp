#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/TarvAdsManager.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

// The adverts of the local ad network: one second to watch, a quarter to load.
class Earn : public GameSceneTest {
protected:
    GameManager& Open() {
        GameManager& m = OpenGame(GameRegime::Free);
        // The scene start asked for an interstitial; sit it out.
        Run(1);
        CloseAdvert();
        return m;
    }
    void CloseAdvert() {
        Object("AdScreen/CloseButton").GetComponent<Button>()->Click();
        Run(0.5);
    }
    void Watch() {
        Run(1.25);
        CloseAdvert();
    }
};

TEST_F(Earn, EachPressPaysFiftyAtTheNextRewardOnly) {
    GameManager& m = Open();

    m.EarnButton();
    Watch();
    EXPECT_EQ(PlayerData::Gold(), 1550);
    EXPECT_EQ(m.moneyText->text, "1550");
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1550);

    // A reward earned through another button is not this one's to pay.
    TarvAdsManager::Instance()->ShowRewarded();
    Watch();
    EXPECT_EQ(PlayerData::Gold(), 1550);

    m.EarnButton();
    Watch();
    EXPECT_EQ(PlayerData::Gold(), 1600);
}

TEST_F(Earn, ARewardAfterTheSceneWentPaysNothing) {
    GameManager& m = Open();
    m.EarnButton();
    m.SetEnabled(false);
    Watch();
    EXPECT_EQ(PlayerData::Gold(), 1500);
}

TEST_F(Earn, TheButtonWorksOnlyWhileARewardedAdvertIsReady) {
    GameManager& m = Open();
    EXPECT_TRUE(m.Earn->interactable);
    m.EarnButton();
    Run(kFrame);
    EXPECT_FALSE(m.Earn->interactable);
    Watch();
    EXPECT_TRUE(m.Earn->interactable);
}

} // namespace
} // namespace furrow::testing
