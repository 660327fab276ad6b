/*
 * Flattens an object graph into records, breadth first. Encode queues the root; writing an object
 * puts value types and first-seen strings in place, and other objects become references whose
 * first lookup queues them for the top level. Object, value type and library ids are all drawn
 * from nextId_, so the order of the calls to LookUp, NextValueTypeId and LibraryId decides the
 * numbers in the output, and moving one of them changes the stream. A graph that breaks a rule
 * ends in std::invalid_argument.
 */
#include "nrbf/GraphEncoder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace nrbf {

namespace {

[[noreturn]] void Malformed(const std::string& what) { throw std::invalid_argument("nrbf graph: " + what); }

// LibraryOf returns this by reference, so it has to outlive the call.
const std::string kSystemLibrary;

BinaryArrayType ArrayTypeOf(ArrayObject::Kind kind, bool offset) {
    switch (kind) {
    case ArrayObject::Kind::Single:
        return offset ? BinaryArrayType::SingleOffset : BinaryArrayType::Single;
    case ArrayObject::Kind::Jagged:
        return offset ? BinaryArrayType::JaggedOffset : BinaryArrayType::Jagged;
    case ArrayObject::Kind::Rectangular:
        break;
    }
    return offset ? BinaryArrayType::RectangularOffset : BinaryArrayType::Rectangular;
}

// Checks that the items fill the shape exactly: lengths 2 and 3 need 6 items. A negative length is
// refused before the multiplication, where the cast would turn it into a huge factor.
void CheckShape(const ArrayObject& array) {
    if (array.lengths.empty() || array.lengths.size() != array.lowerBounds.size())
        Malformed("array needs one length and one lower bound per dimension");
    if (array.kind != ArrayObject::Kind::Rectangular && array.lengths.size() != 1)
        Malformed("single and jagged arrays have one dimension");
    std::size_t count = 1;
    for (std::int32_t length : array.lengths) {
        if (length < 0) Malformed("negative array length");
        count *= static_cast<std::size_t>(length);
    }
    if (count != array.items.size())
        Malformed("array holds " + std::to_string(array.items.size()) + " items for " +
                  std::to_string(count) + " slots");
}

} // namespace

// Both tables have one entry per node, indexed by NodeRef. An id of 0 means none given yet; open_
// marks the class instances now being written.
GraphEncoder::GraphEncoder(const ObjectGraph& graph)
    : graph_(graph), ids_(graph.Size(), 0), open_(graph.Size(), false) {}

std::vector<Record> GraphEncoder::Encode(const ObjectGraph& graph) {
    if (!graph.Contains(graph.Root())) Malformed("root is not a node of the graph");
    GraphEncoder encoder(graph);
    bool isNew = false;
    // The header carries the root's id, so the id is drawn before any record is written.
    const std::int32_t rootId = encoder.LookUp(graph.Root(), isNew);
    encoder.records_.push_back({SerializationHeader{rootId, -1, 1, 0}});
    encoder.queue_.push_back(graph.Root());
    // Writing a node may append more to the queue. A node is queued only when its id is new, so
    // shared objects are written once and cycles come to an end.
    while (!encoder.queue_.empty()) {
        const NodeRef node = encoder.queue_.front();
        encoder.queue_.pop_front();
        encoder.WriteQueued(node, encoder.ids_[node.index]);
    }
    encoder.records_.push_back({MessageEnd{}});
    return std::move(encoder.records_);
}

std::int32_t GraphEncoder::LookUp(NodeRef node, bool& isNew) {
    isNew = false;
    // Repeating the last lookup takes no counter value. With the counter at 5, looking up a node
    // that has id 2 moves it to 6; asking for that node again at once leaves it at 6. The node has
    // an id by then, since previous_ is set only by a lookup that ensures one.
    if (previous_ == node) return ids_[node.index];
    if (nextId_ > std::numeric_limits<std::int32_t>::max()) Malformed("more objects than ids");
    // Every lookup takes a counter value, also for an object that has an id.
    const auto candidate = static_cast<std::int32_t>(nextId_++);
    previous_ = node;
    if (ids_[node.index] == 0) {
        ids_[node.index] = candidate;
        isNew = true;
    }
    return ids_[node.index];
}

