#pragma once
#include "engine/core/Field.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace furrow {

class Component;

// An operation of a component callable by name from scene data (a button's
// click) or the headless runner. Arguments come as a JSON array.
struct Operation {
    std::string name;
    int arity = 0;
    std::function<Json(Component&, const Json& args, ReadContext& ctx)> invoke;
};

// What the engine knows of a component class: how to make one, its fields,
// its operations and which frame hooks it overrides.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    void (*visitFields)(Component&, FieldVisitor&) = nullptr;
    // What is wrong with a component read from data (empty when nothing).
    std::string (*check)(const Component&) = nullptr;
    bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false;
    std::vector<Operation> operations;
    bool registered = false;

    const Operation* FindOperation(std::string_view op) const;

    // How a component of this type converts to another class (see
    // ComponentCast): one slot per target class, learnt on first use, so
    // that lookups by type cost an index instead of a dynamic_cast.
    static constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN, kCastNone = PTRDIFF_MIN + 1;
    mutable std::vector<std::ptrdiff_t> castOffsets;
};

// Component types by name, for scene files. Registering twice is harmless.
class ComponentRegistry {
public:
    template <class T> static const ComponentType& Register(const std::string& name);
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();

private:
    static void Add(ComponentType& type, const std::string& name);
};

} // namespace furrow
