/*
 * Checks how trailer loads are stored, drawn, priced and put back. A container keeps its load in
 * the profile's trailer record of its kind, so the tests set limits on that record, change the
 * load through the container and read both sides, along with the height of the load surface. The
 * other tests cover the trailer that carries a feed package, packages returning to their stack,
 * and shop purchases appearing as missions count them. Objects are built first and Begin() then
 * starts the scene; what has to differ after the start is changed only after that call.
 */
#include "tests/support/FarmScene.h"

#include "engine/ui/Text.h"
#include "game/cargo/CargoContainer.h"
#include "game/cargo/Package.h"
#include "game/cargo/Pricep.h"
#include "game/cargo/ShopCargo.h"
#include "game/missions/TaskController.h"

#include <algorithm>

namespace furrow::testing {
namespace {

// A grain trailer's load body between its empty and full levels, on the
// profile's record of its kind.
class CargoTest : public FarmScene {
protected:
    // Builds a load body whose surface can travel 1.25 units, from 0.2 to 1.45. The current level
    // starts at 0.9, which is neither end, so a surface found at 0.2 or at a share of the way must
    // have been moved there by the container.
    CargoContainer& MakeContainer(TraktorInstrumentType type = TraktorInstrumentType::Mixer) {
        GameObject& body = world().CreateObject("LoadBody");
        body.SetTag("Container");
        auto& container = body.AddComponent<CargoContainer>();
        container.type = type;
        auto level = [&](const char* name, float y) {
            GameObject& o = world().CreateObject(name, &body.transform());
            o.transform().SetLocalPosition({0.5f, y, 0.25f});
            return &o.transform();
        };
        container.lowerLevel = level("Lower", 0.2f);
        container.upperLevel = level("Upper", 1.45f);
        container.currentLevel = level("Current", 0.9f);
        return container;
    }
    // Returns the profile's own record, not a copy, so a test's change to maxCapacity or capacity
    // is what the container sees. Ask only for a kind the profile lists: the search result is
    // dereferenced without a check, and JCB, for one, has no record.
    PlayerTrailer& Record(TraktorInstrumentType type) {
        return *std::find_if(profile().playerTrailers.begin(), profile().playerTrailers.end(),
                             [&](const PlayerTrailer& t) { return t.type == type; });
    }
    // Looks for the phrase inside each warning rather than for an equal string, so text around it
    // does not matter.
    bool WarnedFull() {
        const auto warnings = Warnings();
        return std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
            return w.find("Trailer is full!") != std::string::npos;
        });
    }
};

// Covers both sides of the threshold: at a maximum of 2500, a load of 15 puts the surface at
// 0.2075 and hides it, while 16 puts it at 0.208 and shows it. The height is expected to follow
// the load even while the surface is hidden.
TEST_F(CargoTest, TheLoadSurfaceShowsAboveFifteenUnitsAtItsShareOfTheWayUp) {
    CargoContainer& container = MakeContainer();
    Begin();
    Record(TraktorInstrumentType::Mixer).maxCapacity = 2500;
    struct Case {
        int load;
        bool shown;
    };
    // Zero comes last on purpose: after the full load the surface is on, so it has to be switched
    // off again and brought down from 1.45 to 0.2.
    for (const Case& c : {Case{15, false}, Case{16, true}, Case{2500, true}, Case{0, false}}) {
        container.SetContainerCapacity(c.load);
        EXPECT_EQ(container.ContainerCapacity(), c.load);
        EXPECT_EQ(Record(TraktorInstrumentType::Mixer).capacity, c.load);
        const Transform& surface = *container.currentLevel;
        EXPECT_EQ(surface.gameObject().activeSelf(), c.shown) << c.load;
        EXPECT_FLOAT_EQ(surface.localPosition().y, 0.2f + 1.25f * static_cast<float>(c.load) / 2500.0f)
            << c.load;
        EXPECT_EQ(surface.localPosition().x, 0.5f);
        EXPECT_EQ(surface.localPosition().z, 0.25f);
    }
    // A load equal to the maximum is accepted, so 2500 of 2500 must not have raised the message.
    EXPECT_FALSE(WarnedFull());
}

