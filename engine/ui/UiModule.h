#pragma once

namespace furrow {

// Registers the UI component types by name for scene files and the runner.
class UiModule {
public:
    static void Register();
};

} // namespace furrow
