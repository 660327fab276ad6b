/*
 * Checks the source text a Shader hands to the compiler and the lookup of shaders by name. No
 * context is opened, so everything up to compilation is tested as plain strings.
 */
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(Shader, StagesStartWithTheDialectsVersionAndKeywordDefines) {
    Shader s("T", "#pragma blend add\n#pragma zwrite off\n#pragma queue 3100\nvoid main() {}\n");
    std::string gl = s.StageSource(Shader::Stage::Vertex, {"MODE3D"}, GraphicsContext::Api::OpenGL33);
    std::string es = s.StageSource(Shader::Stage::Fragment, {"A", "B"}, GraphicsContext::Api::OpenGLES30);
    // A result of 0 from rfind with position 0 means "starts with"; GLSL wants the version
    // directive before anything else.
    EXPECT_EQ(gl.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    // GLSL ES has no default float precision in fragment shaders, so the stage must declare one.
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
    EXPECT_NE(gl.find("#define VERTEX 1\n"), std::string::npos);
    EXPECT_NE(gl.find("#define MODE3D 1\n"), std::string::npos);
    // The stage's define comes first, then the keywords in the order given.
    EXPECT_NE(es.find("#define FRAGMENT 1\n#define A 1\n#define B 1\n"), std::string::npos);
    // Render-state pragmas are read and kept from the compiler.
    EXPECT_EQ(s.blend, BlendMode::Additive);
    EXPECT_FALSE(s.zWrite);
    EXPECT_EQ(s.queue, 3100);
    EXPECT_EQ(gl.find("#pragma"), std::string::npos);
}

TEST(Shader, FoundByNameWithIncludesResolvedAndMissingIsNull) {
    auto lit = Shader::Find("Lit");
    ASSERT_NE(lit, nullptr);
    // Equal pointers: a second lookup returns the same shader object.
    EXPECT_EQ(Shader::Find("Lit"), lit);
    std::string src = lit->StageSource(Shader::Stage::Fragment, {}, GraphicsContext::Api::OpenGL33);
    EXPECT_NE(src.find("vec3 SunLight("), std::string::npos);
    EXPECT_EQ(src.find("#include"), std::string::npos);
    EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);
    // Without a context nothing compiles and nothing breaks.
    EXPECT_EQ(lit->Program({}), 0u);
}

} // namespace
} // namespace furrow::testing
