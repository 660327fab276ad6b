/*
 * Runs a pig paddock in a small built world and checks its hay, its breeding and how its pigs
 * move. Bales, feeders and water tanks are the stock that births use up, and each pig is made from
 * the template held by the paddock. Once made, a pig walks a loop of waypoints on its own,
 * switching between walking and idling. The fixture sets up geometry and template before Begin,
 * and the tests then stock the paddock, add pigs and let frames pass. One test swaps in the game's
 * own pig to check its animation against its movement.
 */
#include "tests/support/FarmScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneFile.h"
#include "engine/nav/CharacterController.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/TextMesh.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/Pig.h"
#include "game/livestock/WaterTanks.h"

#include <algorithm>
#include <set>
#include <vector>

namespace furrow::testing {
namespace {

// A fenced paddock of 16 m x 10 m round the origin with its navigation
// mesh, two waypoint loops, three spawn points, 25 hay objects, a trough
// and water tanks, and the pig template: a kinematic capsule on its own
// layer moved by a character controller.
class PaddockTest : public FarmScene {
protected:
    static constexpr int kPigLayer = 15;
    static constexpr float kHalfX = 8, kHalfZ = 5;
    static constexpr float kPigRadius = 0.42f;

    void SetUp() override {
        FarmScene::SetUp();
        missions_ = &MakeMissions();
        GameObject& pen = world().CreateObject("Paddock");
        auto& trigger = pen.AddComponent<BoxCollider>();
        trigger.SetIsTrigger(true);
        // The trigger stands on the ground, from y = 0 to 3, and covers the fenced area exactly. A
        // bale has to enter it to be taken in.
        trigger.SetCenter({0, 1.5f, 0});
        trigger.SetSize({2 * kHalfX, 3, 2 * kHalfZ});
        auto& surface = pen.AddComponent<NavMeshSurface>();
        surface.SetCenter({0, 1, 0});
        surface.SetSize({2 * kHalfX, 4, 2 * kHalfZ});
        paddock_ = &pen.AddComponent<Paddock>();
        // The two long sides are 16.5 m, half a metre more than the paddock, so they run past the
        // short sides and close the corners.
        Fence({0, 0, kHalfZ}, {2 * kHalfX + 0.5f, 0.25f});
        Fence({0, 0, -kHalfZ}, {2 * kHalfX + 0.5f, 0.25f});
        Fence({kHalfX, 0, 0}, {0.25f, 2 * kHalfZ});
        Fence({-kHalfX, 0, 0}, {0.25f, 2 * kHalfZ});

        GameObject& loops = world().CreateObject("Waypoints", &pen.transform());
        // The loops lie side by side, 2 m apart at x = -1 and x = 1, and keep 2 m from the fence
        // all round. A pig that turns a little wide at a corner is still inside.
        Loop(loops, {{-6, 3}, {-1, 3}, {-1, -3}, {-6, -3}});
        Loop(loops, {{1, 3}, {6, 3}, {6, -3}, {1, -3}});
        paddock_->waypoints = &loops.transform();
        GameObject& spawns = world().CreateObject("SpawnPoints", &pen.transform());
        for (Vector3 at : {Vector3{-4, 0.3f, 0}, Vector3{0, 0.3f, 0}, Vector3{4, 0.3f, 0}})
            world().CreateObject("Spawn", &spawns.transform()).transform().SetPosition(at);
        paddock_->spawnPoints = &spawns.transform();
        paddock_->indicator = &world().CreateObject("HayLabel").AddComponent<TextMesh>();
        // Twenty-five objects are five for each of the five bales the paddock can hold. They start
        // switched off, so the ones found on were shown by the paddock.
        for (int i = 0; i < 25; ++i) {
            GameObject& g = world().CreateObject("Hay" + std::to_string(i), &pen.transform());
            g.SetActive(false);
            paddock_->grass.emplace_back(&g);
        }
        for (int k = 0; k < 2; ++k) {
            GameObject& trough = world().CreateObject("Trough" + std::to_string(k), &pen.transform());
            world().CreateObject("Feed", &trough.transform());
            feeders_.push_back(&trough.AddComponent<CowFeeder>());
            paddock_->feeders.emplace_back(feeders_.back());
        }
        tanks_ = &world().CreateObject("WaterTanks").AddComponent<WaterTanks>();

        // The template is kept apart from the scene, so Pigs() finds only the pigs that were added
        // or born and the sizes can be compared directly.
        GameObject& pig = world().CreateObjectIn(world().templates(), "PenPig");
        pig.SetLayer(kPigLayer);
        auto& rb = pig.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
        auto& capsule = pig.AddComponent<CapsuleCollider>();
        // Centre 0.45 and height 0.9 put the feet at the object's own origin. Collider and
        // character controller share the same shape, so both agree on where a pig touches
        // something.
        capsule.SetCenter({0, 0.45f, 0});
        capsule.SetRadius(kPigRadius);
        capsule.SetHeight(0.9f);
        auto& cc = pig.AddComponent<CharacterController>();
        cc.SetCenter({0, 0.45f, 0});
        cc.SetRadius(kPigRadius);
        cc.SetHeight(0.9f);
        cc.SetStepOffset(0.2f);
        // A waypoint counts as reached from some distance, here 0.8 m, which the waypoint height
        // test relies on.
        pig.AddComponent<Pig>().stoppingDistance = 0.8f;
        paddock_->pig = &pig;
    }

