/*
 * Loads scenes and templates from JSON files written into a temporary asset root, then inspects
 * the objects built from them. SceneFile::Install connects the file loader to the world, after
 * which LoadSceneNow finds a scene by its bare file name. The Probe component shows which fields
 * were set, where references lead and whether an object was awoken.
 */
#include "engine/core/SceneFile.h"
#include "Probe.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so registering the same type again must do no harm. It has to
        // precede any load, since an unregistered component type is refused.
        RegisterProbe();
        Log::Reset();
        Log::SetEcho(false);
        root_ = fs::temp_directory_path() / ("furrow-scenefile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run that had the same process id.
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        Assets::SetRoot(root_);
        SceneFile::Install(world_);
    }
    void TearDown() override {
        fs::remove_all(root_);
        Log::Reset();
    }
    // The folder must already exist, as a stream does not create it; SetUp makes "scenes" and
    // "templates". The file is closed when the statement ends, before a load reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }

    fs::path root_;
    World world_;
};

// Shed refers to Yard and Yard/Gate, which come later in the file, so references can be resolved
// only after the objects exist. A GameObject field takes the object at the path, while a Probe
// field takes the Probe on that object.
TEST_F(SceneFileTest, BuildsObjectsFieldsAndReferences) {
    Write("scenes/farm.json", R"({"objects": [
        {"name": "Shed", "tag": "Node", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "count": 4, "label": "hi", "other": "Yard/Gate",
                         "peer": "Yard", "numbers": [1, 2]}]},
        {"name": "Yard", "active": false, "components": [{"type": "Probe", "speed": 2}],
         "children": [{"name": "Gate"}]}]})");
    ASSERT_TRUE(world_.LoadSceneNow("farm"));
    GameObject* shed = world_.Find("Shed");
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(shed->tag(), "Node");
    EXPECT_FLOAT_EQ(shed->transform().position().z, 3);
    // The angle goes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(shed->transform().eulerAngles().y, 90, 1e-3);
    auto* p = shed->GetComponent<Probe>();
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2}));
    GameObject* yard = world_.FindAny("Yard");
    EXPECT_EQ(p->other.get(), world_.FindAny("Yard/Gate"));
    EXPECT_EQ(p->peer.get(), yard->GetComponent<Probe>());
    // Inactive objects are built but not awoken.
    EXPECT_FALSE(yard->activeInHierarchy());
    EXPECT_EQ(yard->GetComponent<Probe>()->awakes, 0);
    EXPECT_EQ(p->awakes, 1);
}

// An instance starts from the template's values and the scene entry overrides only what it names:
// CartA gets count 7 but keeps "other", CartB keeps count 1. The path "Wheel" is taken relative to
// the template's root, so each cart points to its own wheel.
TEST_F(SceneFileTest, TemplateInstancesAreCopiesWithInnerReferences) {
    Write("templates/Cart.json",
          R"({"name": "Cart", "components": [{"type": "Probe", "other": "Wheel", "count": 1}],
        "children": [{"name": "Wheel"}]})");
    Write("scenes/farm.json", R"({"objects": [
        {"template": "Cart", "name": "CartA", "components": [{"type": "Probe", "count": 7}]},
        {"template": "Cart", "name": "CartB"},
        {"name": "Spawner", "components": [{"type": "Probe", "other": "template:Cart"}]}]})");
    ASSERT_TRUE(world_.LoadSceneNow("farm"));
    auto* a = world_.Find("CartA")->GetComponent<Probe>();
    auto* b = world_.Find("CartB")->GetComponent<Probe>();
    EXPECT_EQ(a->count, 7);
    EXPECT_EQ(b->count, 1);
    EXPECT_EQ(a->other.get(), world_.Find("CartA/Wheel"));
    EXPECT_EQ(b->other.get(), world_.Find("CartB/Wheel"));
    // The template itself lives apart from the scene and is never awoken.
    GameObject* t = world_.Find("Spawner")->GetComponent<Probe>()->other.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->scene(), &world_.templates());
    EXPECT_EQ(t->GetComponent<Probe>()->awakes, 0);
    GameObject& copy = world_.Instantiate(*t, {5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(copy.GetComponent<Probe>()->awakes, 1);
    // Copying at run time redirects inner references too: the copy points to its own wheel, not to
    // the template's.
    EXPECT_EQ(copy.GetComponent<Probe>()->other.get(), &copy.transform().Find("Wheel")->gameObject());
}

// Each file must be refused with an error that names the file and, where the fault lies in one
// entry, the path to it, such as objects/A/children/B. The faults range from broken JSON to a
// reference to an object that exists but lacks the wanted component.
TEST_F(SceneFileTest, BadFilesAreRefusedWithFileAndEntry) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"objects": [ {"name": "A" ]})", "not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "objects/A/components/Nope: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
         "objects/A/components/Probe/colour: unknown field \"colour\" of Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "many"}]}]})",
         "objects/A/components/Probe/count: expected an integer, found a string"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "other": "A/C"}]}]}]})",
         "objects/A/children/B/components/Probe/other: no object at path \"A/C\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"}]})",
         "object \"B\" has no Probe"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "objects/A: position: expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "unknown layer \"Nowhere\""},
        {R"({"objects": [{"template": "../secret"}]})", "bad template name"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "objects/A: unknown key \"colour\""},
    };
    for (auto& c : cases) {
        Write("scenes/bad.json", c.text);
        // Declared inside the loop so that text from the previous case can't satisfy this one.
        std::string error;
        EXPECT_FALSE(world_.LoadSceneNow("bad", &error)) << c.text;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Some entries are wrong only in a field or reference of an otherwise good object, yet
        // nothing half-built may stay in the scene.
        EXPECT_TRUE(world_.activeScene().objects().empty()) << c.text;
    }
}

} // namespace
} // namespace furrow::testing
