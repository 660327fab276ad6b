#pragma once
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace furrow {

// A call wired in scene data: a component operation on a target object with
// fixed arguments, e.g. a button's click bound to GameManager.Play.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    Json args = Json::array();

    template <class V> void Fields(V& v) {
        v("target", target);
        v("component", component);
        v("operation", operation);
        v("args", args);
    }
    // Logs and skips a call whose target, component or operation is missing.
    void Invoke() const;
};

// Calls a named operation on a component; throws FieldError on bad names or
// arguments. Paths in arguments resolve in the current world.
Json InvokeOperation(Component& component, const std::string& operation, const Json& args);

void InvokeAll(const std::vector<PersistentCall>& calls);

template <> struct FieldTraits<Json> {
    static void Read(Json& v, const Json& j, ReadContext&) { v = j; }
    static Json Write(const Json& v, WriteContext&) { return v; }
    static void Copy(Json& d, const Json& s, const Remap&) { d = s; }
};

} // namespace furrow
