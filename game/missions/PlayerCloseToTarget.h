#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace furrow {

// A goal marker that hides while the player's vehicle is inside it.
class PlayerCloseToTarget : public Component {
public:
    Ref<MeshRenderer> mesh; // the marker's own, taken at start

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void ShowMesh(Collider& other, bool shown);
};

} // namespace furrow
