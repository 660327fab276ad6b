#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace furrow {

class MenuController;

// What the vehicle garage and the trailer garage share: paging through the
// profile's records with one display model shown at a time, the price or
// "GO     " for an owned one, three stat figures, the money, and an advert
// that pays. Browsing alone makes the shown record the current one.
class GaragePanel : public Component {
public:
    static constexpr const char* kOwned = "GO     ";
    static constexpr int kAdvertReward = 50;
    static constexpr int kCheatMoney = 10000;
    // The children of a garage panel that are its buttons.
    static constexpr const char* kBuy = "buy";
    static constexpr const char* kLeft = "Left";
    static constexpr const char* kRight = "Right";
    static constexpr const char* kEarn = "TopMenu/EarnButton";
    static constexpr const char* kCheat = "cheat";

    Ref<Text> MoneyText;
    Ref<Text> CostText;
    Ref<Text> EngineText;
    Ref<Text> BreaksText;
    Ref<Text> TiresText;
    Ref<Image> CoinSpriteImage;
    std::vector<Ref<GameObject>> CarList; // one display model per record, in record order
    std::vector<float> SpeedList;
    std::vector<float> KList;
    Ref<MenuController> menu; // the menu scene's controller; empty in the game scene

    // The first current record, or the first record made current.
    void SetInitialCarNumber();
    // Only the record at carNumber is current.
    void SetCurrentCar(int carNumber);
    void ShowSelectCar();
    // true: the next record, false: the one before.
    void ClickButtonArrow(bool direction);
    virtual void ClickButtonBuy() = 0;
    void ClickButtonCheat();
    void EarnButton();
    void GiveReward();
    void TurnOffAll();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The platform's default form of a float: "30", "7.5".
    static std::string FloatText(float value);

protected:
    // The shown record's index and the number of records.
    virtual int& Number() = 0;
    virtual int& Count() = 0;
    virtual int RecordCount() const = 0;
    virtual bool& CurrentFlag(int index) = 0;
    virtual bool IsBought(int index) const = 0;
    virtual int PriceOf(int index) const = 0;
    virtual Button* LeftArrow() const = 0;
    virtual Button* RightArrow() const = 0;
    virtual Button* EarnButtonRef() const = 0;
    // The three figures of the shown record and what else the panel shows with it.
    virtual void ShowFigures(int n) = 0;

    // The button at a path below the panel, or null (logged).
    Button* Child(const char* path) const;
    // The arrows page, the buy button buys or drives off, the earn button
    // shows an advert and the cheat button, shown only in development
    // builds, pays.
    void Bind(Button* buy, Button* left, Button* right, Button* earn, Button* cheat);

    float SpeedOf(int n) const;
    float KOf(int n) const;
    bool InRange(int n) const { return n >= 0 && n < RecordCount(); }
    // Once the shown item is bought: saved at once, with the purchase sound.
    static void Bought();
};

} // namespace furrow
