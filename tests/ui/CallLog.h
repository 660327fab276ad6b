#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace furrow::testing {

// A target for calls wired in scene data: remembers what it was told.
class CallLog : public Component {
public:
    std::vector<std::string> notes;

    template <class O> static void Operations(O& o) { o("Note", &CallLog::Note); }
    void Note(std::string text) { notes.push_back(std::move(text)); }
};

} // namespace furrow::testing