std::int32_t GraphEncoder::Schedule(NodeRef node) {
    bool isNew = false;
    const std::int32_t id = LookUp(node, isNew);
    if (isNew) queue_.push_back(node);
    return id;
}

// Each use of a value type takes a fresh number, negated: a counter at 7 gives -7. The id is not
// kept in ids_, so a node used in two places is written out twice.
std::int32_t GraphEncoder::NextValueTypeId() {
    if (nextId_ > std::numeric_limits<std::int32_t>::max()) Malformed("more objects than ids");
    return -static_cast<std::int32_t>(nextId_++);
}

// Returns the library's id and, on first use, appends its defining record to out. Some callers
// want only that effect; the call has to come before the record that names the library is
// appended.
std::int32_t GraphEncoder::LibraryId(const std::string& library, std::vector<Record>& out) {
    if (library.empty()) return 0; // the system library is implied, never written
    const auto known = libraries_.find(library);
    if (known != libraries_.end()) return known->second;
    if (nextId_ > std::numeric_limits<std::int32_t>::max()) Malformed("more objects than ids");
    const auto id = static_cast<std::int32_t>(nextId_++);
    previous_.reset(); // the platform looks the library up under a fresh key object
    libraries_.emplace(library, id);
    out.push_back({BinaryLibrary{id, library}});
    return id;
}

const std::string& GraphEncoder::LibraryOf(const TypeSpec& type) const {
    return type.kind == BinaryType::Class ? type.library : kSystemLibrary;
}

// Goes by what the slot actually holds: an object slot with an instance from some library yields
// that library, an array yields that of its element type. A null leaves only the declared type to
// go by.
const std::string& GraphEncoder::LibraryOf(const Value& value, const TypeSpec& declared) const {
    if (value.IsNull()) return LibraryOf(declared);
    if (value.AsPrimitive() != nullptr) return kSystemLibrary;
    const ObjectGraph::Node& node = NodeOf(value);
    if (const auto* object = std::get_if<ClassObject>(&node)) return object->layout->library;
    if (const auto* array = std::get_if<ArrayObject>(&node)) return LibraryOf(array->element);
    return kSystemLibrary;
}

// Checks that the reference lies in the graph and that a class instance has a layout, so callers
// can use both without testing again.
const ObjectGraph::Node& GraphEncoder::NodeOf(const Value& value) const {
    const NodeRef* ref = value.AsNode();
    if (ref == nullptr || !graph_.Contains(*ref)) Malformed("value names no node of the graph");
    const ObjectGraph::Node& node = graph_[*ref];
    if (const auto* object = std::get_if<ClassObject>(&node); object != nullptr && object->layout == nullptr)
        Malformed("class instance without a layout");
    return node;
}

TypeInfo GraphEncoder::MakeTypeInfo(const TypeSpec& type, std::vector<Record>& out) {
    TypeInfo info{type.kind, type.primitive, type.className, 0};
    if (type.kind == BinaryType::Class) {
        // Without this check the type would carry library id 0, which no library record can
        // define.
        if (type.library.empty()) Malformed("class type " + type.className + " without a library");
        info.libraryId = LibraryId(type.library, out);
    }
    return info;
}

void GraphEncoder::WriteQueued(NodeRef node, std::int32_t id) {
    const ObjectGraph::Node& object = NodeOf(node);
    // Only a string that is itself the root gets here, because WriteString puts all others in
    // place.
    if (const auto* text = std::get_if<std::string>(&object)) {
        records_.push_back({BinaryObjectString{id, *text}});
    } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
        LibraryId(LibraryOf(array->element), records_);
        WriteArray(*array, id, records_);
    } else {
        WriteClass(node, id, records_);
    }
}

