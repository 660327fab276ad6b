/*
 * Runs calls that are stored as data by finding the target's component and its operation by name
 * at the moment of the call. PersistentCall::Invoke logs what it cannot find and goes on, while
 * InvokeOperation reports the same kind of problem by throwing FieldError.
 */
#include "engine/core/PersistentCall.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"

namespace furrow {

namespace {
// Argument paths resolve against the running world at once.
class LiveContext : public ReadContext {
public:
    // Binds before returning, unlike a context that queues, so the arguments an operation reads
    // are complete when it uses them. Failures become FieldError.
    void Resolve(const std::string& path, std::function<std::string(GameObject*)> bind) override {
        GameObject* go = World::Current().FindAny(path);
        if (!go) throw FieldError("no object at path \"" + path + "\"");
        if (std::string err = bind(go); !err.empty()) throw FieldError(err);
    }
};
} // namespace

Json InvokeOperation(Component& component, const std::string& operation, const Json& args) {
    const Operation* op = component.type().FindOperation(operation);
    if (!op) throw FieldError(component.type().name + " has no operation \"" + operation + "\"");
    LiveContext ctx;
    return op->invoke(component, args, ctx);
}

void PersistentCall::Invoke() const {
    GameObject* go = target.get();
    if (!go) {
        Log::Warning("wired call " + component + "." + operation + " has no target");
        return;
    }
    Component* c = go->GetComponent(component);
    if (!c) {
        Log::Warning("wired call: " + go->name() + " has no " + component);
        return;
    }
    // Catching FieldError here lets InvokeAll carry on with the calls after a bad one. Other
    // exceptions pass through.
    try {
        InvokeOperation(*c, operation, args);
    } catch (const FieldError& e) {
        Log::Error("wired call " + component + "." + operation + " on " + go->name() + ": " + e.what());
    }
}

void InvokeAll(const std::vector<PersistentCall>& calls) {
    // A call may change the list it came from (a button rewired by its own click).
    auto copy = calls;
    for (auto& c : copy)
        c.Invoke();
}

} // namespace furrow
