#pragma once
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

// Owns its objects in creation order, which is the order of the scene file;
// "the first object of a kind" is the first in this order.
class Scene {
public:
    enum class Kind { Loaded, Persistent, Templates };
    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool live() const { return kind_ != Kind::Templates; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;
    // A root object by name, or a path from the root ("Canvas/WinMenu").
    GameObject* Find(std::string_view path) const;

private:
    friend class World;
    std::string name_;
    Kind kind_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace furrow
