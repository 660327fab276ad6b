#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// Whole-file writes that either replace the target completely or leave it as
// it was: the bytes go to a temporary beside it, are synced, and the
// temporary is renamed over the target. A crash or a full disk mid-write
// never leaves a half-written target. Each write has a temporary of its own
// (<name>.tmp-<process>-<count>), so two writers never share one.
class AtomicFile {
public:
    // What every temporary's name has after the target's name.
    static constexpr const char* kTempMark = ".tmp-";

    // On failure returns false, leaves the target untouched, removes the
    // temporary and, when error is given, says what went wrong.
    static bool Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      std::string* error = nullptr);
    static bool Write(const std::filesystem::path& target, std::string_view text,
                      std::string* error = nullptr);
    // Refuses, before reading, a file of more than maxBytes.
    static bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                        std::string* error = nullptr,
                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // Whether a name in a folder is one of the temporaries a write leaves
    // behind when it is killed (the older fixed <name>.tmp included).
    static bool IsTemporary(const std::filesystem::path& path);

    // Test hook: every later write stops with "no space left" once this many
    // bytes of a file went out, as a filling disk would. nullopt disarms it.
    static void SetFailAfterBytes(std::optional<std::size_t> bytes);
};

} // namespace furrow
