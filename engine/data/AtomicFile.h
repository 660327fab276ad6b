#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// Whole-file writes that either replace the target completely or leave it as
// it was: the bytes go to <name>.tmp beside it, are synced, and the temporary
// is renamed over the target. A crash or a full disk mid-write never leaves
// a half-written target.
class AtomicFile {
public:
    // On failure returns false, leaves the target untouched, removes the
    // temporary and, when error is given, says what went wrong.
    static bool Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      std::string* error = nullptr);
    static bool Write(const std::filesystem::path& target, std::string_view text,
                      std::string* error = nullptr);
    static bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                        std::string* error = nullptr);

    // Test hook: every later write stops with "no space left" once this many
    // bytes of a file went out, as a filling disk would. nullopt disarms it.
    static void SetFailAfterBytes(std::optional<std::size_t> bytes);
};

} // namespace furrow
