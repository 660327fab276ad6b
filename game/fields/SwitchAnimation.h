#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <string>

namespace furrow {

// A moving part driven by one bool parameter ("Active"), the way the
// combine's reel and tube and the sprayer's boom are: while it is on the
// part spins, and it swings towards its on or off pose.
class SwitchAnimation : public Component {
public:
    std::string parameter = "Active";
    Ref<Transform> part;  // what moves; the object itself when empty
    Vector3 spin;         // degrees per second about the part's own axes while on
    Vector3 offRotation;  // local Euler angles of the pose while off
    Vector3 onRotation;   // and while on
    float swingSpeed = 0; // degrees per second towards the pose; 0 keeps the pose as it is

    // Parameters other than parameter read false and are not kept.
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);

    template <class V> void Fields(V& v) {
        v("parameter", parameter);
        v("part", part);
        v("spin", spin);
        v("offRotation", offRotation);
        v("onRotation", onRotation);
        v("swingSpeed", swingSpeed);
        v("value", value_);
    }
    template <class O> static void Operations(O& o) {
        o("GetBool", &SwitchAnimation::GetBool);
        o("SetBool", &SwitchAnimation::SetBool);
    }

    void Update() override;

private:
    Transform& Part() const;
    bool value_ = false;
};

} // namespace furrow
