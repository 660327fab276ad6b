/*
 * Checks what World::Instantiate copies and how references are carried over. Hitch and Cart
 * declare their fields through Fields, and only those reach a copy. SetUp builds one template
 * whose references point at itself, at its children and at a road outside, so each test can see
 * that inner references move to the copy while outer ones stay. Cart's Awake writes a note and
 * stores its position, which shows when a copy wakes and at which pose.
 */
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A plain struct inside a component. It has its own Fields, so the reference in it is reached and
// redirected like a direct member of Cart.
struct Hitch {
    Ref<Transform> point;
    float strength = 0;
    template <class V> void Fields(V& v) {
        v("point", point);
        v("strength", strength);
    }
};

class Cart : public Component {
public:
    int load = 0;
    std::string label;
    Ref<GameObject> wheel;
    Ref<Cart> self;
    Ref<GameObject> road;
    std::vector<Ref<GameObject>> parts;
    Hitch hitch;
    // Starts at a value no test places a cart at, so an Awake that never ran would show.
    Vector3 seenAtAwake{-1, -1, -1};
    // Left out of Fields below: the template sets it to true, yet a copy must come out with the
    // default.
    bool notAField = false;

    // This list decides what a copy takes over. A new member that copies should carry has to be
    // added here, or it keeps its default.
    template <class V> void Fields(V& v) {
        v("load", load);
        v("label", label);
        v("wheel", wheel);
        v("self", self);
        v("road", road);
        v("parts", parts);
        v("hitch", hitch);
    }
    void Awake() override {
        seenAtAwake = transform().position();
        Recorder::Note("Awake " + name());
    }
};

class InstantiateTest : public WorldTest {
protected:
    // A template: Cart with a child Wheel and a grandchild Axle, pointing at
    // itself, its parts and a scene object outside.
    void SetUp() override {
        road = &world.CreateObject("Road");
        // Created among the world's templates and not in the active scene, so its hooks do not run
        // and searches do not find it.
        tmpl = &world.CreateObjectIn(world.templates(), "Cart");
        GameObject& wheel = world.CreateObject("Wheel", &tmpl->transform());
        GameObject& axle = world.CreateObject("Axle", &wheel.transform());
        // Set while the root is still at the origin. When the root moves to x 5 the wheel goes
        // along to world x 6 and keeps its local 1.
        wheel.transform().SetLocalPosition({1, 0, 0});
        wheel.SetTag("Wheel");
        wheel.SetLayer(3);
        tmpl->transform().SetPosition({5, 0, 0});
        Cart& c = tmpl->AddComponent<Cart>();
        c.load = 7;
        c.label = "hay";
        c.wheel.reset(&wheel);
        c.self.reset(&c);
        c.road.reset(road);
        // One entry each for the three cases: a part deep inside the template, an object outside
        // it and the template's own root.
        c.parts = {Ref<GameObject>(&axle), Ref<GameObject>(road), Ref<GameObject>(tmpl)};
        c.hitch = {Ref<Transform>(&axle.transform()), 2.5f};
        c.notAField = true;
        original = &c;
    }

    GameObject* road = nullptr;
    GameObject* tmpl = nullptr;
    Cart* original = nullptr;
};

TEST_F(InstantiateTest, TemplatesNeverWake) {
    EXPECT_THAT(Recorder::Take(), IsEmpty());
    world.Frame(kStep);
    EXPECT_FALSE(original->started());
    EXPECT_EQ(world.FindObjectOfType<Cart>(true), nullptr) << "templates are not part of the scene";
}

