#pragma once
#include "nrbf/TypeSpec.h"

#include <string>
#include <vector>

namespace nrbf {

// What a class record declares: the type's full name, its library and the
// members in serialisation order. Instances of one type share one layout.
struct ClassLayout {
    struct Member {
        std::string name;
        TypeSpec type;

        bool operator==(const Member&) const = default;
    };

    std::string name;
    std::string library; // empty for the system library
    std::vector<Member> members;

    bool operator==(const ClassLayout&) const = default;
};

} // namespace nrbf
