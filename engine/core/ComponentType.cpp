/*
 * Holds the table of component types by name, and supplies the readable class names and cast slot
 * numbers that the component templates ask for. Unknown names give null, and listing follows name
 * order, not order of registration.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

#include <cxxabi.h>
#include <map>

namespace furrow {

namespace {
// Built on first call, so a registration during static initialisation finds it ready. The
// transparent comparison allows lookup by string_view without making a string.
std::map<std::string, ComponentType*, std::less<>>& Types() {
    static std::map<std::string, ComponentType*, std::less<>> types;
    return types;
}
} // namespace

const Operation* ComponentType::FindOperation(std::string_view op) const {
    for (auto& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

void ComponentRegistry::Add(ComponentType& type, const std::string& name) {
    type.name = name;
    type.registered = true;
    // A later type under the same name takes its place.
    Types()[name] = &type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& [n, t] : Types())
        out.push_back(t);
    return out;
}

namespace detail {
std::string DemangledName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    std::free(d);
    // Keeps what follows the last "::", so furrow::Door becomes Door.
    if (auto p = out.rfind("::"); p != std::string::npos) out = out.substr(p + 2);
    return out;
}
Json NoPaths::PathOf(const GameObject*) { return nullptr; }
int NextCastSlot() {
    static int next = 0;
    return next++;
}
} // namespace detail

} // namespace furrow
