#pragma once
#include "game/economy/ShopPanel.h"

namespace furrow {

// The water shop: fills the water carter.
class WaterShop : public ShopPanel {
public:
    static constexpr const char* kCarterFull = "Water carter is full";
    static constexpr float kFullTank = 100;

    Ref<Button> waterButton;
    Ref<Text> pigsPriceText; // shows the water price

    static int GetPrice(Products product) { return product == Products::Water ? kPrice : 0; }

    // A full carter is topped up free of charge; either way the visit ends.
    void BuyWater();

    template <class V> void Fields(V& v) {
        v("waterButton", waterButton);
        v("homeButton", homeButton);
        v("earnButton", earnButton);
        v("moneyText", moneyText);
        v("pigsPriceText", pigsPriceText);
    }
    template <class O> static void Operations(O& o) {
        o("BuyWater", &WaterShop::BuyWater);
        o("ChangeMoneyText", &WaterShop::ChangeMoneyText);
        o("EarnButton", &WaterShop::EarnButton);
        o("GiveReward", &WaterShop::GiveReward);
        o("Home", &WaterShop::Home);
    }

protected:
    Button* BuyButton() const override { return waterButton; }
    Text* PriceText() const override { return pigsPriceText; }
    int OwnPrice() const override { return GetPrice(Products::Water); }
    void Buy() override { BuyWater(); }
};

} // namespace furrow
