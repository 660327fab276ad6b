/*
 * Decoding runs in two passes over one stream's records. The first walks them in order, adding a
 * node to graph_ for each object and noting its id in objects_, while references to other objects
 * are only queued in pending_ with the slot they belong to. The second fills those slots once
 * every id is known, which lets objects refer forwards, to themselves or in cycles. Classes and
 * arrays recurse through DecodeValues into DecodeObject for whatever is nested in them. Libraries
 * and class layouts are looked up at once, so they must come before their use.
 */
#include "nrbf/GraphDecoder.h"

#include "nrbf/DecodeError.h"
#include "nrbf/Quoted.h"

#include <algorithm>

namespace nrbf {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw DecodeError(what); }

ArrayObject::Kind KindOf(BinaryArrayType type) {
    switch (type) {
    case BinaryArrayType::Single:
    case BinaryArrayType::SingleOffset:
        return ArrayObject::Kind::Single;
    case BinaryArrayType::Jagged:
    case BinaryArrayType::JaggedOffset:
        return ArrayObject::Kind::Jagged;
    case BinaryArrayType::Rectangular:
    case BinaryArrayType::RectangularOffset:
        break;
    }
    return ArrayObject::Kind::Rectangular;
}

// Builds the array's shape only, with lower bound 0; the caller supplies the items.
ArrayObject SingleArray(TypeSpec element, std::int32_t length) {
    return ArrayObject{ArrayObject::Kind::Single, std::move(element), {length}, {0}, {}};
}

} // namespace

ObjectGraph GraphDecoder::Decode(const std::vector<Record>& records) {
    if (records.empty() || !std::holds_alternative<SerializationHeader>(records.front().body))
        Fail("stream has no serialization header");
    // A lone header fails here, so past this point there are at least two records and the loop
    // below skips exactly the first and the last.
    if (!std::holds_alternative<MessageEnd>(records.back().body)) Fail("stream has no MessageEnd");
    GraphDecoder decoder;
    for (std::size_t i = 1; i + 1 < records.size(); ++i)
        decoder.DecodeTopLevel(records[i]);
    decoder.ResolveReferences();
    const std::int32_t rootId = std::get<SerializationHeader>(records.front().body).rootId;
    const auto root = decoder.objects_.find(rootId);
    // The root is looked up after the whole stream is decoded, so it may be any top-level or
    // nested object, but not an inline value type.
    if (root == decoder.objects_.end() || root->second.valueType)
        Fail("root object " + std::to_string(rootId) + " is not defined");
    decoder.graph_.SetRoot(root->second.node);
    return std::move(decoder.graph_);
}

void GraphDecoder::DecodeTopLevel(const Record& record) {
    if (const auto* library = std::get_if<BinaryLibrary>(&record.body)) {
        DefineLibrary(*library);
        return;
    }
    DecodeObject(record, false);
}

// Adds the object held by one record, with everything nested in it, and returns its node. The
// inlined flag matters only to classes, where it permits a negative id; strings and arrays need a
// positive id in either case.
NodeRef GraphDecoder::DecodeObject(const Record& record, bool inlined) {
    if (const auto* r = std::get_if<ClassWithMembersAndTypes>(&record.body)) {
        auto layout = MakeLayout(r->classInfo, r->memberTypes, LibraryName(r->libraryId));
        // Stored before the values are decoded, because a ClassWithId among them may already reuse
        // this layout, as when a list node contains the next node.
        layouts_[r->classInfo.objectId] = layout;
        return DecodeClass(r->classInfo.objectId, std::move(layout), r->values, inlined);
    }
    if (const auto* r = std::get_if<SystemClassWithMembersAndTypes>(&record.body)) {
        auto layout = MakeLayout(r->classInfo, r->memberTypes, {});
        layouts_[r->classInfo.objectId] = layout;
        return DecodeClass(r->classInfo.objectId, std::move(layout), r->values, inlined);
    }
    if (const auto* r = std::get_if<ClassWithId>(&record.body)) {
        // A ClassWithId brings no member list of its own; metadataId is the object id of an
        // earlier class record whose layout it shares.
        const auto layout = layouts_.find(r->metadataId);
        if (layout == layouts_.end())
            Fail("class metadata id " + std::to_string(r->metadataId) + " is not defined before use");
        return DecodeClass(r->objectId, layout->second, r->values, inlined);
    }
    if (const auto* r = std::get_if<BinaryObjectString>(&record.body)) {
        CheckObjectId(r->objectId, "string");
        const NodeRef node = graph_.Add(r->value);
        DefineObject(r->objectId, node, false);
        return node;
    }
    if (const auto* r = std::get_if<ArraySinglePrimitive>(&record.body)) {
        CheckObjectId(r->objectId, "array");
        ArrayObject array =
            SingleArray(TypeSpec::Of(r->primitiveType), static_cast<std::int32_t>(r->values.size()));
        array.items.assign(r->values.begin(), r->values.end());
        const NodeRef node = graph_.Add(std::move(array));
        DefineObject(r->objectId, node, false);
        return node;
    }
    if (const auto* r = std::get_if<ArraySingleObject>(&record.body))
        return DecodeArray(r->objectId, SingleArray(TypeSpec::Object(), r->length), r->items);
    if (const auto* r = std::get_if<ArraySingleString>(&record.body))
        return DecodeArray(r->objectId, SingleArray(TypeSpec::String(), r->length), r->items);
    if (const auto* r = std::get_if<BinaryArray>(&record.body)) {
        ArrayObject array{KindOf(r->arrayType), MakeTypeSpec(r->elementType), r->lengths, r->lowerBounds, {}};
        // Array shapes without bounds on the wire get one 0 per dimension, so later code finds
        // lowerBounds as long as lengths.
        if (array.lowerBounds.empty()) array.lowerBounds.assign(array.lengths.size(), 0);
        return DecodeArray(r->objectId, std::move(array), r->items);
    }
    Fail("record of kind " + std::to_string(record.body.index()) + " is not an object");
}