// Writes one instance to out, which is the top-level list for a queued object and the owner's
// value list for an inline value type. The record is appended last, after the libraries it names.
void GraphEncoder::WriteClass(NodeRef node, std::int32_t id, std::vector<Record>& out) {
    const auto& object = std::get<ClassObject>(graph_[node]);
    const ClassLayout& layout = *object.layout;
    if (object.members.size() != layout.members.size())
        Malformed(layout.name + " has " + std::to_string(object.members.size()) + " values for " +
                  std::to_string(layout.members.size()) + " members");
    // Only inline value types recurse into this method, as other objects are queued. Meeting an
    // open node again therefore means nesting without end.
    if (open_[node.index]) Malformed("value type " + layout.name + " contains itself");
    open_[node.index] = true;

    // Libraries go out before the record that first names them: the class's
    // own, then those of the members' types (the declared one for a null).
    LibraryId(layout.library, out);
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        const TypeSpec& declared = layout.members[i].type;
        // Values in primitive and string slots bring no library, so they are skipped.
        if (declared.kind != BinaryType::Primitive && declared.kind != BinaryType::String)
            LibraryId(LibraryOf(object.members[i], declared), out);
    }

    std::vector<Record> values;
    values.reserve(layout.members.size());
    const auto seen = classes_.find(layout.name);
    // The table is keyed by name alone, so the layouts must match as well: a type of the same name
    // with other members or another library gets a full record. The pointer test spares the deep
    // comparison when instances share a layout.
    const bool repeat =
        seen != classes_.end() && (seen->second.layout == &layout || *seen->second.layout == layout);
    Record record;
    if (repeat) {
        // The second id is that of the first instance written with this layout; GraphDecoder files
        // layouts under the same id.
        record.body = ClassWithId{id, seen->second.id, {}};
    } else {
        ClassInfo info{id, layout.name, {}};
        std::vector<TypeInfo> types;
        for (const ClassLayout::Member& member : layout.members) {
            info.memberNames.push_back(member.name);
            // May append libraries of declared types to out, which still precede this record
            // because it is not appended yet.
            types.push_back(MakeTypeInfo(member.type, out));
        }
        if (layout.library.empty())
            record.body = SystemClassWithMembersAndTypes{std::move(info), std::move(types), {}};
        else
            record.body = ClassWithMembersAndTypes{
                std::move(info), std::move(types), LibraryId(layout.library, out), {}};
        // Entered before the values are written, so that a nested instance of the class can
        // already use the short form. A later layout with the same name does not replace the
        // entry.
        if (seen == classes_.end()) classes_.emplace(layout.name, WrittenClass{id, &layout});
    }
    // Nested value types append to this list, so a library first needed deep inside one is defined
    // among the values, where the decoder accepts it.
    for (std::size_t i = 0; i < layout.members.size(); ++i)
        WriteValue(object.members[i], layout.members[i].type, values);
    // The three class records each have a values field; the requires test lets the visitor compile
    // for the other alternatives, where it does nothing.
    std::visit(
        [&values](auto& body) {
            if constexpr (requires { body.values = std::move(values); }) body.values = std::move(values);
        },
        record.body);
    out.push_back(std::move(record));
    // Cleared so that the same value can be written again in another place.
    open_[node.index] = false;
}

