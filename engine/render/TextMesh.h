#pragma once
#include "engine/core/EnumBounds.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

#include <memory>
#include <string>

namespace furrow {

class Mesh;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
constexpr EnumBounds<TextAlignment> FieldEnumBounds(TextAlignment) {
    return {TextAlignment::Left, TextAlignment::Right};
}

// Text in the world, in the object's XY plane, read by a camera looking
// along +Z. A line is characterSize x fontSize / 10 world units high.
// "\n" breaks lines; unknown characters are skipped.
class TextMesh : public Renderer {
public:
    TextMesh() {
        shader = "Sprite";
        castShadows = false;
    }
    std::string text;
    float characterSize = 1;
    int fontSize = 10;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;

    template <class V> void Fields(V& v) {
        RendererFields(v);
        v("text", text);
        v("characterSize", characterSize);
        v("fontSize", fontSize);
        v("lineSpacing", lineSpacing);
        v("anchor", anchor);
        v("alignment", alignment);
    }

    // The text laid out in local units, rebuilt when the text or layout changes.
    Mesh& textMesh();
    void Collect(const Camera& camera, DrawList& out) override;

protected:
    const char* defaultShader() const override { return "Sprite"; }

private:
    void Rebuild();
    std::shared_ptr<Mesh> mesh_;
    std::string builtText_;
    float builtSize_ = -1, builtSpacing_ = -1;
    int builtFontSize_ = -1;
    TextAnchor builtAnchor_ = TextAnchor::MiddleCenter;
    TextAlignment builtAlignment_ = TextAlignment::Center;
};

} // namespace furrow
