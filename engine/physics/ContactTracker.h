#pragma once
#include "engine/physics/Collision.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

class btCollisionDispatcher;
class btPersistentManifold;

namespace furrow {

class Collider;

// Turns the manifolds of each step into trigger enter, stay and exit and
// collision enter callbacks, by comparing the touching collider pairs with
// those of the step before.
class ContactTracker {
public:
    void Update(btCollisionDispatcher& dispatcher);
    // The collider leaves the world: pairs the other side was told about end
    // with an exit now.
    void Forget(Collider& c);
    std::size_t triggerPairCount() const { return triggers_.size(); }

private:
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31 ^ std::hash<const void*>()(k.b);
        }
    };
    struct Pair {
        Collider* a;
        Collider* b;
        unsigned seen;
        bool announced; // its enter was sent
    };
    struct Exit {
        Collider* a;
        Collider* b;
    };
    struct Touch {
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold; // a is its body 0
    };
    static Key MakeKey(Collider* a, Collider* b) { return a < b ? Key{a, b} : Key{b, a}; }
    void Collect(btCollisionDispatcher& dispatcher);
    void SendCollisionEnter(const Touch& t);
    static Collision MakeCollision(Collider& self, Collider& other, const btPersistentManifold& m,
                                   bool selfIsBody0);

    unsigned stamp_ = 0;
    std::unordered_map<Key, Pair, KeyHash> triggers_;
    std::vector<Key> order_; // trigger pairs in the order they began
    std::unordered_map<Key, unsigned, KeyHash> solids_;
    std::vector<Key> solidOrder_;
    // Scratch lists of one update.
    std::vector<Key> entered_;
    std::vector<Key> stayed_;
    std::vector<Exit> exited_;
    std::vector<Touch> touched_;
};

} // namespace furrow
