/*
 * Turns Bullet's contact manifolds into enter, stay and exit hooks for triggers and enter hooks
 * for solid contacts. Update first lets Collect compare this step's manifolds with the pairs
 * remembered from earlier steps, then calls the hooks: exits, enters, stays, and collisions last.
 * Hooks can end pairs through Forget while Update is still delivering, so pairs are looked up
 * again by key just before their enter, stay or collision goes out. The maps hold the live pairs,
 * while order_ and solidOrder_ hold the same keys in the order the pairs began.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace furrow {

namespace {

// Manifolds keep points a little apart; only these count as touching.
constexpr float kTriggerTouch = 0.0f;
constexpr float kSolidTouch = 0.01f;

using TriggerHook = void (Component::*)(Collider&);

template <class F> void Deliver(GameObject& go, F&& call) {
    // Hooks may add components; walk by index.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        // A hook that adds a component may reallocate the list, so size and element are fetched
        // anew each round.
        Component* c = go.components()[i].get();
        if (c->isActiveAndEnabled()) call(*c);
    }
}

// The collider's own object, and its body's object when that is another one.
template <class F> void DeliverToOwner(Collider& self, F&& call) {
    GameObject& go = self.gameObject();
    Deliver(go, call);
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &go)
        Deliver(rb->gameObject(), call);
}

void SendTrigger(Collider& self, Collider& other, TriggerHook hook) {
    DeliverToOwner(self, [&](Component& c) { (c.*hook)(other); });
}

void SendPair(Collider& a, Collider& b, TriggerHook hook) {
    SendTrigger(a, b, hook);
    SendTrigger(b, a, hook);
}

// A manifold can hold points that are still apart, so having contacts is not enough to count as
// touching.
const btManifoldPoint* FirstTouching(const btPersistentManifold& m, float within) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= within) return &m.getContactPoint(i);
    return nullptr;
}

} // namespace

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    Collect(dispatcher);

    // Collision data is copied out first: a callback may remove bodies and
    // with them the manifolds.
    struct CollisionEvent {
        Collider* self;
        Collider* other;
        Collision collision;
    };
    std::vector<CollisionEvent> collisions;
    collisions.reserve(touched_.size() * 2);
    for (const Touch& t : touched_) {
        // Each new contact yields two events, one per side, with the normal and relative velocity
        // seen from that side.
        collisions.push_back({t.a, t.b, MakeCollision(*t.a, *t.b, *t.manifold, true)});
        collisions.push_back({t.b, t.a, MakeCollision(*t.b, *t.a, *t.manifold, false)});
    }

    for (const Exit& e : exited_)
        SendPair(*e.a, *e.b, &Component::OnTriggerExit);
    for (const Key& k : entered_) {
        auto it = triggers_.find(k);
        if (it == triggers_.end()) continue; // a callback ended it already
        // Set before the hooks run, so that if one of them calls Forget on this pair, the exit is
        // still sent to match this enter.
        it->second.announced = true;
        // Copied out because a hook may erase the map entry, which would leave the iterator
        // dangling for the second half of the pair.
        Collider* a = it->second.a;
        Collider* b = it->second.b;
        SendPair(*a, *b, &Component::OnTriggerEnter);
    }
    for (const Key& k : stayed_) {
        auto it = triggers_.find(k);
        if (it == triggers_.end()) continue;
        Collider* a = it->second.a;
        Collider* b = it->second.b;
        SendPair(*a, *b, &Component::OnTriggerStay);
    }
    for (CollisionEvent& e : collisions) {
        // An earlier hook may have made Forget drop this pair; its event is then skipped.
        if (!solids_.contains(MakeKey(e.self, e.other))) continue;
        DeliverToOwner(*e.self, [&](Component& c) { c.OnCollisionEnter(e.collision); });
    }
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    // A pair whose stamp equals the current one was seen in this step; any other value means it
    // has ended.
    ++stamp_;
    entered_.clear();
    stayed_.clear();
    exited_.clear();
    touched_.clear();

    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // One side without contact response is enough to make the pair a trigger pair, which must
        // actually meet (distance 0 or less), while solids count from a gap of 0.01.
        bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        const btManifoldPoint* p = FirstTouching(*m, trigger ? kTriggerTouch : kSolidTouch);
        if (!p) continue;
        Collider* a = PhysicsWorld::ColliderOf(o0, p->m_index0);
        Collider* b = PhysicsWorld::ColliderOf(o1, p->m_index1);
        if (!a || !b || a == b) continue;
        Key key = MakeKey(a, b);
        if (trigger) {
            // An existing entry is left as it is, so its announced flag survives and only the
            // stamp moves on. A second manifold for the same pair therefore adds no second enter.
            auto [it, inserted] = triggers_.try_emplace(key, Pair{a, b, stamp_, false});
            if (inserted) {
                entered_.push_back(key);
                order_.push_back(key);
            } else {
                it->second.seen = stamp_;
            }
        } else {
            auto [it, inserted] = solids_.try_emplace(key, stamp_);
            if (inserted) {
                // The manifold pointer is good only until hooks run, which is why Update copies
                // the contact data before calling any.
                touched_.push_back({a, b, m});
                solidOrder_.push_back(key);
            } else {
                it->second = stamp_;
            }
        }
    }

    // Pairs not seen this step have ended.
    std::erase_if(order_, [&](const Key& k) {
        auto it = triggers_.find(k);
        if (it->second.seen == stamp_) {
            // A pair begun in this step is not announced yet, so it gets its enter now and its
            // first stay in the next step: seen in steps 5 and 6 but not 7, it gets enter, stay,
            // exit.
            if (it->second.announced) stayed_.push_back(k);
            return false;
        }
        if (it->second.announced) exited_.push_back({it->second.a, it->second.b});
        triggers_.erase(it);
        return true;
    });
    std::erase_if(solidOrder_, [&](const Key& k) {
        auto it = solids_.find(k);
        // Solid pairs end without a hook; dropping the key lets the next touch count as new and
        // send OnCollisionEnter again.
        if (it->second == stamp_) return false;
        solids_.erase(it);
        return true;
    });
}

// Ends every pair the collider is part of and sends the exits it still owes. The pairs are removed
// from all lists first and the hooks called last, since a hook may itself change those lists.
void ContactTracker::Forget(Collider& c) {
    std::vector<Exit> ends;
    std::erase_if(order_, [&](const Key& k) {
        if (k.a != &c && k.b != &c) return false;
        auto it = triggers_.find(k);
        // A pair whose enter never went out ends silently, so no exit arrives without an enter.
        if (it->second.announced) ends.push_back({it->second.a, it->second.b});
        triggers_.erase(it);
        return true;
    });
    std::erase_if(solidOrder_, [&](const Key& k) {
        if (k.a != &c && k.b != &c) return false;
        solids_.erase(k);
        return true;
    });
    // Pending exits of this step still name the collider; they go out now.
    std::erase_if(exited_, [&](const Exit& e) {
        if (e.a != &c && e.b != &c) return false;
        ends.push_back(e);
        return true;
    });
    for (const Exit& e : ends)
        SendPair(*e.a, *e.b, &Component::OnTriggerExit);
}

Collision ContactTracker::MakeCollision(Collider& self, Collider& other, const btPersistentManifold& m,
                                        bool selfIsBody0) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = &other.gameObject();
    Rigidbody* selfBody = self.attachedRigidbody();
    // Velocities from before the step are used because the solver has already changed the current
    // ones. A side without a body counts as still: falling at (0,-5,0) onto a static collider
    // gives (0,5,0).
    Vector3 vSelf = selfBody ? selfBody->preStepVelocity_ : Vector3{};
    Vector3 vOther = c.rigidbody ? c.rigidbody->preStepVelocity_ : Vector3{};
    c.relativeVelocity = vOther - vSelf;
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        if (p.getDistance() > kSolidTouch) continue;
        // Bullet's normal points from body 1 towards body 0.
        Vector3 n = FromBt(p.m_normalWorldOnB);
        ContactPoint cp;
        // The two surface points differ by the gap or overlap, so the midpoint is reported, the
        // same for both receivers.
        cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        cp.normal = selfIsBody0 ? n : -n;
        cp.separation = p.getDistance();
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        c.contacts.push_back(cp);
    }
    return c;
}

} // namespace furrow
