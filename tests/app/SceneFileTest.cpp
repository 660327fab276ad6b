/*
 * Writes scene, template and settings files into a folder of its own and checks what the loader
 * builds from them and what it refuses. SetUp registers the component types, points the asset root
 * at the folder and installs the loader in the world, after which a test writes its files and
 * loads a scene by name. The large table runs each broken file through the validator and, where
 * the game reads it too, through a scene load that must fail with the same text. The last test
 * shows a sound set of files passing.
 */
#include "engine/core/SceneFile.h"
#include "Probe.h"
#include "app/Modules.h"
#include "app/Validator.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types must be registered before a file is read, or their names would be refused as
        // unknown component types.
        RegisterModules();
        RegisterProbe();
        FreshApplication();
        // The process id and the test's name keep runs side by side out of each other's folder.
        root_ = fs::temp_directory_path() / ("furrow-scenefile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        Assets::SetRoot(root_);
        // Loading is installed per world, so the table test has to do this again for the worlds it
        // makes.
        SceneFile::Install(world_);
    }
    void TearDown() override {
        fs::remove_all(root_);
        FreshApplication();
    }
    // The path is relative to the root, and its folder must exist, since a file stream makes no
    // folders and fails without a word. The stream is a temporary, so the file is closed and
    // complete when the statement ends.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }

    fs::path root_;
    World world_;
};

TEST_F(SceneFileTest, BuildsObjectsFieldsAndReferences) {
    // Shed refers to Yard and Yard/Gate, which come later in the file, so references cannot be
    // settled while the objects are still being read one by one.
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
    // The angle has been through a rotation and back, so it is compared with a tolerance.
    EXPECT_NEAR(shed->transform().eulerAngles().y, 90, 1e-3);
    auto* p = shed->GetComponent<Probe>();
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2}));
    // Yard is inactive, so it is looked up with FindAny, as is the gate below it.
    GameObject* yard = world_.FindAny("Yard");
    EXPECT_EQ(p->other.get(), world_.FindAny("Yard/Gate"));
    // The data gives the path of an object, and the reference ends up at the Probe on it.
    EXPECT_EQ(p->peer.get(), yard->GetComponent<Probe>());
    // Inactive objects are built but not awoken.
    EXPECT_FALSE(yard->activeInHierarchy());
    EXPECT_EQ(yard->GetComponent<Probe>()->awakes, 0);
    EXPECT_EQ(p->awakes, 1);
}