// Appends the values of one class or array to out, where a value's position is its slot in the
// owner. Records and slots don't match one to one: a library definition takes no slot and a run of
// nulls takes several. Callers therefore compare the final size with the one they expect.
void GraphDecoder::DecodeValues(const std::vector<Record>& records, NodeRef owner, std::vector<Value>& out) {
    for (const Record& record : records) {
        if (const auto* library = std::get_if<BinaryLibrary>(&record.body)) {
            DefineLibrary(*library);
        } else if (const auto* value = std::get_if<MemberPrimitiveUnTyped>(&record.body)) {
            out.emplace_back(value->value);
        } else if (const auto* typed = std::get_if<MemberPrimitiveTyped>(&record.body)) {
            out.emplace_back(typed->value);
        } else if (const auto* reference = std::get_if<MemberReference>(&record.body)) {
            // The slot is read before the placeholder is appended: with three values already in
            // out, the reference gets slot 3 and the empty value then occupies it.
            pending_.push_back({owner, static_cast<std::uint32_t>(out.size()), reference->idRef});
            out.emplace_back();
        } else if (std::holds_alternative<ObjectNull>(record.body)) {
            out.emplace_back();
        } else if (const auto* run = std::get_if<ObjectNullMultiple256>(&record.body)) {
            // Two values followed by a run of 3 make out five long, with the new slots empty.
            out.resize(out.size() + run->nullCount);
        } else if (const auto* wide = std::get_if<ObjectNullMultiple>(&record.body)) {
            // A negative count would turn into a huge size once converted, so it is treated as 0.
            out.resize(out.size() + static_cast<std::size_t>(std::max(wide->nullCount, 0)));
        } else {
            out.emplace_back(DecodeObject(record, true));
        }
    }
}

NodeRef GraphDecoder::DecodeClass(std::int32_t id, std::shared_ptr<const ClassLayout> layout,
                                  const std::vector<Record>& values, bool inlined) {
    // Zero is never valid, and a negative id is accepted only for a class nested in another
    // object's values. The sign alone decides below whether the instance is a value type.
    if (id == 0 || (id < 0 && !inlined))
        Fail("class " + Quoted(layout->name) + " has object id " + std::to_string(id) +
             (id < 0 ? "; negative ids are for inline value types" : ""));
    const bool valueType = id < 0;
    if (valueType) {
        // openValueTypes_ holds the value types whose members are being decoded right now,
        // outermost first. Types are matched by name and library rather than by pointer, since two
        // class records can describe the same type with separate layouts.
        const bool nested =
            std::any_of(openValueTypes_.begin(), openValueTypes_.end(), [&](const ClassLayout* open) {
                return open->name == layout->name && open->library == layout->library;
            });
        if (nested) Fail("value type " + Quoted(layout->name) + " contains itself");
    }
    // The node is added and its id defined before the values, because queued references need the
    // owner's NodeRef. The members gather in a local vector and move into the node at the end, so
    // no reference into graph_ is held while nested objects add nodes.
    const NodeRef node = graph_.Add(ClassObject{layout, {}, valueType});
    DefineObject(id, node, valueType);
    std::vector<Value> members;
    members.reserve(layout->members.size());
    if (valueType) openValueTypes_.push_back(layout.get());
    DecodeValues(values, node, members);
    if (valueType) openValueTypes_.pop_back();
    if (members.size() != layout->members.size())
        Fail("class " + Quoted(layout->name) + " has " + std::to_string(members.size()) + " values for " +
             std::to_string(layout->members.size()) + " members");
    std::get<ClassObject>(graph_[node]).members = std::move(members);
    return node;
}

