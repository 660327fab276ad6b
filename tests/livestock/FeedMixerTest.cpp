/*
 * Checks a feed mixer that takes hay bales and feed sacks, shows how full it is and empties itself
 * into cow feeders. The fixture builds the mixer by hand, and loads reach it either straight
 * through Upload or by being moved into its loading zone. Driving its body into the feeder area
 * starts the unloading, which goes on by itself as time passes. The tests follow the level through
 * the mixer's label, its fill layers, the feeders and the mission and event counters. Objects have
 * to be made before Begin and driven or loaded after it, and loading has to come before the drive
 * to the feeders.
 */
#include "tests/support/FarmScene.h"

#include "engine/data/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "game/cargo/Package.h"
#include "game/cargo/UploadArea.h"
#include "game/fields/TraktorInstrument.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/KUHN.h"
#include "game/missions/EventCounter.h"

#include <algorithm>
#include <array>

namespace furrow::testing {
namespace {

constexpr const char* kOverload = "Use two hay bales for one sack of feed stuff.";

// The mixer wagon on a kinematic body with its fill layers, label, loading
// zone and a wider trigger of its own, three cow feeders it fills, and a
// feeder area 20 m east of where it stands.
class FeedMixerTest : public FarmScene {
protected:
    // The feeder area is 4 m wide, so it spans x from 18 to 22. A mixer standing at the origin is
    // well clear of it, even with its 6 m trigger, which reaches only to x = 3.
    static constexpr Vector3 kOutside{0, 0, 0};
    static constexpr Vector3 kInside{20, 0, 0};

    void SetUp() override {
        FarmScene::SetUp();
        PlayerPrefs::SetInt(EventCounter::kRateUseKey, 1); // no rating prompt in the way
        events_ = &world().CreateObject("EventCounter").AddComponent<EventCounter>();
        missions_ = &MakeMissions();
        GameObject& area = world().CreateObject("CowFeeders");
        area.SetTag("feederArea");
        area.transform().SetPosition(kInside);
        auto& box = area.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({4, 4, 4});
    }

    // The TraktorInstrument has to be on the body before the loading zone is made, because the
    // zone's UploadArea is pointed at it by a GetComponent lookup. body_ is kept so that DriveTo
    // can move the wagon later, so each fixture handles one mixer at a time.
    KUHN& MakeMixer() {
        body_ = &MakeBody("FeedMixer", kOutside, {2, 2, 4});
        body_->AddComponent<TraktorInstrument>().type = TraktorInstrumentType::Mixer;
        KUHN& mixer = body_->AddComponent<KUHN>();
        MakeTool(*body_, "FeederTrigger", {0, 0, 0}, {6, 2, 4}, "Untagged");
        // Fill layers start switched off, so a layer found on later was switched on by the mixer.
        auto layer = [&](const char* name) {
            GameObject& o = world().CreateObject(name, &body_->transform());
            o.SetActive(false);
            return &o.transform();
        };
        mixer.lowerLevel = layer("LowerLevel");
        mixer.MiddleLevel = layer("MiddleLevel");
        mixer.upperLevel = layer("UpperLevel");
        mixer.indicator = &world().CreateObject("Indicator", &body_->transform()).AddComponent<TextMesh>();
        // Three feeders show that an unloading step gives its full 10 to each of them: the mixer
        // loses 10 while the feeders gain 30 together.
        for (int k = 0; k < 3; ++k) {
            GameObject& trough = world().CreateObject("CowFeeder" + std::to_string(k + 1));
            world().CreateObject("Feed", &trough.transform());
            mixer.cowFeeders.push_back(&trough.AddComponent<CowFeeder>());
        }
        BoxCollider& zone = MakeTool(*body_, "LoadingZone", {0, 3, 0}, {2, 1, 2}, "Untagged");
        zone.gameObject().AddComponent<UploadArea>().instrument = body_->GetComponent<TraktorInstrument>();
        return mixer;
    }

    // A bale or sack standing on its own, or below parent.
    Package& MakeLoad(const std::string& tag, Vector3 at, Transform* parent = nullptr) {
        // The tag, not the object's name, tells the mixer what it is being given. The body is
        // kinematic and without gravity, so a load stays exactly where it was put and its position
        // can be compared afterwards.
        GameObject& load = world().CreateObject(tag == "hay" ? "Tuk" : "FeedPackage", parent);
        load.SetTag(tag);
        load.transform().SetPosition(at);
        auto& rb = load.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
        load.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        return load.AddComponent<Package>();
    }

