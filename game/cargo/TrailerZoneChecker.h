#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace furrow {

class Field;
class TraktorInstrument;

// The hitching zone at an implement's coupling: tells the fields controller
// while the tractor's front is in it, and marks the implement as one to
// hitch whenever nothing is hitched and the mission wants it.
class TrailerZoneChecker : public Component {
public:
    static constexpr const char* VEHICLE_NAME = "HeadTracktor";
    static constexpr const char* kHighlightName = "HighlightTrailer";
    static constexpr int kHighlightedLevels = 8; // mission levels below this show highlights

    Ref<GameObject> trailerSprite;

    template <class V> void Fields(V& v) { v("trailerSprite", trailerSprite); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // The tractor's front, known by its name when it comes in: the name is
    // not compared again every frame it stays.
    Ref<Collider> head_;
    void Hide();
    void Show();
    void SetMarked(bool marked);
    // Only the tractor's front counts as near.
    void TellNear(bool near);
    Routine RefreshAfterStart();

    Ref<SpriteRenderer> _sr;
    Ref<TraktorInstrument> _instrument;
    std::vector<Ref<Field>> _fieldsRef;
    Ref<GameObject> _highlightObj;
};

} // namespace furrow
