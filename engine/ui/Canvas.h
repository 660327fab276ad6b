#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace furrow {

// The root of a UI hierarchy, covering the whole screen. Layout is done in
// canvas units: the reference resolution is scaled to the screen, matching
// its width (match 0), its height (1) or a blend, so a 1280x720 layout fits
// a phone and a desktop window alike. Canvas space has its origin at the
// bottom-left of the screen, y up. Higher sorting orders draw on top.
//
// A canvas under another canvas is laid out as a plain element of the outer one.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    template <class V> void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    Vector2 size() const;
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 point) const { return point * scaleFactor(); }
    // True when no canvas is above this one in the hierarchy.
    bool isRootCanvas() const;

    // The drawable size in pixels: set by the UI overlay from the window,
    // 1280x720 in headless runs unless set.
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 pixels);
    // Back to the headless 1280x720.
    static void ResetClassState();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace furrow