    // The mixer filled with n bales and m sacks through its loading, as it takes them.
    void Load(KUHN& mixer, int bales, int sacks) {
        // Loads are handed over directly, without passing through the loading zone. They stand 3 m
        // apart and far west of the wagon, so their 1 m boxes touch neither one another nor the
        // zone.
        for (int k = 0; k < bales; ++k)
            mixer.Upload(MakeLoad("hay", {-30, 0, static_cast<float>(k * 3)}));
        for (int k = 0; k < sacks; ++k)
            mixer.Upload(MakeLoad("feedPackage", {-40, 0, static_cast<float>(k * 3)}));
    }

    void DriveTo(Vector3 at) { MoveBody(*body_, at, 10); }

    // Lower, middle and upper, in that order. At most one is on at a time in these tests: lower at
    // 30, middle at 60, upper at 100 and none at 0.
    static std::array<bool, 3> Layers(const KUHN& mixer) {
        return {mixer.lowerLevel->gameObject().activeSelf(), mixer.MiddleLevel->gameObject().activeSelf(),
                mixer.upperLevel->gameObject().activeSelf()};
    }
    static std::vector<float> Feeders(const KUHN& mixer) {
        std::vector<float> levels;
        for (const auto& feeder : mixer.cowFeeders)
            levels.push_back(feeder->FillingLevel());
        return levels;
    }
    // Counts the warnings that contain the overload message. It searches for the text within each
    // line, so anything logged around it does not matter.
    int Refusals() {
        const auto warnings = Warnings();
        return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
            return w.find(kOverload) != std::string::npos;
        }));
    }
    int Count(ItemType item) const { return missions_->ItemCount(item); }

    EventCounter* events_ = nullptr;
    TaskController* missions_ = nullptr;
    GameObject* body_ = nullptr;
};

using Levels = std::vector<float>;

TEST_F(FeedMixerTest, OneBaleShowsThirtyPercentAndGivesEachFeederThirtyInThreeSteps) {
    KUHN& mixer = MakeMixer();
    Begin();
    EXPECT_EQ(mixer.indicator->text, "0%");
    Load(mixer, 1, 0);
    // A bale is worth 30. It also sets full, which here means ready to unload rather than filled
    // to the top.
    EXPECT_EQ(mixer.FillingLevel(), 30);
    EXPECT_TRUE(mixer.full);
    EXPECT_EQ(mixer.indicator->text, "30%");
    EXPECT_EQ(Layers(mixer), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Count(ItemType::TukToMixer), 1);
    EXPECT_EQ(events_->Counter(), 1);

    // Steps of 10 come on arrival and then about every 5 s. The checks at 5.5 s and 10.5 s
    // therefore fall half a second after a step, and the levels read 20, 10 and 0.
    DriveTo(kInside); // the first step comes at once
    EXPECT_EQ(mixer.FillingLevel(), 20);
    EXPECT_EQ(Feeders(mixer), (Levels{10, 10, 10}));
    Seconds(5.5);
    EXPECT_EQ(mixer.FillingLevel(), 10);
    EXPECT_EQ(Feeders(mixer), (Levels{20, 20, 20}));
    Seconds(5);
    EXPECT_EQ(mixer.FillingLevel(), 0);
    EXPECT_EQ(Feeders(mixer), (Levels{30, 30, 30}));
    EXPECT_FALSE(mixer.full);
    EXPECT_FALSE(mixer.filling);
    EXPECT_EQ(mixer.HayCount(), 0);
    EXPECT_EQ(mixer.indicator->text, "0%");
    EXPECT_EQ(Layers(mixer), (std::array<bool, 3>{false, false, false}));
    // The mission item is counted once for the whole unloading, when the mixer runs empty, and not
    // once per step or per feeder. The event counter likewise goes up by one for the bale and one
    // for the emptying.
    EXPECT_EQ(Count(ItemType::MixerToFeeder), 1);
    EXPECT_EQ(Count(ItemType::TukToMixer), 2); // the bale, and the hay count back to 0
    EXPECT_EQ(events_->Counter(), 2);
    Seconds(15); // nothing more to give
    EXPECT_EQ(Feeders(mixer), (Levels{30, 30, 30}));
    EXPECT_EQ(Count(ItemType::MixerToFeeder), 1);
}

