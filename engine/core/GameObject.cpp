/*
 * Builds an object around a Transform that is in place from the start, so transform() needs no
 * null check. Changes to the active flag and added components are passed on to World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace furrow {

GameObject::GameObject(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->go_ = this;
    t->type_ = &ComponentTypeOf<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    world_->SetActive(*this, active);
}

Component& GameObject::AddComponent(const ComponentType& type, std::unique_ptr<Component> c) {
    // Owner and type are set before ComponentAdded hands the component to World. The reference is
    // taken before the move, since c is null afterwards.
    c->go_ = this;
    c->type_ = &type;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->ComponentAdded(ref);
    return ref;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Ancestors are put in front one by one: "Button", then "WinMenu/Button", then
    // "Canvas/WinMenu/Button".
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

} // namespace furrow
