/*
 * Plays an animator controller on a game object's transforms. Bind turns the controller into
 * runtime tables: parameter values, one binding for each animated channel, and the running state
 * of each layer. Each frame Evaluate takes the layers in order: it may start a transition,
 * advances the state's time, fires the events passed, samples the curves and writes the poses. A
 * later layer overwrites an earlier one on a channel they share. The public calls that use
 * parameters or states bind first, so they work before Start.
 */
#include "engine/anim/Animator.h"

#include "engine/core/PersistentCall.h"
#include "engine/core/Time.h"
#include "engine/data/Log.h"

#include <cmath>

namespace furrow {

namespace {
// Far more loops of an event than one frame can hold: a wrong length, not play.
constexpr int kMaxEventRepeats = 64;
} // namespace

// Gives the parameter's index, or -1 with a warning when it is missing or of the other kind, so
// SetBool on a trigger changes nothing.
int Animator::Parameter(const std::string& name, bool trigger) const {
    const AnimatorController* c = ctl();
    int i = c ? c->FindParameter(name) : -1;
    if (i < 0 || c->parameters[static_cast<std::size_t>(i)].trigger() != trigger) {
        Log::Warning("Animator of " + gameObject().name() + " has no " + (trigger ? "trigger" : "bool") +
                     " \"" + name + "\"");
        return -1;
    }
    return i;
}

bool Animator::HasParameter(const std::string& parameter) const {
    return ctl() && ctl()->FindParameter(parameter) >= 0;
}

bool Animator::GetBool(const std::string& parameter) const {
    // Binding is put off until first use, so even a const read may have to build the tables to see
    // the default values.
    const_cast<Animator*>(this)->Bind();
    int i = Parameter(parameter, false);
    return i >= 0 && values_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(const std::string& parameter, bool value) {
    Bind();
    if (int i = Parameter(parameter, false); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

void Animator::SetTrigger(const std::string& parameter) {
    Bind();
    // Stays set until a transition that tests it is taken, ResetTrigger clears it or another
    // controller is bound.
    if (int i = Parameter(parameter, true); i >= 0) values_[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(const std::string& parameter) {
    Bind();
    if (int i = Parameter(parameter, true); i >= 0) values_[static_cast<std::size_t>(i)] = false;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> made) {
    // The name is copied before the pointer is moved from. Setting the controller already bound
    // keeps its states and parameter values, because Bind then returns at once.
    controller.name = made ? made->name : std::string();
    controller.controller = std::move(made);
    Bind();
}

void Animator::Play(const std::string& state, int layer) {
    Bind();
    const AnimatorController* c = ctl();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return;
    int s = c->layers[static_cast<std::size_t>(layer)].FindState(state);
    if (s < 0) {
        Log::Warning("Animator of " + gameObject().name() + " has no state \"" + state + "\"");
        return;
    }
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // Enter with no duration leaves this flag alone, so a blend still running would otherwise go
    // on mixing in the old state.
    run.blending = false;
    Enter(layer, s, 0);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->Bind();
    const AnimatorController* c = ctl();
    if (!c || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& s =
        c->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.current.state)];
    const float length = s.motion->length;
    // A state with speed 0 is reported as if at speed 1, which avoids dividing by zero. A 2 s clip
    // at speed 2 reports length 1; at 3 s of clip time its normalized time is 1.5, as laps are not
    // wrapped.
    const float speed = std::abs(s.speed) > 0 ? std::abs(s.speed) : 1;
    return {s.name, length / speed, run.current.time / length};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<std::size_t>(layer)].blending;
}

void Animator::Bind() {
    const AnimatorController* c = ctl();
    // Compares the pointer only, so this is cheap enough to call everywhere. A different
    // controller drops the parameter values and restarts each layer in its default state.
    if (c == bound_) return;
    bound_ = c;
    values_.clear();
    bindings_.clear();
    curveBindings_.clear();
    layers_.clear();
    if (!c) return;
    for (const AnimatorParameter& p : c->parameters)
        values_.push_back(!p.trigger() && p.value);
    for (const AnimatorLayer& layer : c->layers) {
        auto& states = curveBindings_.emplace_back();
        for (const AnimatorState& s : layer.states) {
            auto& curves = states.emplace_back();
            // One entry for each curve, -1 included, because Sample uses the same index for the
            // curve and its binding.
            for (const TransformCurve& curve : s.motion->curves)
                curves.push_back(BindingOf(curve.path, curve.Property()));
        }
        LayerRun run;
        run.current.state = layer.defaultIndex;
        layers_.push_back(run);
    }
    // Sized after the last binding is known, since the scratch poses are indexed by binding across
    // all layers.
    scratchA_.resize(bindings_.size());
    scratchB_.resize(bindings_.size());
}

int Animator::BindingOf(const std::string& path, ClipProperty property) {
    Transform* target = path.empty() ? &transform() : transform().Find(path);
    if (!target) {
        Log::Warning("Animator of " + gameObject().name() + ": no \"" + path + "\" to animate");
        return -1;
    }
    // States and layers that animate the same channel share one binding, which is what lets two
    // states be blended on it.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].target == target && bindings_[i].property == property) return static_cast<int>(i);
    // The rest pose is whatever the transform holds at bind time. Binding a second controller
    // after the first has moved things takes the moved pose as rest.
    Binding b{target, property, {}, target->localRotation()};
    if (property == ClipProperty::Position) b.rest = target->localPosition();
    if (property == ClipProperty::Scale) b.rest = target->localScale();
    bindings_.push_back(b);
    return static_cast<int>(bindings_.size()) - 1;
}

void Animator::Enter(int layer, int state, float duration) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (duration > 0) {
        // Must be copied before current is overwritten below; the old state keeps playing from its
        // own time while it fades out.
        run.from = run.current;
        run.blending = true;
        run.blend = 0;
        run.blendDuration = duration;
    }
    run.current = {state, 0};
    // Events keyed at the very start fire on the first step in the state.
    const AnimationClip& clip =
        *ctl()->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].motion;
    FireEvents(clip, -1, 0);
}

// Takes the first transition in list order whose conditions hold, and at most one a call. Order in
// the controller therefore decides between two that are both ready.
void Animator::TakeTransition(int layer) {
    const AnimatorLayer& def = ctl()->layers[static_cast<std::size_t>(layer)];
    const Playing& cur = layers_[static_cast<std::size_t>(layer)].current;
    const float normalized = GetCurrentAnimatorStateInfo(layer).normalizedTime;
    for (const AnimatorTransition& t : def.transitions) {
        if (t.fromIndex >= 0 && t.fromIndex != cur.state) continue;
        // A negative exit time means no waiting. With 0.9 on a 2 s clip the transition opens at
        // 1.8 s and stays open on later laps, since normalized time keeps growing.
        if (t.exitTime >= 0 && normalized < t.exitTime) continue;
        bool holds = true, triggered = false;
        for (const TransitionCondition& cond : t.conditions) {
            const bool value = values_[static_cast<std::size_t>(cond.index)];
            if (ctl()->parameters[static_cast<std::size_t>(cond.index)].trigger()) {
                holds = holds && value;
                triggered = true;
            } else {
                holds = holds && value == cond.value;
            }
        }
        // From any state, a state goes into itself again only when triggered.
        if (!holds || (t.fromIndex < 0 && t.toIndex == cur.state && !triggered)) continue;
        // Only the taken transition uses up its triggers. They are cleared before Enter, so a
        // trigger set by an event that Enter fires is kept.
        for (const TransitionCondition& cond : t.conditions)
            if (ctl()->parameters[static_cast<std::size_t>(cond.index)].trigger())
                values_[static_cast<std::size_t>(cond.index)] = false;
        Enter(layer, t.toIndex, t.duration);
        return;
    }
}

// Fires events after from and up to and including to, so one lying exactly on the border of two
// steps fires once, in the earlier step.
void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    for (const ClipEvent& e : clip.events) {
        if (!clip.loop) {
            if (from < e.time && e.time <= to) Send(e, clip);
            continue;
        }
        // A looping clip passes its event once a lap.
        float at = from < 0 ? e.time : e.time + std::floor((from - e.time) / clip.length + 1) * clip.length;
        // The first value of at is the event's next time strictly after from. With length 2, an
        // event at 0.5 and a step from 1.9 to 2.6, the floor gives 1 and at is 2.5, so it fires
        // once.
        for (int laps = 0; at <= to && laps < kMaxEventRepeats; at += clip.length, ++laps)
            Send(e, clip);
    }
}

void Animator::Send(const ClipEvent& e, const AnimationClip& clip) {
    bool received = false;
    for (const auto& c : gameObject().components()) {
        const Operation* op = c->type().FindOperation(e.function);
        // Operations that take arguments are passed over, and each component with a matching one
        // gets the call.
        if (!op || op->arity != 0) continue;
        received = true;
        try {
            // A FieldError is logged here, so the remaining components still get the event and the
            // frame goes on.
            InvokeOperation(*c, e.function, Json::array());
        } catch (const FieldError& err) {
            Log::Error("animation event " + e.function + " on " + gameObject().name() + ": " + err.what());
        }
    }
    if (!received)
        Log::Warning("animation event " + e.function + " of " + clip.name + " has no receiver on " +
                     gameObject().name());
}

// Fills out and set by binding index and touches no transform. Entries whose set flag stays 0 may
// hold poses from an earlier call and must not be read.
void Animator::Sample(int layer, const Playing& p, std::vector<Pose>& out, std::vector<char>& set) const {
    const AnimatorState& s =
        ctl()->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    const float t = s.motion->ClipTime(p.time);
    const auto& binds = curveBindings_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(p.state)];
    for (std::size_t i = 0; i < binds.size(); ++i) {
        if (binds[i] < 0) continue;
        const auto b = static_cast<std::size_t>(binds[i]);
        const Vector3 v = s.motion->curves[i].Evaluate(t);
        // Angles are interpolated first and turned into a quaternion after, so a key pair from 0
        // to 360 makes a full turn.
        out[b] =
            bindings_[b].property == ClipProperty::Rotation ? Pose{{}, Quaternion::Euler(v)} : Pose{v, {}};
        set[b] = 1;
    }
}

