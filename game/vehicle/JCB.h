#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace furrow {

class JCBController;

// The loader bucket's trigger volume: the last hay bale or feed package that
// came in rides with the raised bucket and is let go while it goes down.
class JCB : public Component {
public:
    static constexpr const char* kHayTag = "hay";
    static constexpr const char* kFeedTag = "feedPackage";

    Ref<Rigidbody> hayRigidbody;
    Ref<JCBController> jsbController;
    bool hayConnect = false;

    template <class V> void Fields(V& v) {
        v("hayRigidbody", hayRigidbody);
        v("jsbController", jsbController);
        v("hayConnect", hayConnect);
    }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static bool Loadable(const Collider& other);
    void Hold(Rigidbody& load);
    void Release(Rigidbody& load);

    Ref<Transform> loadParent_; // where the carried load lay before it was lifted
};

} // namespace furrow
