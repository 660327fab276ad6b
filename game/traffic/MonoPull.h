#pragma once
#include "engine/core/GameObject.h"

#include <map>
#include <string>
#include <vector>

namespace furrow {

// The game scene's keyed object pool. Each child of the pool object is one
// kind named by its key: its first child is the template, the others are
// ready-made instances. Objects are lent by Pop and given back by Return,
// so that things that come and go often are not made and destroyed in play.
class MonoPull : public Component {
public:
    struct PullNode {
        Ref<GameObject> obj;
        bool active = false; // lent out
    };

    std::map<std::string, std::vector<PullNode>> hash;
    std::map<std::string, Ref<GameObject>> aux;

    template <class O> static void Operations(O& o) { o("Init", &MonoPull::Init); }

    // The pool initialised last, or null.
    static MonoPull* Instance();

    // Builds the kinds from the pool object's children and becomes Instance.
    void Init();
    // A free object of the kind, activated; the kind grows when none is free.
    // Null for an unknown key or a kind without a usable template.
    GameObject* Pop(const std::string& key);
    // A new free copy of the kind's template beside it. Null when the key or
    // its template is missing. The pointer is valid until the kind grows again.
    PullNode* Extend(const std::string& key);
    void Return(GameObject* obj, const std::string& key);
    // Finds the kind holding obj by search.
    void Return(GameObject* obj);

private:
    static Ref<MonoPull> instance_;
};

} // namespace furrow