    // size is the footprint, x by z. The box is 1.2 m high and lifted by half of that, so it
    // stands on the ground at the height given.
    void Fence(Vector3 at, Vector2 size) {
        GameObject& f = world().CreateObject("Fence");
        f.transform().SetPosition(at + Vector3{0, 0.6f, 0});
        f.AddComponent<BoxCollider>().SetSize({size.x, 1.2f, size.y});
    }
    void Loop(GameObject& loops, std::initializer_list<Vector2> points) {
        GameObject& loop = world().CreateObject("Loop", &loops.transform());
        for (Vector2 p : points)
            world().CreateObject("P", &loop.transform()).transform().SetPosition({p.x, 0, p.y});
    }
    // Gives both feeders the same level. The breeding cases need different ones and therefore set
    // each feeder themselves.
    void Stock(float feed, float water, int bales, int pigs) {
        for (CowFeeder* f : feeders_)
            f->SetFillingLevel(feed);
        tanks_->SetFillingLevel(water);
        paddock_->SetHayCount(bales);
        for (int i = 0; i < pigs; ++i)
            paddock_->AddPig();
    }
    std::vector<Pig*> Pigs() { return world().FindObjectsOfType<Pig>(); }

    TaskController* missions_ = nullptr;
    Paddock* paddock_ = nullptr;
    std::vector<CowFeeder*> feeders_;
    WaterTanks* tanks_ = nullptr;
};

TEST_F(PaddockTest, EveryBaleShowsFiveHayObjectsAndTwentyPercentUpToFive) {
    Begin();
    auto shown = [&] {
        return std::count_if(paddock_->grass.begin(), paddock_->grass.end(),
                             [](const Ref<GameObject>& g) { return g->activeSelf(); });
    };
    paddock_->SetHayCount(3);
    // Three bales show 3 x 5 = 15 objects and 3 x 20 = 60 percent.
    EXPECT_EQ(shown(), 15);
    EXPECT_EQ(paddock_->indicator->text, "60%");
    paddock_->SetHayCount(5);
    // A count above five is refused rather than cut down, so the five set just before stays.
    paddock_->SetHayCount(6);
    EXPECT_EQ(paddock_->HayCount(), 5);
    EXPECT_EQ(shown(), 25);
    EXPECT_EQ(paddock_->indicator->text, "100%");
    // The item is counted once per accepted write and not once per bale: setting 3 and then 5
    // makes 2.
    EXPECT_EQ(missions_->ItemCount(ItemType::TukToPaddock), 2); // the refused write counts nothing
}

TEST_F(PaddockTest, ABaleDroppedInIsSwallowedEvenWhenThePaddockHasHayEnough) {
    Begin();
    for (int bale = 1; bale <= 6; ++bale) {
        SCOPED_TRACE(bale);
        GameObject& tuk = world().CreateObject("Tuk");
        tuk.SetTag("hay");
        // The bale starts at x = 20, outside the paddock's edge at 8, and a frame passes there
        // first, so the move to x = 2 is a real entry into the trigger.
        tuk.transform().SetPosition({20, 1, 0});
        auto& rb = tuk.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        tuk.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        profile().hay.emplace_back(&tuk);
        Frames(1);
        MoveBody(tuk, {2, 1, 0}, 10);
        Frames(1);
        // The count goes 1 to 5 and stays at 5 for the sixth bale, which must still disappear from
        // the world and from the profile list.
        EXPECT_EQ(paddock_->HayCount(), std::min(bale, 5));
        EXPECT_TRUE(profile().hay.empty());
    }
    EXPECT_EQ(world().FindWithTag("hay"), nullptr);
}

TEST_F(PaddockTest, BreedingTakesABaleAndThirtyOfEveryFeederAndTheTanksPerPig) {
    Begin();
    // Each birth takes one bale and 30 from each feeder and the tanks: 100, 70, 40, 10 for the
    // levels and 5, 4, 3, 2 for the bales. The two bales left would be too few for a fourth birth
    // as well.
    Stock(100, 100, 5, 2);
    Seconds(5);
    // Three births, one a second; then the feeders at 10 stop it.
    EXPECT_EQ(paddock_->PigsCount(), 5);
    EXPECT_EQ(Pigs().size(), 5u);
    // The profile lists pigs that were added and pigs that were born alike.
    EXPECT_EQ(profile().pigs.size(), 5u);
    EXPECT_EQ(paddock_->HayCount(), 2);
    EXPECT_EQ(feeders_[0]->FillingLevel(), 10);
    EXPECT_EQ(feeders_[1]->FillingLevel(), 10);
    EXPECT_EQ(tanks_->FillingLevel(), 10);
}

// firstFeeder and otherFeeder are separate because only the first one decides whether a birth may
// happen, while both are drawn from when it does.
struct BreedingCase {
    const char* name;
    float firstFeeder, otherFeeder, water;
    int bales, pigs, born;
};
// Two cases sit exactly on the limit of 30 and give one birth, and the rest fall short in one
// thing each: 29 in the first feeder, 29 in the tanks, two bales, or a single pig.
// OtherFeederEmpty shows that an empty second feeder does not prevent a birth.
const BreedingCase kBreedingCases[] = {
    {"JustEnoughOnce", 30, 30, 30, 3, 2, 1},  {"FirstFeederAt29", 29, 100, 100, 5, 2, 0},
    {"OtherFeederEmpty", 30, 0, 30, 3, 2, 1}, {"TanksAt29", 100, 100, 29, 5, 2, 0},
    {"TwoBales", 100, 100, 100, 2, 2, 0},     {"OnePig", 100, 100, 100, 5, 1, 0},
};

class Breeding : public PaddockTest, public ::testing::WithParamInterface<BreedingCase> {};

TEST_P(Breeding, NeedsTwoPigsThreeBalesAndThirtyInTheFirstFeederAndTheTanks) {
    const BreedingCase& c = GetParam();
    Begin();
    feeders_[0]->SetFillingLevel(c.firstFeeder);
    feeders_[1]->SetFillingLevel(c.otherFeeder);
    tanks_->SetFillingLevel(c.water);
    paddock_->SetHayCount(c.bales);
    for (int i = 0; i < c.pigs; ++i)
        paddock_->AddPig();
    // Three seconds leave time for more than one birth at one a second, so the numbers also show
    // that no extra pig came.
    Seconds(3);
    EXPECT_EQ(paddock_->PigsCount(), c.pigs + c.born);
    EXPECT_EQ(paddock_->HayCount(), c.bales - c.born);
    if (c.born) {
        // A feeder with less than 30 ends at 0 and never below, as with the second feeder that
        // starts empty.
        EXPECT_EQ(feeders_[0]->FillingLevel(), std::max(c.firstFeeder - 30, 0.0f));
        EXPECT_EQ(feeders_[1]->FillingLevel(), std::max(c.otherFeeder - 30, 0.0f));
        // Zero is right here because both cases with a birth start with 30 in the tanks. A new
        // case with more water would need this worked out from c.water.
        EXPECT_EQ(tanks_->FillingLevel(), 0);
    }
}
INSTANTIATE_TEST_SUITE_P(Paddock, Breeding, ::testing::ValuesIn(kBreedingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaddockTest, PigsWalkTheirLoopsInsideTheFenceWithoutPassingThroughEachOther) {
    Begin();
    for (int i = 0; i < 12; ++i)
        paddock_->AddPig();
    Frames(1);
    std::vector<Pig*> pigs = Pigs();
    ASSERT_EQ(pigs.size(), 12u);
    std::set<Pig::State> states;
    std::vector<std::set<int>> reached(pigs.size());
    // Any start value above the paddock's diagonal of about 19 m would do, as the first pair
    // measured replaces it.
    float closest = 100;
    // Positions are checked after each of the 3000 frames, since a pig could slip through the
    // fence or another pig and be back in place by the end.
    for (int frame = 0; frame < 60 * 50; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < pigs.size(); ++i) {
            Vector3 p = pigs[i]->transform().position();
            ASSERT_LT(std::fabs(p.x), kHalfX) << "pig " << i << " at frame " << frame;
            ASSERT_LT(std::fabs(p.z), kHalfZ) << "pig " << i << " at frame " << frame;
            ASSERT_GT(p.y, -0.5f);
            states.insert(pigs[i]->state);
            reached[i].insert(pigs[i]->nextWayPoint);
            for (std::size_t j = i + 1; j < pigs.size(); ++j) {
                Vector3 q = pigs[j]->transform().position();
                // The distance is taken on the ground only, so one pig lifted above another would
                // still show as an overlap.
                closest = std::min(closest, Vector2::Distance({p.x, p.z}, {q.x, q.z}));
            }
        }
    }
    EXPECT_EQ(states.size(), 2u); // idle and walking spells
    // Walking, every pig goes round its loop of four.
    for (std::size_t i = 0; i < pigs.size(); ++i)
        EXPECT_EQ(reached[i].size(), 4u) << "pig " << i;
    // The capsules touch at most, give or take the skin they keep.
    EXPECT_GT(closest, 2 * kPigRadius - 0.1f);
}

TEST_F(PaddockTest, AWaypointIsReachedByItsPlaceOnTheGroundWhateverItsHeight) {
    // Both loops are named Loop, and it does not matter which is found: its first point is moved
    // to a fixed place, and the pig is given this loop below.
    GameObject& loop = *world().Find("Paddock/Waypoints/Loop");
    loop.transform().GetChild(0)->SetPosition({-6, 5, 3}); // high above the ground
    Begin();
    paddock_->AddPig();
    Frames(1);
    Pig& pig = *Pigs().front();
    // The pig's own points are replaced, so the test does not depend on the loop it was given when
    // it was added.
    pig.wayPoints.clear();
    for (int i = 0; i < loop.transform().childCount(); ++i)
        pig.wayPoints.emplace_back(loop.transform().GetChild(i));
    // The pig stands right below its first point. Measured in space it would be 5 m away, far
    // beyond the stopping distance of 0.8, but on the ground the distance is 0 and the next point
    // must come up within one frame.
    pig.transform().SetPosition({-6, 0, 3});
    pig.state = Pig::State::Walk;
    // A long think time keeps the pig from changing its state by itself while the frame runs.
    pig.timethink = 1000;
    Frames(1);
    EXPECT_EQ(pig.nextWayPoint, 1);
}

// The game's own pig: its animator plays the walk, legs swinging, while the
// pig walks, and the idle, legs still under it, while it stands.
TEST_F(PaddockTest, TheGamesPigSwingsItsLegsWalkingAndStandsStillIdling) {
    std::string error;
    ASSERT_TRUE(SceneFile::LoadProject(error)) << error;
    GameObject* made = SceneFile::Template(world(), "Pig", error);
    ASSERT_NE(made, nullptr) << error;
    // The template has to be replaced before AddPig, because a pig already made would keep the old
    // shape and have no animator.
    paddock_->pig = made;
    Begin();
    paddock_->AddPig();
    Frames(1);
    ASSERT_EQ(Pigs().size(), 1u);
    Pig& pig = *Pigs().front();
    ASSERT_NE(pig.GetComponent<Animator>(), nullptr);
    ASSERT_NE(pig.transform().Find("LegFrontLeft"), nullptr);
    Animator& animator = *pig.GetComponent<Animator>();
    Transform& leg = *pig.transform().Find("LegFrontLeft");
    // Puts the pig into a state and holds it there, so the animation can be watched without the
    // pig changing its mind halfway.
    auto spell = [&](Pig::State state) {
        pig.state = state;
        pig.timethink = 1000;
    };
    // The angle in degrees between the leg and its resting pose, which is no local rotation at
    // all.
    auto swing = [&] { return Quaternion::Angle(leg.localRotation(), Quaternion::identity()); };

    spell(Pig::State::Walk);
    const Vector3 start = pig.transform().position();
    float widest = 0;
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        // The widest angle over 50 frames is kept, because a swinging leg passes through its
        // resting pose and a single frame could catch it there.
        widest = std::max(widest, swing());
    }
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_TRUE(animator.GetBool(Pig::kWalkParameter));
    EXPECT_GT(widest, 20.0f);
    const Vector3 walked = pig.transform().position() - start;
    EXPECT_GT(Vector2(walked.x, walked.z).magnitude(), 0.5f) << "the legs swing as the pig goes";

    spell(Pig::State::Idle);
    // These frames let the animator leave the walk before the legs are measured. From then on they
    // must stay within 0.01 degrees in each frame.
    Frames(25);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FALSE(animator.GetBool(Pig::kWalkParameter));
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        EXPECT_LT(swing(), 0.01f) << "frame " << frame;
    }
}

} // namespace
} // namespace furrow::testing
