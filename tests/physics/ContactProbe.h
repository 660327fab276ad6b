#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

#include <string>
#include <vector>

namespace furrow::testing {

// Writes down every contact callback it gets, as "enter Other", "stay
// Other", "exit Other" and "hit Other".
class ContactProbe : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    int Count(const std::string& event) const;
    // The log without the stays, which repeat every step.
    std::vector<std::string> Changes() const;

    std::vector<std::string> log;
    std::vector<Collision> collisions;
};

} // namespace furrow::testing