TEST_F(CargoTest, ALoadAboveTheMaximumIsRefusedWithAMessage) {
    CargoContainer& container = MakeContainer();
    Begin();
    Record(TraktorInstrumentType::Mixer).maxCapacity = 2500;
    container.SetContainerCapacity(2400);
    // Puts the surface out of place by hand. Only a redraw during the refused call can bring it
    // back to 1.4, the height for the 2400 that is kept.
    container.currentLevel->SetLocalPosition({0.5f, 9, 0.25f});
    container.SetContainerCapacity(2501);
    EXPECT_EQ(container.ContainerCapacity(), 2400);
    EXPECT_TRUE(WarnedFull()); // the floating text, here without its pool
    EXPECT_FLOAT_EQ(container.currentLevel->localPosition().y, 0.2f + 1.25f * 2400 / 2500); // redrawn
}

// No load is set through the container here, so the heights can come only from its own start
// reading the records. For the water trailer, 50 of 100 gives 0.2 + 0.625 = 0.825. With no maximum
// there is no share to work out, and the surface must go to the lower level instead of staying at
// 0.9.
TEST_F(CargoTest, ARestoredLoadShowsFromTheStartAndNoMaximumKeepsTheSurfaceDown) {
    AtStart([this] {
        Record(TraktorInstrumentType::WaterPricep).capacity = 50;
        Record(TraktorInstrumentType::TentPricep) =
            PlayerTrailer(TraktorInstrumentType::TentPricep, 0, true, 40, 0);
    });
    CargoContainer& kept = MakeContainer(TraktorInstrumentType::WaterPricep);
    CargoContainer& none = MakeContainer(TraktorInstrumentType::TentPricep);
    Begin();
    EXPECT_TRUE(kept.currentLevel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(kept.currentLevel->localPosition().y, 0.2f + 1.25f * 50 / 100);
    EXPECT_FLOAT_EQ(none.currentLevel->localPosition().y, 0.2f);
}

// Without a record there is nowhere to keep a load, so setting 3 must read back as 0. The warning
// is compared whole, because it has to name both the object and the missing kind.
TEST_F(CargoTest, AContainerWithoutARecordHoldsNothingAndSaysWhy) {
    CargoContainer& container = MakeContainer(TraktorInstrumentType::JCB);
    Begin();
    container.SetContainerCapacity(3);
    EXPECT_EQ(container.ContainerCapacity(), 0);
    EXPECT_EQ(container.MaxCapacity(), 0);
    const auto warnings = Warnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "CargoContainer of LoadBody: the profile has no JCB record"),
              warnings.end());
}

// A full load has a flat price, while a part load earns 0.17 a unit with the fraction dropped:
// 2499 gives 424.83, so 424; 1 gives 0.17, so 0; 6 gives 1.02, so 1. At the unit rate a full 2500
// would bring only 425.
TEST_F(CargoTest, AFullLoadSellsForFiveHundredAndAPartOneBySeventeenHundredths) {
    CargoContainer& container = MakeContainer();
    Begin();
    Record(TraktorInstrumentType::Mixer).maxCapacity = 2500;
    struct Case {
        int load, value;
    };
    for (const Case& c :
         {Case{2500, 500}, Case{2499, 424}, Case{100, 17}, Case{0, 0}, Case{1, 0}, Case{6, 1}}) {
        container.SetContainerCapacity(c.load);
        EXPECT_EQ(controller().CountCargoValue(container), c.value) << c.load;
    }
    // Load and maximum are now equal at zero, which a plain comparison of the two would take for a
    // full trailer worth 500.
    Record(TraktorInstrumentType::Mixer).maxCapacity = 0;
    Record(TraktorInstrumentType::Mixer).capacity = 0;
    EXPECT_EQ(controller().CountCargoValue(container), 0); // empty is never "full"
}

