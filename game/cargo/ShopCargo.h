/*
 * Pairs two purchase flags with the objects that stand for them. Code that changes a flag should
 * go through its setter, since writing the flag alone leaves the object as it was.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "game/missions/ItemType.h"

namespace furrow {

// What the container trailer shows of the purchases for the home store.
class ShopCargo : public Component {
public:
    Ref<GameObject> seedObject;
    Ref<GameObject> fertilizeObject;

    bool SeedsBought() const { return seedsBought; }
    void SetSeedsBought(bool value);
    bool FertilizerBought() const { return fertilizerBought; }
    void SetFertilizerBought(bool value);

    // Visits the flags themselves, not the setters, so going through the fields does not switch
    // the objects.
    template <class V> void Fields(V& v) {
        v("seedObject", seedObject);
        v("fertilizeObject", fertilizeObject);
        v("seedsBought", seedsBought);
        v("fertilizerBought", fertilizerBought);
    }
    // Offers the two getters only; the setters are not reachable by name here.
    template <class O> static void Operations(O& o) {
        o("SeedsBought", &ShopCargo::SeedsBought);
        o("FertilizerBought", &ShopCargo::FertilizerBought);
    }

    void Start() override;

private:
    void OnItemIncremented(ItemType item);

    bool seedsBought = false;
    bool fertilizerBought = false;
};

} // namespace furrow
