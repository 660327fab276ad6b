/*
 * Searches the scene's flat object list, where a root is an object whose Transform has no parent.
 */
#include "engine/core/Scene.h"

namespace furrow {

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->destroying()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    // "Canvas/WinMenu" splits into head "Canvas" and rest "WinMenu". Without a slash the head is
    // the whole path.
    std::string_view head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform().parent() || o->name() != head) continue;
        if (slash == std::string_view::npos) return o.get();
        // If the rest is not found under this root, the loop goes on, since a later root may have
        // the same name.
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

} // namespace furrow