TEST_F(FeedMixerTest, ASackAloneShowsThirtyPercentButIsNotUnloadedBeforeABale) {
    KUHN& mixer = MakeMixer();
    Begin();
    Load(mixer, 0, 1);
    EXPECT_EQ(mixer.FillingLevel(), 30);
    // A sack raises the level to 30 just as a bale does but leaves full false, and this is what
    // holds the unloading back in the feeder area.
    EXPECT_FALSE(mixer.full);
    EXPECT_EQ(Count(ItemType::FeedToMixer), 1);
    EXPECT_EQ(Count(ItemType::TukToMixer), 0);
    DriveTo(kInside);
    // Six seconds would be long enough for two steps, one on arrival and one after 5 s, if the
    // mixer were unloading.
    Seconds(6);
    EXPECT_EQ(mixer.FillingLevel(), 30);
    EXPECT_EQ(Feeders(mixer), (Levels{0, 0, 0}));
    DriveTo(kOutside);

    // The bale completes the load: 30 + 30 gives 60, and the next visit takes it to 50 at once.
    Load(mixer, 1, 0);
    EXPECT_EQ(mixer.FillingLevel(), 60);
    EXPECT_TRUE(mixer.full);
    EXPECT_EQ(Layers(mixer), (std::array<bool, 3>{false, true, false}));
    DriveTo(kInside);
    EXPECT_EQ(mixer.FillingLevel(), 50);
    EXPECT_EQ(Feeders(mixer), (Levels{10, 10, 10}));
}

TEST_F(FeedMixerTest, ASecondSackOrAThirdBaleIsRefusedWithTheMessageAndStaysInTheWorld) {
    struct Case {
        const char* tag;
        int accepted; // loads of that kind taken before the refused one
        float level;
    };
    // A single sack is the limit for feed and two bales for hay, so the refused load is the second
    // sack or the third bale.
    for (const Case& c : {Case{"feedPackage", 1, 30}, Case{"hay", 2, 60}}) {
        SCOPED_TRACE(c.tag);
        // Each case needs a fresh world and fresh counters, so the fixture is torn down and set up
        // again inside the loop. The test framework still does the first SetUp and the last
        // TearDown.
        TearDown();
        SetUp();
        KUHN& mixer = MakeMixer();
        Begin();
        const bool hay = std::string(c.tag) == "hay";
        Load(mixer, hay ? c.accepted : 0, hay ? 0 : c.accepted);
        Package& refused = MakeLoad(c.tag, {7, 1, 9});
        Frames(1);
        ASSERT_EQ(Refusals(), 0);
        mixer.Upload(refused);
        EXPECT_EQ(Refusals(), 1);
        EXPECT_EQ(mixer.HayCount(), hay ? c.accepted : 0);
        EXPECT_EQ(mixer.FeedCount(), hay ? 0 : c.accepted);
        EXPECT_EQ(mixer.FillingLevel(), c.level);
        EXPECT_TRUE(refused.gameObject().activeSelf());
        // A refused load is neither moved nor switched off, and neither the mission item nor the
        // event counter moves for it.
        EXPECT_EQ(refused.transform().position(), (Vector3{7, 1, 9}));
        EXPECT_EQ(Count(hay ? ItemType::TukToMixer : ItemType::FeedToMixer), c.accepted);
        EXPECT_EQ(events_->Counter(), c.accepted);
    }
}

TEST_F(FeedMixerTest, AnEmptiedMixerShowsNothingTakesAFullLoadAgainAndUnloadsOnItsNextVisit) {
    KUHN& mixer = MakeMixer();
    Begin();
    Load(mixer, 1, 0);
    DriveTo(kInside);
    Seconds(11);
    ASSERT_EQ(mixer.FillingLevel(), 0);
    DriveTo(kOutside); // empty as it leaves

    // Two bales and a sack are the largest load the mixer takes. That none is refused shows the
    // emptying put both counts back, since a bale still counted from the first round would make
    // the second one here too many. Two bales and a sack show as 100, not 90.
    Load(mixer, 1, 1);
    Load(mixer, 1, 0);
    EXPECT_EQ(Refusals(), 0);
    EXPECT_EQ(mixer.FillingLevel(), 100);
    EXPECT_EQ(mixer.indicator->text, "100%");
    EXPECT_EQ(Layers(mixer), (std::array<bool, 3>{false, false, true}));
    DriveTo(kInside);
    EXPECT_EQ(mixer.FillingLevel(), 90);
    // The feeders keep the 30 from the first visit, so one step of the second brings them to 40.
    EXPECT_EQ(Feeders(mixer), (Levels{40, 40, 40}));
}

