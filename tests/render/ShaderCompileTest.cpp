/*
 * Compiles the shader files on disk in a real graphics context, once per dialect. Each run opens a
 * small window, walks the shader folder and builds every shader with three keyword sets.
 */
#include "app/window/Window.h"
#include "engine/core/Assets.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace furrow::testing {
namespace {

// Every shader under assets/shaders (includes aside) must build in both
// dialects: desktop GL 3.3 core and the GLES 3.0 of phones.
class ShaderCompile : public ::testing::TestWithParam<bool> {};

TEST_P(ShaderCompile, EveryShaderBuildsWithAndWithoutKeywords) {
    Window window;
    WindowOptions opt;
    opt.width = 64;
    opt.height = 64;
    opt.gles = GetParam();
    std::string error;
    // Compiling needs a context, so a machine that cannot open the window skips the test instead
    // of failing it.
    if (!window.Open(opt, error)) GTEST_SKIP() << error;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Root() / "shaders")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".glsl" || name == "Common") continue;
        auto shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        for (const std::vector<std::string>& kw :
             {std::vector<std::string>{}, {"NO_FOG"}, {"POINT_LIGHTS", "SUN_SHADOWS"}}) {
            std::string log;
            // A program of 0 means the build failed. The check is not fatal, so one run reports
            // every broken variant with its log.
            EXPECT_NE(shader->Program(kw, &log), 0u) << name << (opt.gles ? " (GLES): " : " (GL): ") << log;
        }
        ++checked;
    }
    // Keeps the test from passing on a folder with few or no shaders.
    EXPECT_GE(checked, 6);
    window.Close();
}

INSTANTIATE_TEST_SUITE_P(Dialects, ShaderCompile, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("GLES30") : std::string("GL33");
});

} // namespace
} // namespace furrow::testing
