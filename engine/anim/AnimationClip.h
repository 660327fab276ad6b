#pragma once
#include "engine/core/Field.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace furrow {

enum class ClipProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;
    Vector3 value;

    template <class V> void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

// One local channel of one transform below the animated object. Rotations
// are keyed as Euler angles in degrees and interpolated per angle, so a
// wheel can turn 0 to 360 between two keys.
struct TransformCurve {
    std::string path;                  // from the animated object; empty for the object itself
    std::string property = "position"; // "position", "rotation" or "scale"
    std::vector<Keyframe> keys;        // by rising time

    template <class V> void Fields(V& v) {
        v("path", path);
        v("property", property);
        v("keys", keys);
    }
    ClipProperty Property() const;
    // Linear between keys, held before the first and after the last.
    Vector3 Evaluate(float time) const;
};

// A call made when playback passes its time: a component operation without
// arguments on the animated object, whichever component has it.
struct ClipEvent {
    float time = 0;
    std::string function;

    template <class V> void Fields(V& v) {
        v("time", time);
        v("function", function);
    }
};

// Keyframed transform motion, authored as a data file.
//
//   { "length": 1, "loop": false,
//     "curves": [ { "path": "Arms", "property": "rotation",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [-40, 0, 0] } ] } ],
//     "events": [ { "time": 1, "function": "EnableButton" } ] }
class AnimationClip {
public:
    std::string name;
    float length = 1; // seconds, above zero
    bool loop = false;
    std::vector<TransformCurve> curves;
    std::vector<ClipEvent> events;

    template <class V> void Fields(V& v) {
        v("length", length);
        v("loop", loop);
        v("curves", curves);
        v("events", events);
    }

    // Throws FieldError naming the bad entry.
    static AnimationClip FromJson(const Json& doc, std::string name);
    // The clip time reached after time seconds of play.
    float ClipTime(float time) const;
};

} // namespace furrow
