/*
 * Turns key, touch and axis changes fed at arbitrary moments into edges that show for one world
 * frame. Everything lives in one shared State: feeding calls mark edges as pending, and Promote
 * makes them visible. Key and touch calls reach the state through Synced, which runs Promote once
 * when the current world or its frame count differs from the last one seen. Mouse position, raw
 * gamepad axes, acceleration and virtual values have no edges, so they are stored directly. There
 * is no lock, so calls must not overlap across threads.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

namespace furrow {

namespace {

struct KeyState {
    bool held = false;
    // Fed since the last promotion, shown as edges by the next one.
    bool pressPending = false, releasePending = false;
    bool down = false, up = false;
    // A tap fed in frame N shows down in N+1, where tapPending becomes releaseAtNextFrame; the
    // promotion for N+2 then clears held and shows up.
    bool tapPending = false, releaseAtNextFrame = false;
};

struct Finger {
    int id;
    Vector2 position, lastPosition;
    bool beganPending = true, endPending = false, canceled = false;
};

struct State {
    // The world frame whose edges are showing.
    const World* world = nullptr;
    long frame = -1;
    std::array<KeyState, kKeyCount> keys{};
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    Vector2 mouse;
    std::array<float, static_cast<int>(GamepadAxis::Count)> gamepad{};
    Vector3 acceleration{0, -1, 0};
    std::map<std::string, float, std::less<>> virtualAxes;
    std::set<std::string, std::less<>> unknownNames;
};

State& S() {
    static State s;
    return s;
}

void Promote(State& s) {
    for (KeyState& k : s.keys) {
        // This runs before the pending flags are copied, so that a tap's release shows as up in
        // this same promotion. tapPending is handled after the copy, which keeps a tapped key down
        // for one full frame.
        if (k.releaseAtNextFrame) {
            k.releaseAtNextFrame = false;
            if (k.held) {
                k.held = false;
                k.releasePending = true;
            }
        }
        // Overwriting ends the previous frame's edges. A press and release fed between two
        // promotions give down and up in the same frame, with held already false.
        k.down = k.pressPending;
        k.up = k.releasePending;
        k.pressPending = k.releasePending = false;
        if (k.tapPending) {
            k.tapPending = false;
            k.releaseAtNextFrame = true;
        }
    }
    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t{f.id, f.position, f.position - f.lastPosition, TouchPhase::Stationary};
        if (f.beganPending) {
            // A finger lifted before its first frame still shows one Began frame.
            f.beganPending = false;
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2::zero();
        } else if (f.endPending) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            // The id is already copied into t; -1 only marks the finger for removal after the
            // loop. Ids fed in must therefore not be negative.
            f.id = -1;
        } else if (f.position != f.lastPosition) {
            t.phase = TouchPhase::Moved;
        }
        // Updated only here, so the delta covers all moves since the last promotion: from x 10,
        // moves to 14 and then 20 report 10.
        f.lastPosition = f.position;
        s.touches.push_back(t);
    }
    std::erase_if(s.fingers, [](const Finger& f) { return f.id < 0; });
}

// Called on every query and every feed: when the world has moved on to
// another frame, what was fed before becomes that frame's edges.
State& Synced() {
    // Feeding calls sync too, before they write. Otherwise a press fed early in frame N+1 would be
    // promoted along with those from frame N and show a frame too soon.
    State& s = S();
    World* w = World::CurrentOrNull();
    if (w) w->Get<InputSystem>();
    long frame = w ? w->frameCount() : -1;
    // The world is compared as well, since a new one can have the same frame count as the old.
    if (w != s.world || frame != s.frame) {
        s.world = w;
        s.frame = frame;
        Promote(s);
    }
    return s;
}

KeyState* Find(State& s, Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? &s.keys[i] : nullptr;
}

std::optional<Key> Named(std::string_view name) {
    auto key = KeyFromName(name);
    if (!key) {
        auto& unknown = S().unknownNames;
        if (unknown.find(name) == unknown.end()) {
            unknown.emplace(name);
            Log::Warning("input: no key is named \"" + std::string(name) + "\"");
        }
    }
    return key;
}

// Skips a finger whose lift is still waiting to be shown, so the same id can touch down again at
// once as a separate entry.
Finger* FindFinger(State& s, int id) {
    for (Finger& f : s.fingers)
        if (f.id == id && !f.endPending) return &f;
    return nullptr;
}

float Pressed(const State& s, Key k) { return s.keys[static_cast<int>(k)].held ? 1.0f : 0.0f; }

// Rescales what lies outside the dead zone so that output grows from 0 at its edge instead of
// jumping: 0.595 gives (0.595 - 0.19) / 0.81 = 0.5, and 1 still gives 1.
float Stick(float v) {
    float a = std::abs(v);
    if (a < Input::kGamepadDeadZone) return 0;
    return Mathf::Sign(v) * (a - Input::kGamepadDeadZone) / (1 - Input::kGamepadDeadZone);
}

float Virtual(const State& s, std::string_view name) {
    auto it = s.virtualAxes.find(name);
    return it == s.virtualAxes.end() ? 0.0f : it->second;
}

} // namespace

bool Input::GetKey(Key key) {
    KeyState* k = Find(Synced(), key);
    return k && k->held;
}
bool Input::GetKeyDown(Key key) {
    KeyState* k = Find(Synced(), key);
    return k && k->down;
}
bool Input::GetKeyUp(Key key) {
    KeyState* k = Find(Synced(), key);
    return k && k->up;
}
bool Input::GetKey(std::string_view name) {
    auto key = Named(name);
    return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) {
    auto key = Named(name);
    return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) {
    auto key = Named(name);
    return key && GetKeyUp(*key);
}

Vector2 Input::mousePosition() { return S().mouse; }
int Input::touchCount() { return static_cast<int>(Synced().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = Synced().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
// The reference is to the shared list, which the next promotion clears and refills; copy what must
// outlast the frame.
const std::vector<Touch>& Input::touches() { return Synced().touches; }
std::optional<Touch> Input::FindTouch(int fingerId) {
    for (const Touch& t : Synced().touches)
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}

float Input::GetAxis(std::string_view name) {
    const State& s = Synced();
    float v = Virtual(s, name);
    if (name == "Horizontal") {
        v += Pressed(s, Key::Right) + Pressed(s, Key::D) - Pressed(s, Key::Left) - Pressed(s, Key::A);
        v += Stick(s.gamepad[static_cast<int>(GamepadAxis::LeftX)]);
        v += Pressed(s, Key::GamepadDPadRight) - Pressed(s, Key::GamepadDPadLeft);
    } else if (name == "Vertical") {
        v += Pressed(s, Key::Up) + Pressed(s, Key::W) - Pressed(s, Key::Down) - Pressed(s, Key::S);
        // Sticks report down as positive.
        v -= Stick(s.gamepad[static_cast<int>(GamepadAxis::LeftY)]);
        v += Pressed(s, Key::GamepadDPadUp) - Pressed(s, Key::GamepadDPadDown);
    }
    // Sources are summed first, so Right and D together make 2 and come out as 1, while Left and
    // Right cancel to 0.
    return Mathf::Clamp(v, -1.0f, 1.0f);
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    int i = static_cast<int>(axis);
    return i >= 0 && i < static_cast<int>(GamepadAxis::Count) ? S().gamepad[i] : 0.0f;
}

Vector3 Input::acceleration() { return S().acceleration; }

void Input::SetKey(Key key, bool down) {
    KeyState* k = Find(Synced(), key);
    // A repeated state is dropped, so keyboard auto-repeat raises no further down edges.
    if (!k || k->held == down) return;
    k->held = down;
    (down ? k->pressPending : k->releasePending) = true;
    // An explicit release cancels a waiting tap, whose own release would otherwise let go of a key
    // pressed again in the meantime.
    if (!down) k->tapPending = k->releaseAtNextFrame = false;
}

bool Input::SetKey(std::string_view name, bool down) {
    auto key = Named(name);
    if (key) SetKey(*key, down);
    return key.has_value();
}

void Input::Tap(Key key) {
    KeyState* k = Find(Synced(), key);
    if (!k) return;
    if (!k->held) {
        k->held = true;
        k->pressPending = true;
    }
    k->tapPending = true;
}

bool Input::Tap(std::string_view name) {
    auto key = Named(name);
    if (key) Tap(*key);
    return key.has_value();
}

void Input::SetMousePosition(Vector2 position) { S().mouse = position; }

void Input::TouchDown(int fingerId, Vector2 position) {
    State& s = Synced();
    if (Finger* f = FindFinger(s, fingerId)) {
        f->position = position;
        return;
    }
    s.fingers.push_back(Finger{fingerId, position, position});
}

void Input::TouchMove(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(Synced(), fingerId)) f->position = position;
}

void Input::TouchUp(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(Synced(), fingerId)) {
        f->position = position;
        f->endPending = true;
    }
}

void Input::TouchCancel(int fingerId) {
    if (Finger* f = FindFinger(Synced(), fingerId)) f->endPending = f->canceled = true;
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    int i = static_cast<int>(axis);
    if (i >= 0 && i < static_cast<int>(GamepadAxis::Count)) S().gamepad[i] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void Input::SetAcceleration(Vector3 g) { S().acceleration = g; }

void Input::SetVirtualAxis(std::string_view name, float value) {
    auto& axes = S().virtualAxes;
    auto it = axes.find(name);
    if (it == axes.end()) it = axes.emplace(std::string(name), 0.0f).first;
    it->second = value;
}

// Going through SetKey gives each held key its up edge and drops waiting taps. Fingers already
// lifting change from Ended to Canceled, and virtual axes keep their values.
void Input::ReleaseAll() {
    State& s = Synced();
    for (int i = 0; i < kKeyCount; ++i)
        SetKey(static_cast<Key>(i), false);
    for (Finger& f : s.fingers)
        f.endPending = f.canceled = true;
    s.gamepad = {};
}

void Input::CloseFrame() { Synced(); }

void Input::ResetClassState() { S() = State{}; }

} // namespace furrow
