/*
 * Checks that a material keeps its named values and keywords, takes its render state from its
 * shader, and is shared between renderers until one asks for its own. The tests work on the
 * objects directly and draw nothing. In the renderer test the order of calls matters, because
 * asking for an own material changes what that renderer uses from then on.
 */
#include "engine/render/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(Material, NamedParametersRoundTrip) {
    Material m("Lit");
    m.SetFloat("_Amount", 0.25f);
    m.SetInt("_Mode", 3);
    m.SetVector("_MapSize", {1, 2, 3, 4});
    m.SetColor("_FogColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    Matrix4x4 mat = Matrix4x4::Translate({1, 2, 3});
    m.SetMatrix("_FrustumCornersWS", mat);
    auto tex = std::make_shared<Texture>(4, 4, TextureFormat::Alpha8);
    m.SetTexture("_FogTex", tex);

    EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.25f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetVector("_MapSize"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetColor("_FogColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetMatrix("_FrustumCornersWS").m, mat.m);
    // Compares the pointers, so the material has to hand back the same texture object and not an
    // equal one.
    EXPECT_EQ(m.GetTexture("_FogTex"), tex);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // Setting again replaces; a copy is independent.
    Material copy(m);
    // The original changes after the copy was made; storage shared between them would show 1 in
    // the copy.
    m.SetFloat("_Amount", 1);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Amount"), 0.25f);
    // The tint names start white, so an untouched material is not black.
    EXPECT_EQ(Material("Lit").color(), Color::white());
}

TEST(Material, KeywordsSwitchOnAndOff) {
    Material m("Lit");
    m.EnableKeyword("MODE3D");
    m.EnableKeyword("CAMERA_PERSPECTIVE");
    m.EnableKeyword("MODE3D");
    // The comparison depends on order: MODE3D was enabled first and twice, yet it appears once and
    // after CAMERA_PERSPECTIVE, so the list is sorted and free of duplicates.
    EXPECT_EQ(m.keywords(), (std::vector<std::string>{"CAMERA_PERSPECTIVE", "MODE3D"}));
    m.DisableKeyword("MODE3D");
    m.EnableKeyword("MODE2D");
    EXPECT_TRUE(m.IsKeywordEnabled("MODE2D"));
    EXPECT_FALSE(m.IsKeywordEnabled("MODE3D"));
}

TEST(Material, RenderStateComesFromTheShader) {
    Material sprite("Sprite"), lit("Lit");
    EXPECT_EQ(sprite.blend, BlendMode::Alpha);
    EXPECT_FALSE(sprite.zWrite);
    EXPECT_TRUE(sprite.transparent());
    EXPECT_EQ(lit.blend, BlendMode::Opaque);
    EXPECT_FALSE(lit.transparent());
}

TEST(Renderer, TintedRenderersShareAMaterialUntilOneAsksForItsOwn) {
    World world;
    auto make = [&](Color c) -> MeshRenderer& {
        GameObject& go = world.CreateObject("r");
        go.AddComponent<MeshFilter>();
        auto& r = go.AddComponent<MeshRenderer>();
        // The tint is stored in the renderer, which lets a red and a blue one use the same
        // material.
        r.color = c;
        return r;
    };
    MeshRenderer& a = make(Color::red());
    MeshRenderer& b = make(Color::blue());
    EXPECT_EQ(&a.sharedMaterial(), &b.sharedMaterial());
    Material& own = a.material();
    EXPECT_NE(&own, &b.sharedMaterial());
    own.SetColor(Color::green());
    // White shows that neither b's blue tint nor the green given to a's own material reached the
    // shared one.
    EXPECT_EQ(b.sharedMaterial().color(), Color::white());
    // A second call returns the material made by the first, not another copy, so own stays the one
    // in use.
    EXPECT_EQ(&a.material(), &own);
    // A shader change picks that shader's shared material.
    b.shader = "Unlit";
    EXPECT_EQ(&b.sharedMaterial(), Material::Default("Unlit").get());
}

} // namespace
} // namespace furrow::testing
