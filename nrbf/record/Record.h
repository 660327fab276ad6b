/*
 * Joins the record types into one variant, so that a whole stream is plain data that can be built,
 * compared and visited. The class and array types included here hold vectors of Record while it is
 * only forward declared, and become fully usable once the struct below is complete.
 */
#pragma once
#include "nrbf/RecordType.h"
#include "nrbf/record/ArraySingleObject.h"
#include "nrbf/record/ArraySinglePrimitive.h"
#include "nrbf/record/ArraySingleString.h"
#include "nrbf/record/BinaryArray.h"
#include "nrbf/record/BinaryLibrary.h"
#include "nrbf/record/BinaryObjectString.h"
#include "nrbf/record/ClassWithId.h"
#include "nrbf/record/ClassWithMembersAndTypes.h"
#include "nrbf/record/MemberPrimitiveTyped.h"
#include "nrbf/record/MemberPrimitiveUnTyped.h"
#include "nrbf/record/MemberReference.h"
#include "nrbf/record/MessageEnd.h"
#include "nrbf/record/ObjectNull.h"
#include "nrbf/record/ObjectNullMultiple.h"
#include "nrbf/record/ObjectNullMultiple256.h"
#include "nrbf/record/SerializationHeader.h"
#include "nrbf/record/SystemClassWithMembersAndTypes.h"

#include <variant>

namespace nrbf {

// One record of the stream. Class and array records own the records of
// their values, so a stream is a short list of top-level trees.
struct Record {
    using Body = std::variant<SerializationHeader, BinaryLibrary, ClassWithMembersAndTypes,
                              SystemClassWithMembersAndTypes, ClassWithId, BinaryObjectString,
                              MemberReference, ObjectNull, ObjectNullMultiple, ObjectNullMultiple256,
                              MemberPrimitiveTyped, MemberPrimitiveUnTyped, ArraySinglePrimitive,
                              ArraySingleObject, ArraySingleString, BinaryArray, MessageEnd>;

    // A default-constructed Record holds the first alternative, a SerializationHeader with its
    // default values.
    Body body;

    // Compares the alternative first and then its contents, down through nested records, so a
    // typed and an untyped primitive of equal value still differ.
    bool operator==(const Record&) const = default;
};

} // namespace nrbf
