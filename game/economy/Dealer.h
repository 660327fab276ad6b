#pragma once
#include "game/economy/ShopPanel.h"

namespace furrow {

// The pig dealer: sells pigs in pairs onto the pig trailer and buys back
// every pig the trailer brings.
class Dealer : public ShopPanel {
public:
    static constexpr int kPigsPerPurchase = 2;
    // A purchase that brings the trailer to this many ends the visit.
    static constexpr int kPigsToLeave = 4;

    Ref<Button> pigsButton;
    Ref<Text> pigsPriceText;

    // A pair of pigs, or one pig bought back, costs kPrice.
    static int GetPrice(Products product) { return product == Products::Pigs ? kPrice : 0; }

    void BuyPigs();
    // Pays for every pig on the trailer and empties it; the service area
    // calls it instead of opening the panel.
    void SellPigs();

    template <class V> void Fields(V& v) {
        v("pigsButton", pigsButton);
        v("homeButton", homeButton);
        v("earnButton", earnButton);
        v("moneyText", moneyText);
        v("pigsPriceText", pigsPriceText);
    }
    template <class O> static void Operations(O& o) {
        o("BuyPigs", &Dealer::BuyPigs);
        o("SellPigs", &Dealer::SellPigs);
        o("ChangeMoneyText", &Dealer::ChangeMoneyText);
        o("EarnButton", &Dealer::EarnButton);
        o("GiveReward", &Dealer::GiveReward);
        o("Home", &Dealer::Home);
    }

protected:
    Button* BuyButton() const override { return pigsButton; }
    Text* PriceText() const override { return pigsPriceText; }
    int OwnPrice() const override { return GetPrice(Products::Pigs); }
    void Buy() override { BuyPigs(); }
};

} // namespace furrow