void GraphEncoder::WriteArray(const ArrayObject& array, std::int32_t id, std::vector<Record>& out) {
    CheckShape(array);
    const bool offset =
        std::any_of(array.lowerBounds.begin(), array.lowerBounds.end(), [](auto b) { return b != 0; });
    const TypeSpec& element = array.element;
    const auto length = static_cast<std::int32_t>(array.items.size());

    // The short forms carry neither kind nor bounds, so they fit only a single array that starts
    // at 0. One with lower bound 1 takes the general form below, even for primitives.
    if (array.kind == ArrayObject::Kind::Single && !offset && element.kind == BinaryType::Primitive) {
        ArraySinglePrimitive record{id, element.primitive, {}};
        record.values.reserve(array.items.size());
        for (const Value& item : array.items) {
            const Primitive* value = item.AsPrimitive();
            if (value == nullptr || value->Type() != element.primitive)
                Malformed("item of a primitive array does not have the element type");
            record.values.push_back(*value);
        }
        out.push_back({std::move(record)});
        return;
    }

    Record record;
    if (array.kind == ArrayObject::Kind::Single && !offset && element.kind == BinaryType::String) {
        record.body = ArraySingleString{id, length, {}};
    } else if (array.kind == ArrayObject::Kind::Single && !offset && element.kind == BinaryType::Object) {
        record.body = ArraySingleObject{id, length, {}};
    } else {
        BinaryArray binary{id, ArrayTypeOf(array.kind, offset), array.lengths,
                           {}, MakeTypeInfo(element, out),      {}};
        if (offset) binary.lowerBounds = array.lowerBounds;
        record.body = std::move(binary);
    }

    // Only single-dimensional arrays fold null runs; other shapes write each null.
    const bool foldNulls = array.kind == ArrayObject::Kind::Single;
    std::vector<Record> items;
    items.reserve(array.items.size());
    for (const Value& item : array.items) {
        // A null in a primitive array is not counted here but passed on to WriteValue, which
        // rejects it.
        if (item.IsNull() && element.kind != BinaryType::Primitive) {
            if (foldNulls)
                ++pendingNulls_;
            else
                items.push_back({ObjectNull{}});
            continue;
        }
        // The run must go out before the next item to keep positions: null, null, x, null becomes
        // a run of 2, x and a single null. Arrays are never written inside one another, so
        // pendingNulls_ serves one array at a time.
        FlushNulls(items);
        WriteValue(item, element, items);
    }
    FlushNulls(items);
    std::visit(
        [&items](auto& body) {
            if constexpr (requires { body.items = std::move(items); }) body.items = std::move(items);
        },
        record.body);
    out.push_back(std::move(record));
}

void GraphEncoder::WriteValue(const Value& value, const TypeSpec& declared, std::vector<Record>& out) {
    const Primitive* primitive = value.AsPrimitive();
    // Tested first so that a null in a primitive slot is an error and not an ObjectNull. The value
    // goes out without its type, so it has to match the declared one exactly.
    if (declared.kind == BinaryType::Primitive) {
        if (primitive == nullptr || primitive->Type() != declared.primitive)
            Malformed("value does not have the declared primitive type");
        out.push_back({MemberPrimitiveUnTyped{*primitive}});
        return;
    }
    if (value.IsNull()) {
        out.push_back({ObjectNull{}});
        return;
    }
    if (primitive != nullptr) {
        // The slot's declared type does not say which primitive this is, so the record must: an
        // integer in an object slot takes this path.
        out.push_back({MemberPrimitiveTyped{*primitive}});
        return;
    }
    const ObjectGraph::Node& node = NodeOf(value);
    const NodeRef ref = *value.AsNode();
    if (std::holds_alternative<std::string>(node)) {
        WriteString(ref, out);
        return;
    }
    const auto* object = std::get_if<ClassObject>(&node);
    // A value type is written in place, unless boxed in an object slot.
    if (object != nullptr && object->valueType && declared.kind != BinaryType::Object) {
        WriteClass(ref, NextValueTypeId(), out);
        return;
    }
    // Arrays, reference types and boxed value types are written later from the queue, so deep
    // chains of references cause no recursion here.
    out.push_back({MemberReference{Schedule(ref)}});
}

// The first use carries the text in place and later ones refer back to it, so strings are not
// queued from here.
void GraphEncoder::WriteString(NodeRef node, std::vector<Record>& out) {
    bool isNew = false;
    const std::int32_t id = LookUp(node, isNew);
    if (isNew)
        out.push_back({BinaryObjectString{id, std::get<std::string>(graph_[node])}});
    else
        out.push_back({MemberReference{id}});
}

// Picks the shortest form for the run: nothing for 0, a plain null for 1, a byte count for 2 to
// 255 and a 32-bit count from 256 up. The reset lets the next run start from zero.
void GraphEncoder::FlushNulls(std::vector<Record>& out) {
    if (pendingNulls_ == 1)
        out.push_back({ObjectNull{}});
    else if (pendingNulls_ > 1 && pendingNulls_ < 256)
        out.push_back({ObjectNullMultiple256{static_cast<std::uint8_t>(pendingNulls_)}});
    else if (pendingNulls_ >= 256)
        out.push_back({ObjectNullMultiple{static_cast<std::int32_t>(pendingNulls_)}});
    pendingNulls_ = 0;
}

} // namespace nrbf
