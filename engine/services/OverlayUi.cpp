/*
 * Builds overlay screens from UI objects in code. Screen makes the inactive root; Panel and Label
 * each go through Element for a child laid out by anchors, and PushButton combines the two into a
 * face with a caption on it. The caller switches the root on once its content is in place.
 */
#include "engine/services/OverlayUi.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace furrow {

namespace {
GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject& go = parent.world().CreateObject(name, &parent.transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // With no extra size the element spans exactly its anchors: 0.3 to 0.7 of a parent 1280 units
    // wide is 512 units.
    rect.sizeDelta = {0, 0};
    return go;
}
} // namespace

GameObject& OverlayUi::Screen(World& world, const std::string& name) {
    GameObject& go = world.CreateObjectIn(world.persistentScene(), name);
    go.SetActive(false);
    go.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    return go;
}

Image& OverlayUi::Panel(GameObject& parent, const std::string& name, Color color, Vector2 anchorMin,
                        Vector2 anchorMax) {
    auto& image = Element(parent, name, anchorMin, anchorMax).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& OverlayUi::Label(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                       Vector2 anchorMin, Vector2 anchorMax) {
    auto& label = Element(parent, name, anchorMin, anchorMax).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::white();
    // Lets a press on the text reach the graphic behind it, such as a button's face.
    label.raycastTarget = false;
    return label;
}

Button& OverlayUi::PushButton(GameObject& parent, const std::string& name, const std::string& label,
                              Vector2 anchorMin, Vector2 anchorMax) {
    Image& face = Panel(parent, name, Color{0.9f, 0.9f, 0.9f, 1}, anchorMin, anchorMax);
    auto& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    // Anchors 0 to 1 stretch the caption over the whole face; Label's white is then replaced with
    // a dark colour that reads on light grey.
    Text& text = Label(face.gameObject(), "Label", label, 28, {0, 0}, {1, 1});
    text.color = Color{0.1f, 0.1f, 0.1f, 1};
    return button;
}

} // namespace furrow
