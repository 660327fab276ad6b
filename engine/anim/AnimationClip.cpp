/*
 * Reads keyframed clips from JSON and evaluates them at a given time. FromJson fills the fields
 * and then checks them, and playback relies on what that check guarantees: a length above zero
 * and, in each curve, at least one key with strictly rising times. A player first maps its play
 * time to clip time with ClipTime, then passes that to each curve's Evaluate.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace furrow {

namespace {
void Check(const AnimationClip& clip) {
    // Written as a negation so that NaN is refused too.
    if (!(clip.length > 0)) throw FieldError("length: must be above 0");
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const TransformCurve& c = clip.curves[i];
        const std::string at = "curves: [" + std::to_string(i) + "]: ";
        try {
            // Called only for its throw on an unknown property name.
            c.Property();
        } catch (const FieldError& e) {
            throw FieldError(at + e.what());
        }
        if (c.keys.empty()) throw FieldError(at + "keys: at least one key");
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            float t = c.keys[k].time;
            if (t < 0 || t > clip.length)
                throw FieldError(at + "keys: [" + std::to_string(k) + "]: time outside 0..length");
            // Equal times are refused as well, since Evaluate divides by the gap between
            // neighbouring keys.
            if (k > 0 && t <= c.keys[k - 1].time)
                throw FieldError(at + "keys: [" + std::to_string(k) + "]: times must rise");
        }
    }
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        const ClipEvent& e = clip.events[i];
        if (e.time < 0 || e.time > clip.length)
            throw FieldError("events: [" + std::to_string(i) + "]: time outside 0..length");
        if (e.function.empty()) throw FieldError("events: [" + std::to_string(i) + "]: no function");
    }
}
} // namespace

ClipProperty TransformCurve::Property() const {
    if (property == "position") return ClipProperty::Position;
    if (property == "rotation") return ClipProperty::Rotation;
    if (property == "scale") return ClipProperty::Scale;
    throw FieldError("property: \"" + property + "\" is not position, rotation or scale");
}

Vector3 TransformCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t k = 1; k < keys.size(); ++k) {
        // Stops at the first key at or after time. With keys 0 at 0 s and -40 at 1 s, time 0.25
        // gives a quarter of the way, -10.
        if (time > keys[k].time) continue;
        const Keyframe& a = keys[k - 1];
        const Keyframe& b = keys[k];
        return Vector3::Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
    return keys.back().value;
}

AnimationClip AnimationClip::FromJson(const Json& doc, std::string name) {
    AnimationClip clip;
    NoReferences ctx("a clip");
    FieldTraits<AnimationClip>::Read(clip, doc, ctx);
    Check(clip);
    // The name comes from the caller, as it is not one of the fields read from the document.
    clip.name = std::move(name);
    return clip;
}

float AnimationClip::ClipTime(float time) const {
    if (time <= 0) return 0;
    if (!loop) return time < length ? time : length;
    // With length 2, 5 s of play gives 1, and exactly 2 s gives 0, so a loop shows its first key
    // there and not its last.
    return std::fmod(time, length);
}

} // namespace furrow
