#pragma once
#include "game/economy/ShopPanel.h"

namespace furrow {

// The feed shop: one feed package a visit, put straight onto the container
// trailer. The service area opens it only for an empty trailer.
class Shop : public ShopPanel {
public:
    Ref<Button> feedButton;
    Ref<Text> feedPriceText;

    // Feed costs kPrice; the shop sells nothing else.
    static int GetPrice(Products product) { return product == Products::Feed ? kPrice : 0; }

    void BuyFeed();

    template <class V> void Fields(V& v) {
        v("feedButton", feedButton);
        v("homeButton", homeButton);
        v("earnButton", earnButton);
        v("moneyText", moneyText);
        v("feedPriceText", feedPriceText);
    }
    template <class O> static void Operations(O& o) {
        o("BuyFeed", &Shop::BuyFeed);
        o("ChangeMoneyText", &Shop::ChangeMoneyText);
        o("EarnButton", &Shop::EarnButton);
        o("GiveReward", &Shop::GiveReward);
        o("Home", &Shop::Home);
    }

protected:
    Button* BuyButton() const override { return feedButton; }
    Text* PriceText() const override { return feedPriceText; }
    int OwnPrice() const override { return GetPrice(Products::Feed); }
    void Buy() override { BuyFeed(); }
};

} // namespace furrow
