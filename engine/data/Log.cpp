/*
 * Stores each line in a shared ring and echoes some of them to stderr. The level shortcuts all go
 * through Write, which does both under the mutex in State(). TakeRecent empties the ring under
 * that same mutex, so a line logged meanwhile lands either in this batch or in the next.
 */
#include "engine/data/Log.h"

#include <cstdio>
#include <deque>
#include <iterator>
#include <mutex>

namespace furrow {

namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    bool verbose = false;
    bool echo = true;
};

// Function-local so that logging from other static initialisers is safe.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.ring.size() == kCapacity) s.ring.pop_front();
    s.ring.push_back({level, std::string(text)});
    bool loud = level == LogLevel::Warning || level == LogLevel::Error;
    // The verbose and echo flags affect stderr only; the ring has the line by now.
    if (s.echo && (loud || s.verbose)) {
        // One write per line under the lock keeps lines from interleaving.
        std::string line;
        // The longest prefix, "[warning] ", takes 10 characters and the newline 1, so 12 extra
        // avoids a regrowth.
        line.reserve(text.size() + 12);
        line.append("[").append(LevelName(level)).append("] ").append(text).append("\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

std::vector<LogLine> Log::TakeRecent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out(std::make_move_iterator(s.ring.begin()), std::make_move_iterator(s.ring.end()));
    // Moving out the elements leaves their emptied shells in the ring, so it still has to be
    // cleared.
    s.ring.clear();
    return out;
}

void Log::SetVerbose(bool verbose) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::ResetClassState() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // These values must match the initialisers in LogState.
    s.ring.clear();
    s.verbose = false;
    s.echo = true;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

} // namespace furrow
