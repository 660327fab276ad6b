/*
 * Keeps one process-wide table from names to texture numbers: setting a name again replaces its
 * number, removing an absent name does nothing, and a failed lookup adds no entry.
 */
#include "engine/core/SharedTextures.h"

#include <map>

namespace furrow {

namespace {

std::map<std::string, unsigned, std::less<>>& Table() {
    static std::map<std::string, unsigned, std::less<>> table;
    return table;
}

} // namespace

void SharedTextures::Set(const std::string& name, unsigned texture) { Table()[name] = texture; }

void SharedTextures::Remove(const std::string& name) { Table().erase(name); }

unsigned SharedTextures::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? 0 : it->second;
}

} // namespace furrow
