/*
 * Builds boxes and balls directly in a world and steps it at 0.02 s per frame, so 50 steps make
 * one second. Boxes get no Rigidbody, while balls do and fall unless gravity is turned off.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace furrow::testing {

// Small builders for scenes made in code.
inline GameObject& MakeBox(World& w, const char* name, Vector3 position, Vector3 size, bool trigger = false,
                           Transform* parent = nullptr) {
    GameObject& go = w.CreateObject(name, parent);
    // The position is set after parenting and in world space, so a parent's own offset does not
    // shift the box.
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return go;
}

inline GameObject& MakeBall(World& w, const char* name, Vector3 position, float radius, bool gravity = true) {
    GameObject& go = w.CreateObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<SphereCollider>().SetRadius(radius);
    go.AddComponent<Rigidbody>().SetUseGravity(gravity);
    return go;
}

// One fixed step per frame.
inline void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i)
        w.Frame(0.02);
}

} // namespace furrow::testing
