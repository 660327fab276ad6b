#pragma once
#include <string>
#include <string_view>

namespace furrow {

// A tag's name stood for by a number, the same for the same name for the
// life of the program: two tags compare as two numbers, so checking the tag
// of every contact in every frame costs no string comparison.
class Tag {
public:
    // "Untagged".
    Tag() = default;
    explicit Tag(std::string_view name);

    const std::string& name() const;
    bool operator==(const Tag& other) const { return id_ == other.id_; }

private:
    int id_ = 0;
};

} // namespace furrow
