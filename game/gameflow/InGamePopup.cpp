/*
 * Show places the popup, stores its colour and lifetime and starts the Float routine, which turns,
 * moves and fades the text once a frame. When the lifetime is over, Float hands the object to the
 * pool, or just switches it off when the scene has no pool.
 */
#include "game/gameflow/InGamePopup.h"

#include "engine/core/Time.h"
#include "engine/data/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/traffic/MonoPull.h"

#include <algorithm>

namespace furrow {

template ComponentType& ComponentTypeOf<InGamePopup>();

void InGamePopup::Show(Vector3 point, Color col, const std::string& val, float ttl) {
    gameObject().SetActive(true);
    transform().SetPosition(point);
    if (text) {
        text->color = col;
        text->text = val;
    } else {
        Log::Warning("InGamePopup: " + name() + " has no text mesh for \"" + val + "\"");
    }
    color = col;
    // Exactly 0 selects TTL. A negative value is kept, and Float then skips its loop and gives the
    // popup back.
    special_ttl = ttl == 0 ? TTL : ttl;
    // One lifetime per text: showing it again starts it over.
    StopRoutine(floating_);
    floating_ = StartRoutine(Float());
    if (text) text->sortingOrder = kSortingOrder;
}

// With a lifetime of 1.5 and a fade_time of 1 the text is opaque up to t = 0.5, half faded at 1
// and gone at 1.5. A lifetime of 0.5 would start half faded. The test on fade_time avoids a
// division by zero.
float InGamePopup::Opacity(float t) const {
    if (t < special_ttl - fade_time) return 1;
    return fade_time > 0 ? std::max((special_ttl - t) / fade_time, 0.0f) : 0.0f;
}

void InGamePopup::FaceCamera() {
    Camera* camera = Camera::main();
    if (!camera) return;
    // Upright, its front (read along +Z) towards the viewer.
    transform().LookAt(camera->transform());
    // LookAt aims +Z at the camera, which would show the text from behind, hence the half turn.
    // Zero pitch and roll keep it upright when the camera looks down on it.
    transform().SetEulerAngles({0, transform().eulerAngles().y + 180, 0});
}

Routine InGamePopup::Float() {
    float t = 0;
    Color c = color;
    if (t < special_ttl) {
        co_await NextFrame{};
        for (;;) {
            FaceCamera();
            const float dt = Time::deltaTime();
            t += dt;
            transform().Translate(Vector3::up() * (speed * dt), Space::Self);
            c.a = Opacity(t);
            if (text) text->color = c;
            // Tested after the colour is set, so the last step leaves the text at opacity 0.
            if (t >= special_ttl) break;
            co_await NextFrame{};
        }
    }
    if (MonoPull* pool = MonoPull::Instance())
        pool->Return(&gameObject(), kPoolKey);
    else
        gameObject().SetActive(false);
}

} // namespace furrow
