#include "engine/core/Tag.h"

#include <deque>
#include <unordered_map>

namespace furrow {

namespace {

// Never emptied: tags held in statics keep their numbers across scenes and
// tests. A deque keeps the names where they are as it grows.
struct Names {
    std::deque<std::string> byId{"Untagged"};
    std::unordered_map<std::string_view, int> ids{{byId.front(), 0}};
};

Names& TagNames() {
    static auto* names = new Names;
    return *names;
}

} // namespace

Tag::Tag(std::string_view name) {
    Names& names = TagNames();
    auto it = names.ids.find(name);
    if (it == names.ids.end()) {
        names.byId.emplace_back(name);
        it = names.ids.emplace(names.byId.back(), static_cast<int>(names.byId.size()) - 1).first;
    }
    id_ = it->second;
}

const std::string& Tag::name() const { return TagNames().byId[static_cast<std::size_t>(id_)]; }

} // namespace furrow
