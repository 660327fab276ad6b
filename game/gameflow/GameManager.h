#pragma once
#include "engine/core/GameObject.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/CarView.h"

#include <vector>

namespace furrow {

// The in-game controller of the game scene "game".
class GameManager : public Component {
public:
    // The controller of the running game scene; empty once that scene is gone.
    static inline Ref<GameManager> instance;

    Ref<FieldsController> fieldsController;
    std::vector<Ref<CarView>> cars; // every player vehicle of the scene, in designer order
    Ref<GameObject> hay;            // templates the farm restore copies
    Ref<GameObject> cutGrass;
    Ref<GameObject> feedPackage;

    template <class V> void Fields(V& v) {
        v("fieldsController", fieldsController);
        v("cars", cars);
        v("hay", hay);
        v("cutGrass", cutGrass);
        v("feedPackage", feedPackage);
    }

    void Awake() override;
};

} // namespace furrow
