/*
 * Defines the base of scene behaviours and the templates that describe each concrete class at run
 * time. ComponentTypeOf builds one record per class, holding its factory, field visitor, data
 * check, hook flags and operations, and Register puts that record under a name. ComponentCast
 * later reads and fills the cast offsets in the same record. Operations called with JSON pass
 * through OpRegistrar, which wraps typed functions so that arguments are checked, converted and
 * the result written back as JSON.
 */
#pragma once
#include "engine/core/ClassState.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Tag.h"
#include "engine/routine/Routine.h"

#include <concepts>
#include <functional>
#include <string>

namespace furrow {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Base of every behaviour on a scene object. Hooks are called by the world
// in a fixed order; see World::Frame.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;
    bool CompareTag(Tag tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Routines end when this component's object is switched off or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId& id);
    void StopAllRoutines();
    // Calls fn after delay game seconds, unless the object is switched off first.
    RoutineId Invoke(std::function<void()> fn, float delay);

    const ComponentType& type() const { return *type_; }
    bool started() const { return started_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // ComponentTypeOf compares the types of this hook and the next two with void (Component::*)().
    // Changing a signature here would make every type look as if it overrode the hook, and an
    // overload of the same name in a derived class would make its address ambiguous.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* go_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Makes isActiveAndEnabled false even while enabled_ is set and the object is active.
    bool destroying_ = false;
    // While this is false, StopAllRoutines does not reach the scheduler.
    bool hasRoutines_ = false;
    bool queuedForStart_ = false;
};

namespace detail {
std::string DemangledName(const std::type_info& t);
int NextCastSlot();
// Each target class T has its own static, so it draws a number once and keeps it for the whole
// run. The number indexes castOffsets in every type record.
template <class T> int CastSlot() {
    static const int slot = NextCastSlot();
    return slot;
}
// The address of an inherited member has the type of the class that declares it, so &T::Update is
// a Component member pointer only if no class below Component overrides it. An override in a base
// between Component and T therefore counts for T too.
template <class T, class F> constexpr bool Overrides(F) { return !std::is_same_v<F, void (Component::*)()>; }

// Converts operation arguments from JSON and results back.
template <class T> std::decay_t<T> OpArg(const Json& args, std::size_t i, ReadContext& ctx) {
    // Decay strips const and references, so a const std::string& parameter is read into a string
    // of its own.
    std::decay_t<T> v{};
    FieldTraits<std::decay_t<T>>::Read(v, args.at(i), ctx);
    return v;
}
// Operation results are written without a scene to name objects in, so a path asked for here
// becomes null.
class NoPaths : public WriteContext {
public:
    Json PathOf(const GameObject*) override;
};
template <class R, class F> Json OpResult(F&& call) {
    // A void call leaves nothing to hand to Write, so it answers with JSON null.
    if constexpr (std::is_void_v<R>) {
        call();
        return nullptr;
    } else {
        NoPaths np;
        return FieldTraits<std::decay_t<R>>::Write(call(), np);
    }
}

template <class T> class OpRegistrar {
public:
    explicit OpRegistrar(std::vector<Operation>& ops) : ops_(ops) {}
    template <class R, class C, class... A> void operator()(const char* name, R (C::*fn)(A...)) {
        // C may be a base of T, because a member pointer names the declaring class. The cast is
        // unchecked: the component passed in must really be a T.
        Add<R, A...>(name, [fn](Component& c, auto&&... a) { return (static_cast<T&>(c).*fn)(a...); });
    }
    template <class R, class C, class... A> void operator()(const char* name, R (C::*fn)(A...) const) {
        Add<R, A...>(name, [fn](Component& c, auto&&... a) { return (static_cast<T&>(c).*fn)(a...); });
    }
    template <class R, class... A> void operator()(const char* name, R (*fn)(A...)) {
        // Static functions fit as well; the component is ignored.
        Add<R, A...>(name, [fn](Component&, auto&&... a) { return fn(a...); });
    }

private:
    template <class R, class... A, class F> void Add(const char* name, F f) {
        Operation op;
        op.name = name;
        op.arity = sizeof...(A);
        op.invoke = [f](Component& c, const Json& args, ReadContext& ctx) -> Json {
            // Checked before any argument is converted: an operation with two parameters given [1]
            // fails with "takes 2 argument(s)".
            if (!args.is_array() || args.size() != sizeof...(A))
                throw FieldError("takes " + std::to_string(sizeof...(A)) + " argument(s)");
            return Call<R, A...>(f, c, args, ctx, std::index_sequence_for<A...>{});
        };
        ops_.push_back(std::move(op));
    }
    template <class R, class... A, class F, std::size_t... I>
    static Json Call(F& f, Component& c, const Json& args, ReadContext& ctx, std::index_sequence<I...>) {
        // Braces evaluate left to right, so arguments are read in order and a bad one throws
        // before the operation runs. The tuple keeps the values alive through the call, which lets
        // reference parameters bind to them.
        std::tuple<std::decay_t<A>...> values{OpArg<A>(args, I, ctx)...};
        return OpResult<R>([&] { return f(c, std::get<I>(values)...); });
    }
    // Borrowed from the type record, which must outlive the registrar.
    std::vector<Operation>& ops_;
};

template <class T>
concept HasOperations = requires(OpRegistrar<T>& o) {
    T::Operations(o);
};
// The result must be exactly std::string; with another return type the record's check stays null.
template <class T>
concept HasCheckData = requires(const T& t) {
    { t.CheckData() } -> std::same_as<std::string>;
};
} // namespace detail

// c as a T, or null: dynamic_cast's answer, asked once per component type
// and target class and then read from the type record.
template <class T> T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const ComponentType& type = c->type();
        const auto slot = static_cast<std::size_t>(detail::CastSlot<T>());
        // Records grow on demand: slot 5 on a record with two entries makes it six long, the new
        // ones unknown.
        if (slot >= type.castOffsets.size()) type.castOffsets.resize(slot + 1, ComponentType::kCastUnknown);
        // Taken after the resize, which may move the entries.
        std::ptrdiff_t& offset = type.castOffsets[slot];
        if (offset == ComponentType::kCastUnknown) {
            T* t = dynamic_cast<T*>(c);
            // Only a record that names the object's own class may answer for it.
            if (std::type_index(typeid(*c)) == type.type)
                offset =
                    t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : ComponentType::kCastNone;
            return t;
        }
        if (offset == ComponentType::kCastNone) return nullptr;
        // Objects of one exact class share a layout, so the distance learnt from one holds for the
        // next: a T found 16 bytes into the first object is 16 bytes into this one.
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T> const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

// The type record of T, made on first use.
template <class T> ComponentType& ComponentTypeOf() {
    // Allocated once per T and kept, so the registry's pointers to it stay valid.
    static ComponentType* type = [] {
        auto* t = new ComponentType;
        // A provisional name; registering the type replaces it.
        t->name = detail::DemangledName(typeid(T));
        t->type = typeid(T);
        // An abstract class, or one without a default constructor, keeps an empty create.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t->create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (HasFields<T>)
            t->visitFields = [](Component& c, FieldVisitor& v) { static_cast<T&>(c).Fields(v); };
        if constexpr (detail::HasCheckData<T>)
            t->check = [](const Component& c) { return static_cast<const T&>(c).CheckData(); };
        t->hasFixedUpdate = detail::Overrides<T>(&T::FixedUpdate);
        t->hasUpdate = detail::Overrides<T>(&T::Update);
        t->hasLateUpdate = detail::Overrides<T>(&T::LateUpdate);
        if constexpr (detail::HasOperations<T>) {
            detail::OpRegistrar<T> reg(t->operations);
            T::Operations(reg);
        }
        return t;
    }();
    return *type;
}

template <class T> const ComponentType& ComponentRegistry::Register(const std::string& name) {
    ComponentType& t = ComponentTypeOf<T>();
    Add(t, name);
    // A ResetClassState inherited from a base is found too; several types sharing it add the same
    // function, which counts once.
    if constexpr (requires { T::ResetClassState(); }) ClassState::Register(&T::ResetClassState);
    return t;
}

} // namespace furrow
