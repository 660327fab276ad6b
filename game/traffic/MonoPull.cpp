/*
 * Keeps two maps under the same keys: hash holds the nodes that can be lent, aux the template to
 * copy when they run out. Init fills both from the child objects, Pop marks a node lent and
 * switches its object on, and Return undoes both. A node's flag and its object's active state are
 * meant to change together.
 */
#include "game/traffic/MonoPull.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <algorithm>

namespace furrow {

Ref<MonoPull> MonoPull::instance_;

MonoPull* MonoPull::Instance() { return instance_.get(); }

void MonoPull::Init() {
    // Running Init again forgets who holds what: objects still lent are switched off and listed as
    // free.
    instance_.reset(this);
    hash.clear();
    aux.clear();
    for (Transform* kind : transform().children()) {
        const std::string& key = kind->gameObject().name();
        auto& nodes = hash[key];
        // When two children share a name, the later one's instances and template replace the
        // earlier one's.
        nodes.clear();
        // A kind with no children still gets its key, so Pop finds it and fails in Extend instead.
        aux[key].reset(kind->childCount() > 0 ? &kind->GetChild(0)->gameObject() : nullptr);
        for (int i = 1; i < kind->childCount(); ++i) {
            GameObject& ready = kind->GetChild(i)->gameObject();
            // A free node's object is off, whatever the scene left it at.
            ready.SetActive(false);
            nodes.push_back(PullNode{&ready, false});
        }
    }
}

GameObject* MonoPull::Pop(const std::string& key) {
    auto it = hash.find(key);
    if (it == hash.end()) {
        Log::Error("MonoPull: no kind \"" + key + "\"");
        return nullptr;
    }
    auto& nodes = it->second;
    // Objects destroyed behind the pool's back can never be lent again.
    std::erase_if(nodes, [](const PullNode& n) { return !n.obj; });
    auto free = std::find_if(nodes.begin(), nodes.end(), [](const PullNode& n) { return !n.active; });
    // With two instances both lent, a third Pop makes the list three long. Extend may move the
    // vector's storage, so the iterator must not be used after it.
    PullNode* node = free != nodes.end() ? &*free : Extend(key);
    if (!node) return nullptr;
    node->active = true;
    node->obj->SetActive(true);
    return node->obj.get();
}

MonoPull::PullNode* MonoPull::Extend(const std::string& key) {
    auto kind = hash.find(key);
    auto tmpl = aux.find(key);
    if (kind == hash.end() || tmpl == aux.end() || !tmpl->second) {
        Log::Error("MonoPull: no template for \"" + key + "\"");
        return nullptr;
    }
    GameObject& original = *tmpl->second;
    GameObject& copy = gameObject().world().Instantiate(original, original.transform().parent());
    copy.SetActive(false);
    kind->second.push_back(PullNode{&copy, false});
    return &kind->second.back();
}

// A wrong key only logs: the object stays on and lent. Returning an object twice repeats the same
// settings.
void MonoPull::Return(GameObject* obj, const std::string& key) {
    if (!obj) return;
    auto it = hash.find(key);
    if (it != hash.end()) {
        for (PullNode& node : it->second) {
            if (node.obj.get() != obj) continue;
            node.active = false;
            obj->SetActive(false);
            return;
        }
    }
    Log::Warning("MonoPull: \"" + obj->name() + "\" is not pooled under \"" + key + "\"");
}

void MonoPull::Return(GameObject* obj) {
    if (!obj) return;
    for (auto& [key, nodes] : hash) {
        if (std::any_of(nodes.begin(), nodes.end(),
                        [obj](const PullNode& n) { return n.obj.get() == obj; })) {
            Return(obj, key);
            return;
        }
    }
    Log::Warning("MonoPull: \"" + obj->name() + "\" is not pooled");
}

} // namespace furrow
