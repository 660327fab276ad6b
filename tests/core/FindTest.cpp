/*
 * Checks the ways of looking things up in a world: objects by component type, name, path and tag,
 * children by transform, and components up and down the hierarchy. Each test builds a small tree
 * with Make, mixing active, inactive and kept objects, and compares what is found and in which
 * order. A small family of component classes shows that a lookup for a base also finds what
 * derives from it, and that a cast to a second base gives the right address.
 */
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

class Marker : public Component {};
// A lookup for Marker must return this too, while a lookup for Special must pass over a plain
// Marker.
class Special : public Marker {};
// A second base after Component: its part of the object does not start
// where the component does.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 0;
};
class Heard : public Special, public Listener {};

class FindTest : public WorldTest {
protected:
    // Without a parent the object is a root. An object made active is still inactive in the
    // hierarchy when its parent is off, which several tests rely on.
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& go = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        go.SetActive(active);
        return go;
    }
    // Gives one name for each component, not each object, so an object with two matches appears
    // twice.
    template <class T> static std::vector<std::string> Names(const std::vector<T*>& found) {
        std::vector<std::string> out;
        for (T* t : found)
            out.push_back(t->name());
        return out;
    }
};

TEST_F(FindTest, ObjectsOfATypeComeFromTheActiveSceneFirstInCreationOrder) {
    GameObject& a = Make("A");
    a.AddComponent<Marker>();
    GameObject& p = Make("P");
    p.AddComponent<Marker>();
    // P was created before B and D, yet must be listed after them, because it is kept across
    // scenes and no longer belongs to the active one.
    world.DontDestroyOnLoad(p);
    Make("B").AddComponent<Special>();
    Make("C", nullptr, false).AddComponent<Marker>();
    GameObject& d = Make("D", &a);
    d.AddComponent<Marker>();
    // D now has two components that match Marker, its own Marker and the Special, hence "D" twice
    // in the lists.
    d.AddComponent<Special>();

    EXPECT_THAT(Names(world.FindObjectsOfType<Marker>()), ElementsAre("A", "B", "D", "D", "P"));
    EXPECT_THAT(Names(world.FindObjectsOfType<Marker>(true)), ElementsAre("A", "B", "C", "D", "D", "P"));
    EXPECT_EQ(world.FindObjectOfType<Marker>(), a.GetComponent<Marker>());
    EXPECT_EQ(world.FindObjectOfType<Special>()->name(), "B");

    // Switching A off hides D as well, since D is its child, though D's own switch is still on.
    a.SetActive(false);
    EXPECT_THAT(Names(world.FindObjectsOfType<Marker>()), ElementsAre("B", "P"));
    EXPECT_EQ(world.FindObjectOfType<Marker>()->name(), "B");
    EXPECT_EQ(world.FindObjectOfType<Marker>(true)->name(), "A");
    EXPECT_EQ(d.GetComponent<Special>(), d.GetComponents<Marker>()[1]);

    // Only kept objects left: those are found.
    world.Destroy(&a);
    // B and C are roots and need destroying by themselves, while D goes with A. C is inactive, so
    // FindAny is needed to get hold of it. The frame that follows lets the destruction take effect
    // before the lookups.
    world.Destroy(world.FindAny("B"));
    world.Destroy(world.FindAny("C"));
    world.Frame(kStep);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), p.GetComponent<Marker>());
    EXPECT_EQ(world.FindObjectOfType<Special>(), nullptr);
}

