#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace furrow {

class Button;
class LineRenderer;
class Rigidbody;

// The tow truck's winch: armed, a touch on the world picks the point the
// cable goes to; while the pull button is held the truck is drawn towards
// it. Too close or too far, the winch lets go.
class WinchLogic : public Component {
public:
    static constexpr float kReach = 50;       // metres the cable reaches
    static constexpr float kClosest = 3;      // metres: pulled this close, it lets go
    static constexpr float kGroundSearch = 3; // metres below the picked point
    static constexpr float kNoGroundDrop = 2.5f;
    static constexpr float kPullSpeed = 1.5f; // m/s the cable draws the truck in
    static constexpr float kCableWidth = 0.1f;
    static constexpr const char* kWinchPoint = "PlayerWinch";

    float dragForce = 0;
    Ref<Button> dragButton;
    Ref<Button> stopButton;
    std::uint32_t inputMask = ~0u;
    std::uint32_t groundMask = ~0u;
    Ref<LineRenderer> cable; // on the driven vehicle's winch point

    template <class V> void Fields(V& v) {
        v("dragForce", dragForce);
        v("dragButton", dragButton);
        v("stopButton", stopButton);
        v("inputMask", inputMask);
        v("groundMask", groundMask);
    }
    template <class O> static void Operations(O& o) {
        o("CanAttach", &WinchLogic::CanAttach);
        o("StopDragging", &WinchLogic::StopDragging);
        o("Attached", &WinchLogic::Attached);
        o("AttachAt", &WinchLogic::AttachAt);
    }

    bool Attached() const { return attached_; }
    void CanAttach(bool can) { canAttach_ = can; }
    void StopDragging();
    // Hooks the cable on at a picked point of the world.
    void AttachAt(Vector3 hit);

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // The driven vehicle's winch point and body; none on a vehicle without a winch.
    void FindWinch();
    void OnCarChanged();
    void Release();
    void DrawCable();
    void Hum(bool pulling);

    Ref<Transform> winchPoint_;
    Ref<Rigidbody> body_;
    Vector3 hitPoint_;
    bool attached_ = false, updateDrag_ = false, canAttach_ = false;
    bool subscribed_ = false;
    bool humming_ = false;
};

} // namespace furrow