TEST_F(SceneFileTest, TemplateInstancesAreCopiesWithInnerReferences) {
    // "Wheel" is a path from the template's own root, so it can hold for every copy whatever the
    // copy is called.
    Write("templates/Cart.json",
          R"({"name": "Cart", "components": [{"type": "Probe", "other": "Wheel", "count": 1}],
        "children": [{"name": "Wheel"}]})");
    // CartA names a component that the template already has. Its count replaces the template's 1,
    // while the reference to the wheel stays, as the checks on a show. CartB changes nothing but
    // the name.
    Write("scenes/farm.json", R"({"objects": [
        {"template": "Cart", "name": "CartA", "components": [{"type": "Probe", "count": 7}]},
        {"template": "Cart", "name": "CartB"},
        {"name": "Spawner", "components": [{"type": "Probe", "other": "template:Cart"}]}]})");
    ASSERT_TRUE(world_.LoadSceneNow("farm"));
    auto* a = world_.Find("CartA")->GetComponent<Probe>();
    auto* b = world_.Find("CartB")->GetComponent<Probe>();
    EXPECT_EQ(a->count, 7);
    EXPECT_EQ(b->count, 1);
    // The reference leads to the copy's own wheel, not to the template's or to that of the other
    // cart.
    EXPECT_EQ(a->other.get(), world_.Find("CartA/Wheel"));
    EXPECT_EQ(b->other.get(), world_.Find("CartB/Wheel"));
    // The template itself lives apart from the scene and is never awoken.
    GameObject* t = world_.Find("Spawner")->GetComponent<Probe>()->other.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->scene(), &world_.templates());
    EXPECT_EQ(t->GetComponent<Probe>()->awakes, 0);
    // A copy made while the game runs follows the same rules as one from the file: it wakes once,
    // and its reference moves to its own wheel.
    GameObject& copy = world_.Instantiate(*t, {5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(copy.GetComponent<Probe>()->awakes, 1);
    EXPECT_EQ(copy.GetComponent<Probe>()->other.get(), &copy.transform().Find("Wheel")->gameObject());
}

// Children nested this deep, as a scene.
std::string DeepScene(int depth) {
    std::string s = R"({"objects": [)";
    // One loop opens the levels and the other closes as many, so the text is valid JSON at any
    // depth and can be refused for its depth alone. A depth of 1 gives {"objects": [{"name": "N",
    // "children": []}]}.
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s + "]}";
}

// Every kind of broken data file seen: the validator names the file, the
// entry and what was expected, and where the game reads the file, it refuses
// it the same way instead of crashing, hanging or taking the value.
TEST_F(SceneFileTest, BadDataIsRefusedByTheGameAndTheValidator) {
    // The path is relative to the asset root, and its folder must be one of those the loop below
    // creates, or the root itself.
    struct File {
        const char* path;
        std::string text;
    };
    // The files are written in the order given. A row that the game must refuse needs its fault to
    // be reached from scenes/bad.json, because that is the scene the loop loads.
    struct Case {
        std::vector<File> files;
        const char* named; // the file the error names
        const char* expected;
        bool gameRefuses = true; // scenes/bad.json fails to load with the same text
    };
    // Left open after the type, so a row adds a field and the closing brackets. Its length counts:
    // these 60 characters and the 9 of the "speed" key put 1e400 at column 70, which one row
    // expects in its message.
    const std::string probeSpeed = R"({"objects": [{"name": "A", "components": [{"type": "Probe", )";
    // Left open at the collider's size. The rows close it and put a Field on the same object, so
    // that the size and the cell step can be tested together.
    const std::string field =
        R"({"objects": [{"name": "Wheat", "components": [{"type": "BoxCollider", "size": )";
    // The number rows test limits that lie one behind the other. 1e400 is too large for a double
    // and fails in the JSON parser, so the message gives line and column. 1e39 fits a double but
    // not a float, whose limit is about 3.4e38, so it fails at the field. 99999999999 is beyond a
    // 32-bit integer, and 7 is an integer but outside the 0 to 2 of ProbeMode.
    const Case cases[] = {
        {{{"scenes/bad.json", R"({"objects": [ {"name": "A" ]})"}}, "bad.json", "not valid JSON"},
        {{{"scenes/bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
         "bad.json",
         "objects/A/components/Nope: unknown component type \"Nope\""},
        {{{"scenes/bad.json", probeSpeed + R"("colour": 1}]}]})"}},
         "bad.json",
         "objects/A/components/Probe/colour: unknown field \"colour\" of Probe"},
        {{{"scenes/bad.json", probeSpeed + R"("count": "many"}]}]})"}},
         "bad.json",
         "objects/A/components/Probe/count: expected an integer, found a string"},
        {{{"scenes/bad.json",
           R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "other": "A/C"}]}]}]})"}},
         "bad.json",
         "objects/A/children/B/components/Probe/other: no object at path \"A/C\""},
        {{{"scenes/bad.json", probeSpeed + R"("peer": "B"}]}, {"name": "B"}]})"}},
         "bad.json",
         "object \"B\" has no Probe"},
        {{{"scenes/bad.json", R"({"objects": [{"name": "A", "position": [1, 2]}]})"}},
         "bad.json",
         "objects/A: position: expected [x, y, z]"},
        {{{"scenes/bad.json", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})"}},
         "bad.json",
         "unknown layer \"Nowhere\""},
        {{{"scenes/bad.json", R"({"objects": [{"template": "../secret"}]})"}},
         "bad.json",
         "bad template name"},
        {{{"scenes/bad.json", R"({"objects": [{"name": "A", "colour": 1}]})"}},
         "bad.json",
         "objects/A: unknown key \"colour\""},
        // A template that includes itself, directly or through another.
        {{{"templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})"},
          {"scenes/bad.json", R"({"objects": [{"template": "Loop"}]})"}},
         "Loop.json",
         "the template refers to itself: Loop -> Loop"},
        {{{"templates/Hen.json", R"({"name": "Hen", "children": [{"template": "Egg"}]})"},
          {"templates/Egg.json",
           R"({"name": "Egg", "components": [{"type": "Probe", "other": "template:Hen"}]})"},
          {"scenes/bad.json", R"({"objects": [{"template": "Hen"}]})"}},
         "Hen.json",
         "the template refers to itself: "},
        // Numbers that fit no double, a float, an integer or an enum.
        {{{"scenes/bad.json", probeSpeed + R"("speed": 1e400}]}]})"}},
         "bad.json",
         "line 1, column 70, at objects/0/components/0/speed: number overflow"},
        {{{"scenes/bad.json", probeSpeed + R"("speed": 1e39}]}]})"}},
         "bad.json",
         "objects/A/components/Probe/speed: expected a number within +-3.4e38, found 1e+39"},
        {{{"scenes/bad.json", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})"}},
         "bad.json",
         "objects/A: position: expected a number within"},
        {{{"scenes/bad.json", probeSpeed + R"("count": 99999999999}]}]})"}},
         "bad.json",
         "objects/A/components/Probe/count: expected an integer in -2147483648..2147483647, found "
         "99999999999"},
        {{{"scenes/bad.json", probeSpeed + R"("mode": 7}]}]})"}},
         "bad.json",
         "objects/A/components/Probe/mode: expected an integer in 0..2, found 7"},
        {{{"scenes/bad.json",
           field + R"([40, 1, 40]}, {"type": "Field", "fieldRequiresInstrument": 99}]}]})"}},
         "bad.json",
         "objects/Wheat/components/Field/fieldRequiresInstrument: expected an integer in 0..6, found 99"},
        // A field grid that cannot be laid out.
        {{{"scenes/bad.json", field + R"([-40, 1, 40]}, {"type": "Field"}]}]})"}},
         "bad.json",
         "objects/Wheat/components/Field: the box collider's size must not be negative"},
        {{{"scenes/bad.json",
           field + R"([40, 1, 40]}, {"type": "Field", "fieldInfo": {"cellStep": 1e-30}}]}]})"}},
         "bad.json",
         "objects/Wheat/components/Field: a cell step of 0.000000 gives"},
        {{{"scenes/bad.json",
           field + R"([40, 1, 40]}, {"type": "Field", "fieldInfo": {"cellStep": 0}}]}]})"}},
         "bad.json",
         "objects/Wheat/components/Field: fieldInfo.cellStep must be above 0"},
        // Nesting deeper than anything walks safely.
        {{{"scenes/bad.json", DeepScene(20000)}}, "bad.json", "nested deeper than 128 levels"},
        // Names that paths cannot tell apart.
        {{{"scenes/bad.json", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})"}},
         "bad.json",
         "objects/A/children/B: another object beside it is named \"B\" too"},
        {{{"templates/Post.json", R"({"name": "Post"})"},
          {"scenes/bad.json",
           R"({"objects": [{"name": "Fence", "children": [{"template": "Post"}, {"template": "Post"}]},
              {"name": "A", "components": [{"type": "Probe", "other": "Fence/Post"}]}]})"}},
         "bad.json",
         "objects/A/components/Probe/other: path \"Fence/Post\" is ambiguous"},
        // The entry that refers to a broken template, and an unnamed copy, are named.
        {{{"scenes/bad.json", probeSpeed + R"("other": "template:Missing"}]}]})"}},
         "bad.json",
         "objects/A/components/Probe/other: "},
        {{{"templates/Cart.json", R"({"name": "Cart", "components": [{"type": "Probe"}]})"},
          {"scenes/bad.json",
           R"({"objects": [{"template": "Cart", "components": [{"type": "Probe", "count": "x"}]}]})"}},
         "bad.json",
         "objects/Cart/components/Probe/count: expected an integer"},
        // What only the validator can tell: the game needs its controller once.
        {{{"scenes/bad.json", R"({"objects": []})"}},
         "bad.json",
         "the scene needs exactly one GameManager, found 0",
         false},
        {{{"scenes/bad.json",
           R"({"objects": [{"name": "A", "components": [{"type": "GameManager"}]}, {"name": "B", "components": [{"type": "GameManager"}]}]})"}},
         "bad.json",
         "the scene needs exactly one GameManager, found 2",
         false},
        {{{"scenes/menu.json", R"({"objects": [{"name": "A"}]})"}},
         "menu.json",
         "the scene needs exactly one MenuController, found 0",
         false},
        // Settings files.
        {{{"settings/ads.json", R"({"network": {"fillRate": 1e400}})"}},
         "ads.json",
         "at network/fillRate: number overflow",
         false},
        {{{"settings/ads.json", R"({"network": {"fillRate": 2}})"}},
         "ads.json",
         "network.fillRate 2.000000 is out of range",
         false},
        {{{"settings/store.json", R"({"packageId": "com.example", "colour": 1})"}},
         "store.json",
         "unknown field \"colour\"",
         false},
        {{{"settings/store.json", R"({"packageId": ""})"}}, "store.json", "packageId is empty", false},
        {{{"settings/colours.json", "{}"}},
         "colours.json",
         "no part of the game reads this settings file",
         false},
    };
    for (auto& c : cases) {
        // Files of the row before must go, or their faults would show up in this row's report. The
        // folder comes back under the same path, so the asset root set in SetUp still holds.
        fs::remove_all(root_);
        for (const char* dir : {"scenes", "templates", "settings"})
            fs::create_directories(root_ / dir);
        // Gives the validator a project with a single layer, so a missing project file is not
        // among the faults. It is written before the row's own files.
        Write("project.json", R"({"layers": {"0": "Default"}})");
        for (auto& f : c.files)
            Write(f.path, f.text);
        std::ostringstream out;
        // A scene can have a second fault, such as the lack of a GameManager, so the count is not
        // fixed. The file name and the text below make sure that the intended fault was found.
        EXPECT_GT(ValidateAssets(out), 0) << c.expected;
        std::string report = out.str();
        EXPECT_NE(report.find(c.named), std::string::npos) << report;
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.expected << "\n" << report;
        // The remaining steps are for rows whose scenes/bad.json the game must refuse. The others
        // hold rules that the validator alone checks here, or files that are not that scene.
        if (!c.gameRefuses) continue;
        // A new world for each row keeps objects and templates of earlier rows out of the check.
        World world;
        SceneFile::Install(world);
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow("bad", &error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.expected << "\n" << error;
        // A refused scene must not leave the objects behind that were built before the fault was
        // met.
        EXPECT_TRUE(world.activeScene().objects().empty()) << c.expected;
    }
}

TEST_F(SceneFileTest, TheValidatorPassesAGoodFarm) {
    Write("project.json", R"({"layers": {"0": "Default"}})");
    Write("templates/Post.json", R"({"name": "Post"})");
    // Unnamed copies side by side are scenery nothing refers to.
    Write("scenes/farm.json", R"({"objects": [{"name": "Game", "components": [{"type": "GameManager"}]},
        {"name": "Fence", "children": [{"template": "Post"}, {"template": "Post"}]}]})");
    // A menu needs exactly one MenuController where the farm needs one GameManager, as the rows on
    // missing controllers show.
    Write("scenes/menu.json",
          R"({"objects": [{"name": "Menu", "components": [{"type": "MenuController"}]}]})");
    std::ostringstream out;
    EXPECT_EQ(ValidateAssets(out), 0) << out.str();
    // The three are the template and the two scenes. project.json is written as well but is not
    // part of the count.
    EXPECT_NE(out.str().find("validated 3 file(s), 0 with errors"), std::string::npos) << out.str();
}

} // namespace
} // namespace furrow::testing
