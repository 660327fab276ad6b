#pragma once

namespace furrow::testing {

// What a test of the game starts and ends with: every type registered as the
// application does, which adds the reset of each class-wide state, then
// every one of them reset; the log is kept quiet on stderr.
void FreshApplication();

} // namespace furrow::testing
