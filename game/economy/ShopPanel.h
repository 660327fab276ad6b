#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Products.h"

namespace furrow {

// What the feed shop, the pig dealer and the water shop share: a panel
// opened with the game clock stopped, the money and the price on it, one
// buy button, an advert that pays, and a home button that gives the
// driving controls back and lets the clock run.
class ShopPanel : public Component {
public:
    static constexpr int kPrice = 50;
    static constexpr int kAdvertReward = 50;

    Ref<Button> homeButton;
    Ref<Button> earnButton;
    Ref<Text> moneyText;

    // The money and this panel's own price.
    void ChangeMoneyText();
    void EarnButton();
    void GiveReward();
    // Hides the panel, shows the driving controls and resumes the clock;
    // also how a purchase that ends the visit leaves.
    void Home();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual Button* BuyButton() const = 0;
    virtual Text* PriceText() const = 0;
    virtual int OwnPrice() const = 0;
    virtual void Buy() = 0;

    // The profile is saved and the purchase sound plays.
    static void Bought();

private:
    // A click that arrives while a purchase is under way is dropped.
    void OnBuy();

    bool bound_ = false;
    bool buying_ = false;
};

} // namespace furrow
