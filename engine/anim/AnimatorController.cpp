/*
 * Turns a JSON document into a controller ready to run, or throws a FieldError that points at the
 * bad entry. FromJson reads the raw fields, checks the parameters, then passes each layer to
 * CheckLayer, which fetches clips and replaces names with indices. Parameters come first because
 * conditions are resolved against that list. The indices are positions in the vectors, so
 * reordering or erasing entries afterwards would make them point at the wrong ones.
 */
#include "engine/anim/AnimatorController.h"

namespace furrow {

namespace {
std::string Entry(const char* list, std::size_t i) {
    return std::string(list) + ": [" + std::to_string(i) + "]: ";
}

// Writes its results into the layer as it goes, so a throw leaves it half resolved; FromJson works
// on a local controller that is then dropped.
void CheckLayer(AnimatorController& c, AnimatorLayer& layer, const AnimatorController::ClipSource& clips) {
    if (layer.states.empty()) throw FieldError("states: at least one state");
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        AnimatorState& s = layer.states[i];
        if (s.name.empty() || s.name == "Any")
            throw FieldError(Entry("states", i) + "name: empty or \"Any\"");
        // FindState returns the first match, so a repeated name finds a smaller index: with Down,
        // Up, Down, entry 2 finds 0 and is refused.
        if (layer.FindState(s.name) != static_cast<int>(i))
            throw FieldError(Entry("states", i) + "name: \"" + s.name + "\" twice");
        try {
            s.motion = clips(s.clip);
        } catch (const FieldError& e) {
            // Rethrown with the state's place in front, so the clip source need not know which
            // state asked.
            throw FieldError(Entry("states", i) + "clip: " + e.what());
        }
    }
    // Without a named default the layer starts in its first state.
    layer.defaultIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
    if (layer.defaultIndex < 0) throw FieldError("defaultState: no state \"" + layer.defaultState + "\"");
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        AnimatorTransition& t = layer.transitions[i];
        const std::string at = Entry("transitions", i);
        // -1 stands both for Any and for a failed lookup, so the check below also compares the
        // name. No state can be called "Any", which keeps the two apart.
        t.fromIndex = t.from == "Any" ? -1 : layer.FindState(t.from);
        if (t.from != "Any" && t.fromIndex < 0) throw FieldError(at + "from: no state \"" + t.from + "\"");
        t.toIndex = layer.FindState(t.to);
        if (t.toIndex < 0) throw FieldError(at + "to: no state \"" + t.to + "\"");
        if (t.duration < 0) throw FieldError(at + "duration: below 0");
        // Such a transition would have nothing to wait for.
        if (t.conditions.empty() && t.exitTime < 0)
            throw FieldError(at + "neither conditions nor an exit time");
        for (std::size_t k = 0; k < t.conditions.size(); ++k) {
            TransitionCondition& cond = t.conditions[k];
            cond.index = c.FindParameter(cond.parameter);
            if (cond.index < 0)
                throw FieldError(at + Entry("conditions", k) + "no parameter \"" + cond.parameter + "\"");
        }
    }
}
} // namespace

int AnimatorLayer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

AnimatorController AnimatorController::FromJson(const Json& doc, std::string name,
                                                const ClipSource& clipSource) {
    AnimatorController c;
    NoReferences ctx("a controller");
    FieldTraits<AnimatorController>::Read(c, doc, ctx);
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        const AnimatorParameter& p = c.parameters[i];
        if (p.type != "bool" && p.type != "trigger")
            throw FieldError(Entry("parameters", i) + "type: \"" + p.type + "\" is not bool or trigger");
        if (p.name.empty() || c.FindParameter(p.name) != static_cast<int>(i))
            throw FieldError(Entry("parameters", i) + "name: empty or twice");
    }
    if (c.layers.empty()) throw FieldError("layers: at least one layer");
    for (std::size_t i = 0; i < c.layers.size(); ++i) {
        try {
            CheckLayer(c, c.layers[i], clipSource);
        } catch (const FieldError& e) {
            // Each level adds its own prefix, giving for example "layers: [0]: states: [1]: clip:
            // ..." for a bad clip.
            throw FieldError(Entry("layers", i) + e.what());
        }
    }
    c.name = std::move(name);
    return c;
}

} // namespace furrow
