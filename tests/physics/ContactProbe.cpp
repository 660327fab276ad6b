/*
 * Keeps contact callbacks as text in log, in the order they arrive, so a test can compare or count
 * them afterwards. Hits also keep their whole Collision in collisions.
 */
#include "ContactProbe.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace furrow::testing {

void ContactProbe::OnTriggerEnter(Collider& other) { log.push_back("enter " + other.gameObject().name()); }
void ContactProbe::OnTriggerStay(Collider& other) { log.push_back("stay " + other.gameObject().name()); }
void ContactProbe::OnTriggerExit(Collider& other) { log.push_back("exit " + other.gameObject().name()); }
void ContactProbe::OnCollisionEnter(const Collision& collision) {
    log.push_back("hit " + collision.gameObject->name());
    collisions.push_back(collision);
}

int ContactProbe::Count(const std::string& event) const {
    // Matches whole entries, so "enter Load" counts but "enter" alone gives 0.
    return static_cast<int>(std::count(log.begin(), log.end(), event));
}

std::vector<std::string> ContactProbe::Changes() const {
    std::vector<std::string> out;
    // Keeps the order and any repeats of the entries that remain.
    for (auto& e : log)
        if (e.rfind("stay ", 0) != 0) out.push_back(e);
    return out;
}

} // namespace furrow::testing
