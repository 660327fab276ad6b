/*
 * A component that gives the tests something to load, call and count. Fields ties the keys of the
 * data files to the members, and Operations does the same for the methods that can be called by
 * name. RegisterProbe has to run before a scene that names the type is read.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <string>
#include <vector>

namespace furrow::testing {

enum class ProbeMode { Off, On, Blink };
// The bounds are the first and last values, so data may hold 0 to 2. A mode added after Blink
// needs the upper bound moved.
constexpr EnumBounds<ProbeMode> FieldEnumBounds(ProbeMode) { return {ProbeMode::Off, ProbeMode::Blink}; }

// A component with one field of each kind the data files use.
class Probe : public Component {
public:
    int count = 0;
    float speed = 1.5f;
    std::string label;
    bool flag = false;
    Vector3 offset;
    Ref<GameObject> other;
    Ref<Probe> peer;
    std::vector<int> numbers;
    ProbeMode mode = ProbeMode::Off;
    int awakes = 0;
    int presses = 0;

    // awakes is left out on purpose of counting: it is raised by Awake alone and is no key in the
    // data.
    template <class V> void Fields(V& v) {
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("flag", flag);
        v("offset", offset);
        v("other", other);
        v("peer", peer);
        v("numbers", numbers);
        v("presses", presses);
        v("mode", mode);
    }
    template <class O> static void Operations(O& o) {
        o("Add", &Probe::Add);
        o("Twice", &Probe::Twice);
        o("Awakes", &Probe::Awakes);
        o("Pause", &Probe::Pause);
    }
    void Awake() override { ++awakes; }
    void Update() override { presses += Input::GetKeyDown("C") ? 1 : 0; }
    void Add(int n) { count += n; }
    int Twice() const { return count * 2; }
    int Awakes() const { return awakes; }
    // The time scale is shared, so it stays at 0 until other code sets it again.
    static void Pause() { Time::SetTimeScale(0); }
};

void RegisterProbe();

} // namespace furrow::testing
