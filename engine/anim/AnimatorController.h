#pragma once
#include "engine/anim/AnimationClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

// A parameter the game sets: a bool stays as set, a trigger stays set until
// a transition uses it.
struct AnimatorParameter {
    std::string name;
    std::string type = "bool"; // "bool" or "trigger"
    bool value = false;        // a bool's value at start

    template <class V> void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("value", value);
    }
    bool trigger() const { return type == "trigger"; }
};

// A bool equal to value, or a trigger that is set.
struct TransitionCondition {
    std::string parameter;
    bool value = true;
    int index = -1; // into the controller's parameters, once checked

    template <class V> void Fields(V& v) {
        v("parameter", parameter);
        v("value", value);
    }
};

struct AnimatorTransition {
    std::string from; // a state of the layer, or "Any"
    std::string to;
    std::vector<TransitionCondition> conditions; // all must hold
    float duration = 0;                          // seconds of blending from the old state's pose
    float exitTime = -1;              // when not negative, the old state's normalised time it waits for
    int fromIndex = -1, toIndex = -1; // -1 from Any, once checked

    template <class V> void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("duration", duration);
        v("exitTime", exitTime);
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    std::shared_ptr<const AnimationClip> motion; // the clip, once loaded

    template <class V> void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
    }
};

// One state machine; the layers of a controller run side by side over the
// same parameters, later layers writing over earlier ones.
struct AnimatorLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultIndex = 0;

    template <class V> void Fields(V& v) {
        v("name", name);
        v("defaultState", defaultState);
        v("states", states);
        v("transitions", transitions);
    }
    int FindState(std::string_view state) const;
};

// States, transitions and parameters of an animator, authored as a data
// file that names its clips.
//
//   { "parameters": [ { "name": "up", "type": "bool" } ],
//     "layers": [ { "name": "Base", "defaultState": "Down",
//       "states": [ { "name": "Down", "clip": "JcbDown" }, { "name": "Up", "clip": "JcbUp" } ],
//       "transitions": [ { "from": "Down", "to": "Up", "duration": 0.1,
//                          "conditions": [ { "parameter": "up", "value": true } ] } ] } ] }
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    template <class V> void Fields(V& v) {
        v("parameters", parameters);
        v("layers", layers);
    }

    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;
    // Throws FieldError naming the bad entry; clips come from clipSource,
    // which throws for a missing one.
    static AnimatorController FromJson(const Json& doc, std::string name, const ClipSource& clipSource);
    int FindParameter(std::string_view parameter) const;
};

} // namespace furrow