TEST_F(InstantiateTest, CopyTakesFieldsAndPointsInsideReferencesAtItself) {
    // Placed at x 0 and not at the template's x 5, so the wheel's world x must come out as its
    // local 1.
    GameObject& copy = world.Instantiate(*tmpl, {0, 0, 9}, Quaternion::identity());
    auto* c = copy.GetComponent<Cart>();
    ASSERT_NE(c, nullptr);
    GameObject* wheel = &copy.transform().Find("Wheel")->gameObject();
    GameObject* axle = &copy.transform().Find("Wheel/Axle")->gameObject();

    EXPECT_EQ(copy.name(), "Cart(Clone)");
    EXPECT_EQ(copy.scene(), &world.activeScene());
    EXPECT_EQ(c->load, 7);
    EXPECT_EQ(c->label, "hay");
    EXPECT_EQ(c->wheel.get(), wheel);
    EXPECT_EQ(c->self.get(), c);
    EXPECT_EQ(c->road.get(), road) << "outside the copy: unchanged";
    ASSERT_EQ(c->parts.size(), 3u);
    EXPECT_EQ(c->parts[0].get(), axle);
    EXPECT_EQ(c->parts[1].get(), road);
    EXPECT_EQ(c->parts[2].get(), &copy);
    EXPECT_EQ(c->hitch.point.get(), &axle->transform());
    EXPECT_EQ(c->hitch.strength, 2.5f);
    EXPECT_FALSE(c->notAField) << "only declared fields are copied";
    EXPECT_EQ(wheel->tag(), "Wheel");
    EXPECT_EQ(wheel->layer(), 3);
    EXPECT_EQ(wheel->transform().position().x, 1) << "children keep their local pose";

    // Redirecting references must happen in the copy alone: the template still points at its own
    // wheel and at itself.
    EXPECT_EQ(original->wheel.get(), &tmpl->transform().Find("Wheel")->gameObject()) << "original untouched";
    EXPECT_EQ(original->self.get(), original);
}

TEST_F(InstantiateTest, CreationHooksSeeThePoseTheCopyWasMadeAt) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({0, 10, 0});
    GameObject& copy = world.Instantiate(*tmpl, {1, 2, 3}, Quaternion::Euler(0, 90, 0), &parent.transform());
    auto* c = copy.GetComponent<Cart>();
    // The template wrote no note, so the single Awake belongs to the copy and ran inside
    // Instantiate, before any frame.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Awake Cart(Clone)"));
    // The pose given is in world space even with a parent: Awake sees y 2, not 12. Under a parent
    // at y 10 that makes the local y 2 - 10 = -8.
    EXPECT_EQ(c->seenAtAwake.y, 2);
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_NEAR(copy.transform().localPosition().y, -8, 1e-5);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 90, 1e-3);

    world.Frame(kStep);
    EXPECT_TRUE(c->started());
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyThatWakesWhenSwitchedOn) {
    tmpl->SetActive(false);
    // Called without a pose, the copy takes the template's position. It also takes the inactive
    // flag, so Awake is held back until SetActive.
    GameObject& copy = world.Instantiate(*tmpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_THAT(Recorder::Take(), IsEmpty());
    EXPECT_EQ(copy.transform().position().x, 5) << "the original's pose";
    copy.SetActive(true);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Awake Cart(Clone)"));
    // The wheel and the axle kept their own flags on, so switching on the root is enough to
    // activate the whole copy.
    EXPECT_TRUE(copy.transform().Find("Wheel/Axle")->gameObject().activeInHierarchy());
}

TEST_F(InstantiateTest, CopyOfALiveObjectIsIndependent) {
    GameObject& first = world.Instantiate(*tmpl);
    first.GetComponent<Cart>()->load = 1;
    // The source is now an object in the scene, itself a copy, so its current load is taken and
    // the suffix is added a second time.
    GameObject& second = world.Instantiate(first);
    EXPECT_EQ(second.name(), "Cart(Clone)(Clone)");
    EXPECT_EQ(second.GetComponent<Cart>()->load, 1);
    EXPECT_EQ(second.GetComponent<Cart>()->self.get(), second.GetComponent<Cart>());
    // With the first copy gone, a reference in the second that still pointed into it would no
    // longer match. The count of one also shows that the template is not found.
    world.Destroy(&first);
    world.Frame(kStep);
    EXPECT_EQ(second.GetComponent<Cart>()->wheel.get(), &second.transform().Find("Wheel")->gameObject());
    EXPECT_EQ(world.FindObjectsOfType<Cart>().size(), 1u);
}

} // namespace
} // namespace furrow::testing
