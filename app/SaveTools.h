#pragma once
#include <iosfwd>
#include <string>

namespace furrow {

// furrow --dump-save FILE: the save file as JSON on out, every member by
// name. A file the game would not load is refused like --check-save, with
// the reason on stderr.
int DumpSave(const std::string& file, std::ostream& out);
// furrow --check-save FILE: 0 when the game would load the file, else 1 with
// the reader's error on err.
int CheckSave(const std::string& file, std::ostream& err);

} // namespace furrow
