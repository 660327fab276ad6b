/*
 * Writes small clip and controller files into a temporary asset folder and checks how they are
 * validated, loaded and shared. AnimationFolder points the asset root at that folder while it
 * lives, so it has to exist before the first call to AnimationAssets.
 */
#include "engine/anim/AnimationAssets.h"

#include "engine/core/Assets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace furrow::testing {
namespace {

// An asset folder of its own, put back afterwards.
struct AnimationFolder {
    TempFolder temp;
    // Members are initialised before the constructor body runs, so this keeps the old root before
    // SetRoot replaces it.
    std::filesystem::path previous = Assets::Root();
    AnimationFolder() {
        std::filesystem::create_directories(temp / "animations/clips");
        std::filesystem::create_directories(temp / "animations/controllers");
        Assets::SetRoot(temp.path());
    }
    // This body runs before temp is destroyed, so the root has stopped naming the folder by then.
    ~AnimationFolder() { Assets::SetRoot(previous); }
    void Write(const std::string& name, const std::string& text) { temp.Write("animations/" + name, text); }
};

TEST(AnimationAssets, ValidationReadsEveryFileAndNamesTheBadOnes) {
    AnimationFolder f;
    f.Write("clips/Up.json",
            R"({"length": 1, "curves": [{"path": "Arm", "keys": [{"time": 0, "value": [0, 1, 0]}]}]})");
    f.Write("clips/Broken.json", R"({"length": 1, )");
    f.Write("controllers/Good.json", R"({"layers": [{"states": [{"name": "Up", "clip": "Up"}]}]})");
    // The JSON is sound but no clip called Gone is written, so the fault shows up when the
    // reference is followed.
    f.Write("controllers/Dangling.json", R"({"layers": [{"states": [{"name": "Up", "clip": "Gone"}]}]})");
    std::ostringstream out;
    int checked = 0;
    EXPECT_EQ(AnimationAssets::Validate(out, checked), 2);
    // Bad files count as checked too: two clips and two controllers.
    EXPECT_EQ(checked, 4);
    EXPECT_NE(out.str().find("Broken.json"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Dangling.json: layers: [0]: states: [0]: clip"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Gone.json"), std::string::npos) << out.str();
    EXPECT_EQ(AnimationAssets::Controller("Good")->layers[0].states[0].motion->curves[0].path, "Arm");
    // Read once and shared.
    EXPECT_EQ(AnimationAssets::Clip("Up"), AnimationAssets::Controller("Good")->layers[0].states[0].motion);
}

TEST(AnimationAssets, ASceneNamingAMissingOrOddControllerIsRefused) {
    AnimationFolder f;
    NoReferences ctx("a test");
    // An unknown name, a path that climbs out of the controllers folder and an empty name are
    // refused alike.
    for (const char* name : {"Missing", "../clips/Up", ""}) {
        SCOPED_TRACE(name);
        AnimatorControllerRef ref;
        EXPECT_THROW(FieldTraits<AnimatorControllerRef>::Read(ref, Json(name), ctx), FieldError);
    }
    AnimatorControllerRef ref;
    EXPECT_THROW(FieldTraits<AnimatorControllerRef>::Read(ref, Json(3), ctx), FieldError);
}

} // namespace
} // namespace furrow::testing
