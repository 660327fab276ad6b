#pragma once
#include "nrbf/BinaryType.h"
#include "nrbf/PrimitiveType.h"

#include <string>

namespace nrbf {

// The declared type of a member or of an array's elements, with libraries
// named rather than numbered (ids only exist on the wire).
struct TypeSpec {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null; // Primitive and PrimitiveArray
    std::string className;                         // SystemClass and Class
    std::string library;                           // Class only, never empty there

    static TypeSpec Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static TypeSpec String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static TypeSpec Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static TypeSpec SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    static TypeSpec Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    static TypeSpec ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
    static TypeSpec StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
    static TypeSpec PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

    bool operator==(const TypeSpec&) const = default;
};

} // namespace nrbf
