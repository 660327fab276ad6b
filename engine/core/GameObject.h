/*
 * Ties a scene object to its components and its place in the hierarchy, and lets data files refer
 * to both by path. The object owns its components in one list; the lookups scan that list in
 * order, then follow the transform's links down to children or up to parents, and the pointers
 * they return are borrowed. The component-side lookups at the end forward to the owning object.
 * FieldTraits for Ref turns a path into a weak reference through the context's Resolve, and back
 * into a path when written.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Scene;
class World;

// A scene object: a name, tag, layer, active flag, a transform and the
// components it owns. Objects are made through World (or Instantiate) and
// destroyed at the end of the frame.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_.name(); }
    void SetTag(std::string_view tag) { tag_ = Tag(tag); }
    bool CompareTag(std::string_view tag) const { return tag_.name() == tag; }
    // For what is asked every frame: no string compared.
    bool CompareTag(Tag tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    World& world() const { return *world_; }
    // True while waiting for destruction at the end of the frame.
    bool destroying() const { return destroying_; }

    template <class T> T& AddComponent() {
        auto& type = ComponentTypeOf<T>();
        // Ownership goes to the overload below; the cast is unchecked and relies on that call
        // returning the very component passed in.
        return static_cast<T&>(AddComponent(type, std::unique_ptr<Component>(new T())));
    }
    Component& AddComponent(const ComponentType& type, std::unique_ptr<Component> c);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object only has its own components passed over; its children are still
        // tried. The search is depth first, so a match deep under the first child comes before one
        // on the second child itself.
        if (includeInactive || activeInHierarchy_)
            if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        // Starts at this object itself and, unlike the searches downwards, does not look at the
        // active flags.
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Hierarchy path from the scene root, e.g. "Canvas/WinMenu/NextLevelButton".
    std::string path() const;

private:
    friend class World;
    friend class Scene;
    GameObject(World& world, Scene* scene, std::string name);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // Here an inactive object ends the walk of its whole branch. Matches come parent first,
        // then child by child.
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    World* world_;
    Scene* scene_;
    std::string name_;
    Tag tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    // Starts null, yet transform() dereferences it unchecked, so it must be set before anyone asks
    // for it.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// These bodies stand here because they need the complete GameObject; go_ must be set before they
// run.
template <class T> T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return go_->GetComponentInParent<T>(); }

// References in data files are paths; a component reference names the
// object that carries it.
template <class T> struct FieldTraits<Ref<T>> {
    static void Read(Ref<T>& r, const Json& j, ReadContext& ctx) {
        // Cleared first, so null or an empty string leaves no target, and an overridden reference
        // loses its old one.
        r.reset();
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
        if (!j.is_string()) detail::WrongType(j, "a path string or null");
        // The callback may run long after Read returns. It captures r by reference, so the Ref
        // must stay at its address until then. It returns an error text, empty on success.
        ctx.Resolve(j.get<std::string>(), [&r](GameObject* go) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                r.reset(go);
            } else {
                T* c = go->GetComponent<T>();
                if (!c) return "object \"" + go->name() + "\" has no " + ComponentTypeOf<T>().name;
                r.reset(c);
            }
            return {};
        });
    }
    static Json Write(const Ref<T>& r, WriteContext& ctx) {
        T* p = r.get();
        if (!p) return nullptr;
        // Only the object's path is written, not the component type; reading it back picks that
        // object's first T.
        if constexpr (std::is_same_v<T, GameObject>)
            return ctx.PathOf(p);
        else
            return ctx.PathOf(&p->gameObject());
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, const Remap& remap) {
        T* p = s.get();
        // A destroyed source copies as empty, and dynamic_cast gives null if remap's result is not
        // a T.
        d.reset(p ? dynamic_cast<T*>(remap(p)) : nullptr);
    }
};

} // namespace furrow
