/*
 * Fells a tree when its tagged collider enters: the siblings are hung under it, it gets a
 * Rigidbody, and SettleTree later removes that body. Meanwhile the Rigidbody marks the tree as
 * already down.
 */
#include "game/timber/ObjectBreaker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"

#include <vector>

namespace furrow {

void ObjectBreaker::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(COLLIDERTAG)) return;
    GameObject& tree = other.gameObject();
    if (tree.GetComponent<Rigidbody>()) return; // came down already
    other.SetEnabled(true);
    // The tree's other parts fall with it.
    if (Transform* parent = tree.transform().parent()) {
        // Collected first, since reparenting inside the loop would shift the child indices and
        // skip parts.
        std::vector<Transform*> parts;
        for (int i = 0; i < parent->childCount(); ++i)
            if (Transform* part = parent->GetChild(i); part != &tree.transform()) parts.push_back(part);
        for (Transform* part : parts)
            part->SetParent(&tree.transform());
    }
    tree.AddComponent<Rigidbody>().SetMass(kTreeMass);
    if (winchButtonClose) winchButtonClose->Invoke();
    if (GameManager* manager = GameManager::instance; manager && manager->treeBreak)
        manager->treeBreak->Play();
    StartRoutine(SettleTree(&tree, &other));
}

Routine ObjectBreaker::SettleTree(Ref<GameObject> tree, Ref<Collider> collider) {
    co_await WaitSeconds{kFallTime};
    // The tree may have been destroyed during the wait.
    if (!tree) co_return;
    World& world = gameObject().world();
    if (auto* body = tree->GetComponent<Rigidbody>()) world.Destroy(body);
    // With its body gone the tree would pass the Rigidbody check again; without this collider it
    // cannot set that off.
    if (collider) world.Destroy(collider.get());
}

} // namespace furrow
