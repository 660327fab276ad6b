/*
 * Checks when the sell button is offered as a container passes through the sell point, and what a
 * sale does. The fixture lines up a trailer behind the trigger; each test loads it or leaves it
 * empty, pulls it in and out, and reads whether the button is active. Clicking the button must pay
 * out, empty the container and withdraw the offer.
 */
#include "tests/support/FarmScene.h"

#include "engine/ui/Button.h"
#include "game/cargo/CargoContainer.h"
#include "game/cargo/CargoSellPoint.h"

namespace furrow::testing {

namespace {

// The sell point's trigger on the farm and a trailer whose load body, a
// trigger tagged "Container", is pulled through it.
class SellPointTest : public FarmScene {
protected:
    // The trigger reaches 4.5 each way along z and the load body 2, so they overlap only within
    // 6.5 of the centre. The trailer's stops at -20 and 20 are both well clear.
    void SetUp() override {
        FarmScene::SetUp();
        GameObject& point = world().CreateObject("SellPoint");
        point.transform().SetPosition({0, 1, 0});
        auto& box = point.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({6, 4, 9});
        point.AddComponent<CargoSellPoint>();
        button = &world().CreateObject("SellButton").AddComponent<Button>();
        button->gameObject().SetActive(false);
        manager().sellButton = button;
        trailer = &MakeBody("ContainerTrailer", {0, 1, -20});
        MakeTool(*trailer, "LoadBody", {}, {2, 1, 4}, "Container");
        container = &trailer->transform().Find("LoadBody")->gameObject().AddComponent<CargoContainer>();
        container->type = TraktorInstrumentType::PricepContainer;
    }
    void PullIn() { MoveBody(*trailer, {0, 1, 0}, 20); }
    void PullOut() { MoveBody(*trailer, {0, 1, 20}, 20); }
    bool Offered() const { return button->gameObject().activeSelf(); }

    Button* button = nullptr;
    GameObject* trailer = nullptr;
    CargoContainer* container = nullptr;
};

TEST_F(SellPointTest, AnEmptyContainerIsOfferedNothingButLeavingStillWithdrawsTheButton) {
    Begin();
    PullIn();
    EXPECT_FALSE(Offered());
    // Switched on by hand, since an empty container never brings the button up; otherwise the
    // check after leaving would pass without anything being withdrawn.
    button->gameObject().SetActive(true); // offered for another container
    PullOut();
    EXPECT_FALSE(Offered());
}

TEST_F(SellPointTest, ALoadedContainerIsOfferedItsSaleUntilItLeaves) {
    Begin();
    container->SetContainerCapacity(1); // the new farm's trailer holds one unit: full
    PullIn();
    ASSERT_TRUE(Offered());
    PullOut();
    EXPECT_FALSE(Offered());
    MoveBody(*trailer, {0, 1, 0}, 20);
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(button->Click());
    // A full load pays the flat 500 even when it is a single unit, on top of the 1500 the farm
    // starts with.
    EXPECT_EQ(PlayerData::Gold(), 1500 + 500);
    EXPECT_EQ(container->ContainerCapacity(), 0);
    EXPECT_FALSE(Offered());
}

TEST_F(SellPointTest, OnlyTheContainerTagCounts) {
    // The container is loaded as in the sale above, so the changed tag is the only reason left for
    // no offer.
    trailer->transform().Find("LoadBody")->gameObject().SetTag("Trailer");
    Begin();
    container->SetContainerCapacity(1);
    PullIn();
    EXPECT_FALSE(Offered());
}

} // namespace
} // namespace furrow::testing
