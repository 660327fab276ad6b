#pragma once
#include <iosfwd>

namespace furrow {

// Loads every scene and template under the assets folder without running
// them; prints each error and returns how many files failed.
int ValidateAssets(std::ostream& out);

} // namespace furrow
