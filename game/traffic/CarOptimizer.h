#pragma once
#include "engine/core/GameObject.h"

#include <vector>

namespace furrow {

class CarAI;
class Renderer;

// Hides the traffic cars below it that are too far from the player to be
// seen, so their drawing costs nothing; they keep driving.
class CarOptimizer : public Component {
public:
    float hideDistance = 220; // metres from the player's vehicle
    float interval = 0.5f;    // seconds between passes

    Ref<Transform> player;
    std::vector<Ref<CarAI>> cars;
    std::vector<Ref<Transform>> carTransforms;
    std::vector<Ref<GameObject>> carObjects;

    template <class V> void Fields(V& v) {
        v("hideDistance", hideDistance);
        v("interval", interval);
    }

    void Start() override;
    void OnDestroy() override;
    // Shows the near cars and hides the far ones.
    void Optimize();

private:
    Routine Optimizing();
    void FollowPlayer();
    // Renderers of each car, in the order of cars.
    std::vector<std::vector<Ref<Renderer>>> renderers_;
};

} // namespace furrow