TEST_F(FindTest, FindByNamePathAndTagSeesActiveObjectsOnly) {
    GameObject& canvas = Make("Canvas");
    GameObject& menu = Make("TopMenu", &canvas);
    GameObject& earn = Make("EarnButton", &menu);
    GameObject& off = Make("Off", &canvas, false);
    GameObject& inside = Make("Inside", &off);
    GameObject& hidden = Make("Hidden", nullptr, false);
    GameObject& kept = Make("Kept");
    world.DontDestroyOnLoad(kept);
    // Tagged out of creation order, so the list expected below shows that tagging order does not
    // count: the scene's objects come in creation order, then the kept one. Inside has the tag too
    // but is left out, its parent being off.
    for (GameObject* g : {&menu, &inside, &kept, &earn})
        g->SetTag("Node");

    struct Case {
        const char* path;
        GameObject* found;
        GameObject* foundAny;
    };
    // The last two columns differ only where something on the path is off: Canvas/Off/Inside and
    // Hidden are found by FindAny alone.
    const Case cases[] = {
        {"Canvas", &canvas, &canvas},         {"Canvas/TopMenu/EarnButton", &earn, &earn},
        {"Canvas/TopMenu", &menu, &menu},     {"Canvas/Off/Inside", nullptr, &inside},
        {"Hidden", nullptr, &hidden},         {"Kept", &kept, &kept},
        {"Canvas/Nothing", nullptr, nullptr}, {"Nothing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(world.Find(c.path), c.found);
        EXPECT_EQ(world.FindAny(c.path), c.foundAny);
    }
    EXPECT_EQ(world.Find("EarnButton"), &earn) << "a bare name matches at any depth";

    EXPECT_EQ(world.FindWithTag("Node"), &menu);
    EXPECT_THAT(Names(world.FindGameObjectsWithTag("Node")), ElementsAre("TopMenu", "EarnButton", "Kept"));
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

// Root has three children, A, Off and a second A; Deep is a grandchild and is not counted. An
// index past the last child gives null.
TEST_F(FindTest, TransformFindWalksChildNamesAndPathsInactiveToo) {
    GameObject& root = Make("Root");
    GameObject& a = Make("A", &root);
    GameObject& off = Make("Off", &root, false);
    GameObject& deep = Make("Deep", &off);
    GameObject& second = Make("A", &root);
    Transform& t = root.transform();

    EXPECT_EQ(t.Find("A"), &a.transform()) << "the first child of that name";
    EXPECT_EQ(t.Find("Off/Deep"), &deep.transform());
    EXPECT_EQ(t.Find("Deep"), nullptr) << "a direct child only";
    EXPECT_EQ(t.FindDeep("Deep"), &deep.transform());
    EXPECT_EQ(t.Find("Off/Missing"), nullptr);
    EXPECT_EQ(t.childCount(), 3);
    EXPECT_EQ(t.GetChild(2), &second.transform());
    EXPECT_EQ(t.GetChild(3), nullptr);
    EXPECT_EQ(&deep.transform().root(), &t);
    EXPECT_TRUE(deep.transform().IsChildOf(t));
    EXPECT_FALSE(t.IsChildOf(deep.transform()));
    EXPECT_EQ(deep.path(), "Root/Off/Deep");

    // Moving the second A to the front makes the order second A, A, Off. A search by name follows
    // sibling order, so its answer changes with it.
    second.transform().SetSiblingIndex(0);
    EXPECT_EQ(t.Find("A"), &second.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

// Searches start at the object itself, both downwards and upwards. That holds for an inactive one
// as well: Off does not find its own Marker unless inactive objects are asked for.
TEST_F(FindTest, ComponentLookupInChildrenAndParents) {
    GameObject& root = Make("Root");
    GameObject& off = Make("Off", &root, false);
    off.AddComponent<Marker>();
    GameObject& child = Make("Child", &root);
    GameObject& grandchild = Make("Grandchild", &child);
    grandchild.AddComponent<Special>();
    // Added last but expected first in the lists, because these follow the hierarchy and not the
    // order in which components were added.
    root.AddComponent<Marker>();

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), root.GetComponent<Marker>()) << "self first";
    EXPECT_EQ(child.GetComponentInChildren<Marker>(), grandchild.GetComponent<Marker>());
    EXPECT_EQ(off.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(off.GetComponentInChildren<Marker>(true), off.GetComponent<Marker>());
    EXPECT_THAT(Names(root.GetComponentsInChildren<Marker>()), ElementsAre("Root", "Grandchild"));
    EXPECT_THAT(Names(root.GetComponentsInChildren<Marker>(true)), ElementsAre("Root", "Off", "Grandchild"));
    EXPECT_EQ(grandchild.GetComponentInParent<Marker>(), grandchild.GetComponent<Marker>());
    EXPECT_EQ(child.GetComponentInParent<Marker>(), root.GetComponent<Marker>());
    // Root has only a plain Marker, and a base does not answer for the class derived from it.
    EXPECT_EQ(child.GetComponentInParent<Special>(), nullptr);
    EXPECT_EQ(grandchild.GetComponent("Special"), grandchild.GetComponent<Special>());
}

TEST_F(FindTest, LookupsByClassAnswerAsDynamicCastDoesEveryTime) {
    // Asked many times over objects of several classes, as lookups are every
    // frame: the remembered answers must stay those of dynamic_cast.
    std::vector<Component*> all;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = Make("Object" + std::to_string(i));
        all.push_back(&go.AddComponent<Marker>());
        all.push_back(&go.AddComponent<Special>());
        all.push_back(&go.AddComponent<Heard>());
        all.push_back(&go.AddComponent<Recorder>());
    }
    // The first round meets each class for the first time and then again on the later objects; the
    // second round repeats every question once answers can have been remembered.
    for (int round = 0; round < 2; ++round)
        for (Component* c : all) {
            SCOPED_TRACE(c->type().name);
            EXPECT_EQ(ComponentCast<Marker>(c), dynamic_cast<Marker*>(c));
            EXPECT_EQ(ComponentCast<Special>(c), dynamic_cast<Special*>(c));
            EXPECT_EQ(ComponentCast<Heard>(c), dynamic_cast<Heard*>(c));
            // Listener is not a Component, so a remembered yes or no is not enough here: the
            // pointer also has to be shifted to where that base lies in the object.
            EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c));
            EXPECT_EQ(ComponentCast<Component>(c), c);
        }
    // Each object adds four components, so index 2 is the Heard of Object0.
    Listener* l = all[2]->gameObject().GetComponent<Listener>();
    ASSERT_NE(l, nullptr);
    EXPECT_NE(static_cast<void*>(l), static_cast<void*>(all[2])) << "the fixture must exercise an offset";
    // Writing through the Listener pointer and reading through Heard shows that the address is the
    // real one and not merely non-null.
    l->heard = 7;
    EXPECT_EQ(static_cast<Heard*>(all[2])->heard, 7);
    EXPECT_EQ(ComponentCast<Marker>(static_cast<Component*>(nullptr)), nullptr);
}

} // namespace
} // namespace furrow::testing