// Takes an array whose shape is set and whose items are empty, and decodes exactly as many items
// as the product of its lengths: lengths 2 and 3 need 6, and a zero length needs none.
NodeRef GraphDecoder::DecodeArray(std::int32_t id, ArrayObject array, const std::vector<Record>& items) {
    CheckObjectId(id, "array");
    std::size_t count = 1;
    for (std::int32_t length : array.lengths)
        count *= static_cast<std::size_t>(length);
    // An empty array holds the node's place, giving nested items and queued references an owner;
    // the finished array replaces it below.
    const NodeRef node = graph_.Add(ArrayObject{});
    DefineObject(id, node, false);
    array.items.reserve(count);
    DecodeValues(items, node, array.items);
    if (array.items.size() != count)
        Fail("array " + std::to_string(id) + " has " + std::to_string(array.items.size()) +
             " items for length " + std::to_string(count));
    std::get<ArrayObject>(graph_[node]) = std::move(array);
    return node;
}

// Pairs names and types by index, so info must carry at least as many member names as there are
// types. A member type naming a class looks up its library here, which must already be defined.
std::shared_ptr<const ClassLayout>
GraphDecoder::MakeLayout(const ClassInfo& info, const std::vector<TypeInfo>& types, std::string library) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = info.name;
    layout->library = std::move(library);
    layout->members.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        layout->members.push_back({info.memberNames[i], MakeTypeSpec(types[i])});
    return layout;
}

TypeSpec GraphDecoder::MakeTypeSpec(const TypeInfo& type) const {
    switch (type.type) {
    case BinaryType::Primitive:
        return TypeSpec::Of(type.primitive);
    case BinaryType::PrimitiveArray:
        return TypeSpec::PrimitiveArray(type.primitive);
    case BinaryType::SystemClass:
        return TypeSpec::SystemClass(type.className);
    case BinaryType::Class:
        return TypeSpec::Class(type.className, LibraryName(type.libraryId));
    case BinaryType::String:
        return TypeSpec::String();
    case BinaryType::ObjectArray:
        return TypeSpec::ObjectArray();
    case BinaryType::StringArray:
        return TypeSpec::StringArray();
    case BinaryType::Object:
        break;
    }
    return TypeSpec::Object();
}

// The reference points into libraries_, whose entries are never erased or changed during decoding.
const std::string& GraphDecoder::LibraryName(std::int32_t id) const {
    const auto library = libraries_.find(id);
    if (library == libraries_.end()) Fail("library id " + std::to_string(id) + " is not defined before use");
    return library->second;
}

void GraphDecoder::DefineLibrary(const BinaryLibrary& library) {
    if (library.libraryId <= 0)
        Fail("library " + Quoted(library.name) + " has id " + std::to_string(library.libraryId));
    // An empty name would stand for the system library, which is never written.
    if (library.name.empty()) Fail("library " + std::to_string(library.libraryId) + " has no name");
    // Libraries and objects share one id space. This checks a new library against both maps, and
    // DefineObject does the same for a new object.
    if (objects_.contains(library.libraryId) || !libraries_.emplace(library.libraryId, library.name).second)
        Fail("id " + std::to_string(library.libraryId) + " defined twice");
}

void GraphDecoder::CheckObjectId(std::int32_t id, const char* what) const {
    if (id <= 0) Fail(std::string(what) + " has object id " + std::to_string(id));
}

void GraphDecoder::DefineObject(std::int32_t id, NodeRef node, bool valueType) {
    if (libraries_.contains(id) || !objects_.emplace(id, Object{node, valueType}).second)
        Fail("id " + std::to_string(id) + " defined twice");
}

// Runs after all records are decoded, when each owner holds its final values and the queued slot
// numbers index into them directly. An unknown id or one of an inline value type is rejected,
// since value types have no identity to refer to.
void GraphDecoder::ResolveReferences() {
    for (const PendingReference& reference : pending_) {
        const auto target = objects_.find(reference.id);
        if (target == objects_.end()) Fail("reference to undefined object " + std::to_string(reference.id));
        if (target->second.valueType) Fail("reference to inline value type " + std::to_string(reference.id));
        ObjectGraph::Node& owner = graph_[reference.owner];
        auto* object = std::get_if<ClassObject>(&owner);
        // Only classes and arrays queue references, so an owner that isn't a class is an array.
        std::vector<Value>& slots = object != nullptr ? object->members : std::get<ArrayObject>(owner).items;
        slots[reference.slot] = target->second.node;
    }
}

} // namespace nrbf
