#pragma once

namespace furrow {

// The class-wide (static) state of the program, each piece with its reset,
// so that a test starts from what a fresh application has. A component
// type's static ResetClassState() is added when the type is registered;
// the state of other classes is added by the registration of the module
// that holds them.
class ClassState {
public:
    using Reset = void (*)();
    // Adding the same reset again changes nothing.
    static void Register(Reset reset);
    // The core's own first (the log, the preferences in memory, the layer
    // names), then every reset added, in the order added.
    static void ResetAll();
};

} // namespace furrow