TEST_F(CargoTest, TheContainerTrailerCarriesOnePackageAndShowsIt) {
    GameObject& trailer = world().CreateObject("ContainerTrailer");
    Pricep& pricep = trailer.AddComponent<Pricep>();
    GameObject& package = world().CreateObject("FeedPackage", &trailer.transform());
    package.SetActive(false);
    pricep.feedPackage = &package;
    auto& label = world().CreateObject("PricepLabel").AddComponent<Text>();
    Begin();
    // A text the trailer never writes, so that the "100%" below must come from SetFeedCount.
    label.text = "?";
    manager().containerPricepText = &label; // found on the trailer panel at scene start

    pricep.SetFeedCount(1);
    EXPECT_TRUE(pricep.full);
    EXPECT_EQ(label.text, "100%");
    EXPECT_TRUE(package.activeSelf()); // as after a restore from the save
    // A count above one is kept as given, but the label stays at 100%: one package already fills
    // the trailer.
    pricep.SetFeedCount(2);
    EXPECT_EQ(pricep.FeedCount(), 2);
    EXPECT_TRUE(pricep.full);
    EXPECT_EQ(label.text, "100%");

    // Back to a single package, so that one unload empties the trailer and the call after it meets
    // a count of zero.
    pricep.SetFeedCount(1);
    pricep.UnloadPackage();
    EXPECT_EQ(pricep.FeedCount(), 0);
    EXPECT_FALSE(pricep.full);
    EXPECT_FALSE(package.activeSelf());
    EXPECT_EQ(label.text, "0%");
    pricep.UnloadPackage(); // empty: nothing
    EXPECT_EQ(pricep.FeedCount(), 0);
    EXPECT_EQ(label.text, "0%");
}

// The bale stands one up and one forward of its stack when the scene begins, and is moved to the
// bucket only afterwards. Resetting must restore the parent as well as the place.
TEST_F(CargoTest, APackageGoesBackWhereItStoodSwitchedOff) {
    GameObject& stack = world().CreateObject("HayStack");
    stack.transform().SetPosition({3, 0, 4});
    GameObject& bale = world().CreateObject("Bale", &stack.transform());
    bale.transform().SetPosition({3, 1, 5});
    Package& package = bale.AddComponent<Package>();
    GameObject& loader = world().CreateObject("Bucket");
    Begin();
    bale.transform().SetParent(&loader.transform());
    bale.transform().SetPosition({40, 3, -7});
    package.ResetState();
    EXPECT_EQ(bale.transform().parent(), &stack.transform());
    EXPECT_EQ(bale.transform().position(), (Vector3{3, 1, 5}));
    EXPECT_FALSE(bale.activeSelf());

    // Its place rides with what it stood on: a package on a trailer that
    // has driven off goes back onto the trailer, not to where it stood.
    bale.SetActive(true);
    bale.transform().SetParent(&loader.transform());
    // With the stack at (-20, 0, 60), the same offset of (0, 1, 1) gives (-20, 1, 61). A
    // remembered world position would give (3, 1, 5) again.
    stack.transform().SetPosition({-20, 0, 60});
    package.ResetState();
    EXPECT_EQ(bale.transform().parent(), &stack.transform());
    EXPECT_EQ(bale.transform().position(), (Vector3{-20, 1, 61}));
}

// The test never calls the cargo itself until the end; counting an item on the missions is what
// has to reach it. Harvest must change nothing, TukToMixer shows the fertilizer and FeedBought the
// seeds, each without touching the other.
TEST_F(CargoTest, PurchasesShowOnTheTrailerWhenTheirItemsAreCounted) {
    auto& missions = MakeMissions();
    GameObject& seeds = world().CreateObject("Seeds");
    GameObject& fertilizer = world().CreateObject("Fertilizer");
    seeds.SetActive(false);
    fertilizer.SetActive(false);
    auto& cargo = world().CreateObject("ShopCargo").AddComponent<ShopCargo>();
    cargo.seedObject = &seeds;
    cargo.fertilizeObject = &fertilizer;
    Begin();
    missions.IncrementItem(ItemType::Harvest, 1);
    EXPECT_FALSE(cargo.SeedsBought() || cargo.FertilizerBought());
    missions.IncrementItem(ItemType::TukToMixer, 1);
    EXPECT_TRUE(cargo.FertilizerBought());
    EXPECT_TRUE(fertilizer.activeSelf());
    EXPECT_FALSE(seeds.activeSelf());
    missions.IncrementItem(ItemType::FeedBought, 1);
    EXPECT_TRUE(cargo.SeedsBought());
    EXPECT_TRUE(seeds.activeSelf());
    cargo.SetSeedsBought(false);
    EXPECT_FALSE(seeds.activeSelf());
}

} // namespace
} // namespace furrow::testing
