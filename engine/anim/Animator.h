#pragma once
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace furrow {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;         // seconds of the state's clip
    float normalizedTime = 0; // played time over length; goes on past 1 once a clip that does not loop ends
    bool IsName(std::string_view state) const { return name == state; }
};

// Plays a controller's clips on the transforms below its object. Each frame
// of game time every layer takes at most one transition whose conditions
// hold, blends from the old state's pose over the transition's duration, and
// writes the local poses its clips key. A state being blended into is
// already the current one.
class Animator : public Component {
public:
    AnimatorControllerRef controller;
    float speed = 1;

    bool GetBool(const std::string& parameter) const;
    void SetBool(const std::string& parameter, bool value);
    void SetTrigger(const std::string& parameter);
    void ResetTrigger(const std::string& parameter);
    bool HasParameter(const std::string& parameter) const;
    // Jumps to a state at its start, without blending.
    void Play(const std::string& state, int layer = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Uses a controller made in code (tests, tools).
    void SetController(std::shared_ptr<const AnimatorController> made);
    // Advances by dt seconds of game time and writes the poses.
    void Evaluate(float dt);

    // For scripts and the inspector: layer 0's state and time.
    std::string currentState() const { return GetCurrentAnimatorStateInfo(0).name; }
    float normalizedTime() const { return GetCurrentAnimatorStateInfo(0).normalizedTime; }

    template <class V> void Fields(V& v) {
        v("controller", controller);
        v("speed", speed);
    }
    template <class O> static void Operations(O& o) {
        o("GetBool", &Animator::GetBool);
        o("SetBool", &Animator::SetBool);
        o("SetTrigger", &Animator::SetTrigger);
        o("currentState", &Animator::currentState);
        o("normalizedTime", &Animator::normalizedTime);
    }

    void Start() override;
    void Update() override;

private:
    struct Binding {
        Transform* target;
        ClipProperty property;
        Vector3 rest; // position, Euler angles or scale before any clip played
        Quaternion restRotation;
    };
    struct Pose {
        Vector3 value; // position or scale
        Quaternion rotation;
    };
    struct Playing {
        int state = 0;
        float time = 0; // seconds in the state
    };
    struct LayerRun {
        Playing current;
        Playing from; // the state blended out of
        float blend = 0, blendDuration = 0;
        bool blending = false;
    };

    const AnimatorController* ctl() const { return controller.controller.get(); }
    int Parameter(const std::string& name, bool trigger) const;
    void Bind();
    int BindingOf(const std::string& path, ClipProperty property);
    void Enter(int layer, int state, float duration);
    void TakeTransition(int layer);
    void FireEvents(const AnimationClip& clip, float from, float to);
    void Send(const ClipEvent& e, const AnimationClip& clip);
    void Sample(int layer, const Playing& p, std::vector<Pose>& out, std::vector<char>& set) const;
    Pose Rest(const Binding& b) const;
    void Write(const Binding& b, const Pose& pose);

    std::vector<bool> values_;
    std::vector<Binding> bindings_;
    std::vector<std::vector<std::vector<int>>> curveBindings_; // [layer][state][curve]
    std::vector<LayerRun> layers_;
    std::vector<Pose> scratchA_, scratchB_;
    std::vector<char> setA_, setB_;
    const AnimatorController* bound_ = nullptr;
};

} // namespace furrow
