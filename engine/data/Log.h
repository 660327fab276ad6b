#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine-wide log. Every line lands in a bounded ring that the headless
// runner and tests drain; warnings and errors are also echoed to stderr so
// they show up in test output, debug and info lines only when verbose.
// Safe to call from any thread.
class Log {
public:
    static constexpr std::size_t kCapacity = 1000;

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines logged since the last call, oldest first; at most kCapacity, the
    // oldest are dropped when the ring overflows.
    static std::vector<LogLine> TakeRecent();

    static void SetVerbose(bool verbose);
    // Off silences stderr (tests that provoke errors); the ring still fills.
    static void SetEcho(bool echo);
    // Empties the ring and restores the defaults: not verbose, echo on.
    static void ResetClassState();

    static std::string_view LevelName(LogLevel level);
};

} // namespace furrow
