#pragma once

namespace furrow {

// Every purchase and earning of the economy's panels: the price is checked
// before anything is charged, money never goes below zero, and the profile
// is saved at once, so a purchase survives a crash and is paid only once.
class Wallet {
public:
    static constexpr const char* kNotEnoughMoney = "Not enough money";
    static constexpr const char* kPurchaseSound = "purchase";

    static bool CanPay(int price);
    // Charges price when the money covers it; false (nothing charged) otherwise.
    static bool Pay(int price);
    static void Earn(int amount);
    // The profile's atomic save, when there is a profile.
    static void Save();
    // A vehicle or trailer record changed: the next save writes it, in the menu too.
    static void RecordsChanged();
    // The purchase sound of the sound catalogue, when the scene has one.
    static void PlayPurchaseSound();
    // The game's popup, when the game scene has one.
    static void Tell(const char* message);
};

} // namespace furrow