TEST_F(FeedMixerTest, LeavingHalfWayStopsAndComingBackResumesFromWhatIsLeft) {
    KUHN& mixer = MakeMixer();
    Begin();
    Load(mixer, 2, 1);
    DriveTo(kInside);
    Seconds(5.5);
    // From 100, one step on arrival and one at 5 s leave 80.
    ASSERT_EQ(mixer.FillingLevel(), 80);
    // At x = 16.5 the body reaches to 17.5 and the area begins at 18, while the 6 m trigger
    // reaches to 19.5. The unloading must go on as long as that trigger overlaps, which the next
    // step down to 70 shows.
    DriveTo({16.5f, 0, 0}); // the body is out, the wagon's wide trigger still in
    Seconds(5);
    EXPECT_EQ(mixer.FillingLevel(), 70);
    DriveTo(kOutside);
    Seconds(12);
    EXPECT_EQ(mixer.FillingLevel(), 70);
    // Three steps were given before leaving, so each feeder holds 30, and 12 s outside add
    // nothing. full stays set because there is still something to unload.
    EXPECT_EQ(Feeders(mixer), (Levels{30, 30, 30}));
    EXPECT_TRUE(mixer.full);
    EXPECT_FALSE(mixer.filling);

    DriveTo(kInside);
    EXPECT_EQ(mixer.FillingLevel(), 60);
    // Each arrival gives a step at once, so the quick return takes 60 to 50. An earlier unloading
    // still running beside the new one would show in the following 5.5 s as a second step, 30
    // instead of 40.
    DriveTo(kOutside); // out and back within one step: one unloading, never two
    DriveTo(kInside);
    EXPECT_EQ(mixer.FillingLevel(), 50);
    Seconds(5.5);
    EXPECT_EQ(mixer.FillingLevel(), 40);
    // The mixer has gone from 100 to 40, and each feeder got all 60 of it.
    EXPECT_EQ(Feeders(mixer), (Levels{60, 60, 60}));
}

TEST_F(FeedMixerTest, ATakenLoadIsBackWhereItStartedSwitchedOffAndOffTheProfileLists) {
    KUHN& mixer = MakeMixer();
    GameObject& stack = world().CreateObject("HayStack");
    // The bale's parent at the start is the stack. It is hung below the bucket only after Begin,
    // so the test can tell a return to the starting parent from staying with the last one.
    Package& bale = MakeLoad("hay", {-6, 0, 3}, &stack.transform());
    Package& sack = MakeLoad("feedPackage", {-9, 0, 3});
    Package& other = MakeLoad("Untagged", {-12, 0, 3});
    GameObject& bucket = world().CreateObject("Bucket");
    Begin();
    profile().hay.push_back(&bale.gameObject());
    profile().feed.push_back(&sack.gameObject());

    bale.transform().SetParent(&bucket.transform()); // carried by the loader
    // One load at a time is moved to the centre of the zone, with frames in between for the
    // trigger to act. Bale and sack bring the level to 60, and the untagged load changes nothing.
    for (Package* load : {&bale, &sack, &other}) {
        MoveBody(load->gameObject(), {0, 3, 0}, 5); // dropped into the loading zone
        Frames(2);
    }
    EXPECT_EQ(mixer.HayCount(), 1);
    EXPECT_EQ(mixer.FeedCount(), 1);
    EXPECT_EQ(mixer.FillingLevel(), 60);
    EXPECT_EQ(bale.transform().parent(), &stack.transform());
    EXPECT_EQ(bale.transform().position(), (Vector3{-6, 0, 3}));
    EXPECT_FALSE(bale.gameObject().activeSelf());
    EXPECT_EQ(sack.transform().position(), (Vector3{-9, 0, 3}));
    EXPECT_FALSE(sack.gameObject().activeSelf());
    // Both lists held only the loads just taken, so being empty means the mixer removed each one
    // from its own list.
    EXPECT_TRUE(profile().hay.empty());
    EXPECT_TRUE(profile().feed.empty());
    EXPECT_TRUE(other.gameObject().activeSelf()); // not a load for the mixer
}

TEST_F(FeedMixerTest, AMixerToFeederMissionStartsFullAndTakesNothingMore) {
    Play(GameRegime::Missions, 1);
    // The task under test sits at index 1, the number given to Play, so the list needs two
    // entries. It has to be in place before the mixer is made and Begin is called, as the mixer
    // begins at 100 because of it.
    missions_->tasks.resize(2);
    missions_->tasks[1].actionRequired = ItemType::MixerToFeeder;
    missions_->tasks[1].quantityActionRequired = 1;
    KUHN& mixer = MakeMixer();
    Begin();
    EXPECT_EQ(mixer.FillingLevel(), 100);
    EXPECT_TRUE(mixer.full);
    EXPECT_EQ(Layers(mixer), (std::array<bool, 3>{false, false, true}));
    Load(mixer, 1, 1);
    // One refusal is for the bale and one for the sack: a mixer that starts full has no room for
    // either kind, although none was loaded by hand.
    EXPECT_EQ(Refusals(), 2);
    EXPECT_EQ(mixer.FillingLevel(), 100);
    DriveTo(kInside);
    EXPECT_EQ(mixer.FillingLevel(), 90);
}

} // namespace
} // namespace furrow::testing