Animator::Pose Animator::Rest(const Binding& b) const {
    return b.property == ClipProperty::Rotation ? Pose{{}, b.restRotation} : Pose{b.rest, {}};
}

void Animator::Write(const Binding& b, const Pose& pose) {
    // Unchanged poses are left alone: a moved child collider costs the physics a rebuild.
    Transform& t = *b.target;
    switch (b.property) {
    case ClipProperty::Position:
        if (t.localPosition() != pose.value) t.SetLocalPosition(pose.value);
        break;
    case ClipProperty::Rotation:
        if (t.localRotation() != pose.rotation) t.SetLocalRotation(pose.rotation);
        break;
    case ClipProperty::Scale:
        if (t.localScale() != pose.value) t.SetLocalScale(pose.value);
        break;
    }
}

void Animator::Evaluate(float dt) {
    Bind();
    const AnimatorController* c = ctl();
    if (!c) return;
    const float step = dt * speed;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        LayerRun& run = layers_[static_cast<std::size_t>(l)];
        const AnimatorLayer& def = c->layers[static_cast<std::size_t>(l)];
        // No transition is looked for during a blend, so only two states are ever mixed in a
        // layer. Triggers set meanwhile wait for the blend to end.
        if (!run.blending) TakeTransition(l);
        const AnimatorState& s = def.states[static_cast<std::size_t>(run.current.state)];
        const float from = run.current.time;
        run.current.time += step * s.speed;
        // An event's receiver may call Play; the sampling below reads the current state again and
        // so shows the new one.
        if (step > 0) FireEvents(*s.motion, from, run.current.time);
        setA_.assign(bindings_.size(), 0);
        setB_.assign(bindings_.size(), 0);
        Sample(l, run.current, scratchB_, setB_);
        float w = 1;
        if (run.blending) {
            run.from.time += step * def.states[static_cast<std::size_t>(run.from.state)].speed;
            run.blend += step;
            // With a blend of 0.2 s, 0.05 s in gives weight 0.25 for the new state. The animator's
            // speed scales the blend too, but the states' own speeds do not.
            w = std::min(run.blend / run.blendDuration, 1.0f);
            if (w >= 1)
                run.blending = false;
            else
                Sample(l, run.from, scratchA_, setA_);
        }
        for (std::size_t b = 0; b < bindings_.size(); ++b) {
            if (!setA_[b] && !setB_[b]) continue;
            const Binding& bind = bindings_[b];
            // A channel that only one of the two states animates is blended with its rest pose in
            // place of the other.
            const Pose to = setB_[b] ? scratchB_[b] : Rest(bind);
            if (w >= 1) {
                Write(bind, to);
                continue;
            }
            const Pose a = setA_[b] ? scratchA_[b] : Rest(bind);
            Write(bind, {Vector3::Lerp(a.value, to.value, w), Quaternion::Slerp(a.rotation, to.rotation, w)});
        }
    }
}

void Animator::Start() {
    Bind();
    // A step of zero puts the starting pose in place before the first Update without advancing
    // time.
    Evaluate(0);
}

void Animator::Update() { Evaluate(Time::deltaTime()); }

} // namespace furrow
