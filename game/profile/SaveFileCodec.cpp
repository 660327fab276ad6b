/*
 * Converts a GameData to the save file's bytes and back by way of an nrbf object graph. A Schema
 * chosen at compile time for each C++ type gives its declared type in the file and both directions
 * of the mapping; records take theirs from one table of fields, so writing and reading cannot
 * drift apart. Encoding adds children to the graph before the object that refers to them and names
 * the root last. Decoding starts at the root and fetches each object through a single Decoder,
 * which compares it with the expected layout and remembers what it gave out. A misfit throws
 * Mismatch, which gathers its path on the way up and becomes an nrbf::Error in FromGraph.
 */
#include "game/profile/SaveFileCodec.h"

#include "game/profile/SaveLimits.h"
#include "nrbf/Quoted.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

namespace furrow {

namespace {

using nrbf::ArrayObject;
using nrbf::ClassLayout;
using nrbf::ClassObject;
using nrbf::NodeRef;
using nrbf::ObjectGraph;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::TypeSpec;
using nrbf::Value;

// An owning copy, because a std::string cannot be joined by + with the header's string_view, as
// the list names below need. The layouts read it when first asked for, so that must not happen
// during another file's static initialisation.
const std::string kLibrary(SaveFileCodec::kLibrary);

// Why a graph is not a save; the path to the value grows as it unwinds.
class Mismatch : public std::runtime_error {
public:
    // For a fault in the value at hand: the thrower does not know where that value sits, so the
    // path starts empty and the enclosing Within calls fill it in.
    explicit Mismatch(const std::string& reason) : std::runtime_error(reason) {}
    // For a fault in a named part that is noticed after its Within has already returned, as with a
    // negative _size.
    Mismatch(std::string path, const std::string& reason)
        : std::runtime_error(reason), path_(std::move(path)) {}

    // Puts one more outer segment in front of the path. "fields" around "_items[0].type" gives
    // "fields._items[0].type", while "_items" around "[0].type" gives "_items[0].type": an index
    // follows its array without a dot, and an empty path adds none either.
    Mismatch Within(const std::string& segment) const {
        const bool index = !path_.empty() && path_.front() == '[';
        return {segment + (path_.empty() || index ? "" : ".") + path_, what()};
    }
    const std::string& Path() const { return path_; }

private:
    // Runs from the outermost segment to the innermost and is relative to the last Within passed;
    // empty means the value itself.
    std::string path_;
};

// Runs step and passes on its result, by value, or nothing for a void step. Nested calls each
// catch and rethrow, so the innermost segment is added first. Exceptions other than Mismatch pass
// through untouched.
template <class F> auto Within(const std::string& segment, F&& step) {
    try {
        return step();
    } catch (const Mismatch& mismatch) {
        throw mismatch.Within(segment);
    }
}

// Passed by reference through every Encode, so that all objects land in one graph and the
// references between them hold.
struct Encoder {
    ObjectGraph graph;
};

// Serves only the wording of mismatch messages; comparisons use the TypeSpec itself.
std::string Describe(const TypeSpec& type) {
    switch (type.kind) {
    case nrbf::BinaryType::Primitive:
        return std::string(nrbf::Name(type.primitive));
    case nrbf::BinaryType::PrimitiveArray:
        return std::string(nrbf::Name(type.primitive)) + "[]";
    case nrbf::BinaryType::String:
        return "string";
    case nrbf::BinaryType::SystemClass:
    case nrbf::BinaryType::Class:
        return nrbf::Quoted(type.className);
    case nrbf::BinaryType::Object:
    case nrbf::BinaryType::ObjectArray:
    case nrbf::BinaryType::StringArray:
        // These kinds do not say what they hold, so they share the wording after the switch.
        break;
    }
    return "untyped object or array";
}

// "\"name\" (type)" of member i, or "the end" past the last one.
std::string Describe(const std::vector<ClassLayout::Member>& members, std::size_t i) {
    // Reached when one member list is the beginning of the other: with two members found where
    // three are expected and the first two equal, i is 2 and the found side reads "the end".
    if (i >= members.size()) return "the end";
    return nrbf::Quoted(members[i].name) + " (" + Describe(members[i].type) + ")";
}

// Hands out each node of the graph once: the game never shares an object
// between two places, and copying shared ones could multiply a small file
// into a huge GameData.
class Decoder {
public:
    // Keeps a reference to the graph, which must outlive the decoder. The flags cover one pass, so
    // each decoding of a graph needs a new Decoder.
    explicit Decoder(const ObjectGraph& graph) : graph_(graph), taken_(graph.Size(), false) {}

    // Returns the object a value refers to, as a reference into the graph, and marks it as used. T
    // must be one of the kinds a graph node can hold; what is the noun for the message, article
    // included.
    template <class T> const T& Take(const Value& value, const char* what) {
        if (value.IsNull()) throw Mismatch("is null, expected " + std::string(what));
        const NodeRef* ref = value.AsNode();
        if (ref == nullptr) throw Mismatch("is a primitive, expected " + std::string(what));
        // Must come before the lookups below, which use the reference as an index.
        if (!graph_.Contains(*ref)) throw Mismatch("names no object of the graph");
        const T* node = std::get_if<T>(&graph_[*ref]);
        if (node == nullptr) throw Mismatch("is not " + std::string(what));
        // If two members both name node 7, the first one decoded gets it and the second fails
        // here, even when the types fit both.
        if (taken_[ref->index]) throw Mismatch("is an object already used elsewhere in the file");
        taken_[ref->index] = true;
        return *node;
    }

    // Takes a class instance only if its layout equals the expected one. Callers then read
    // object.members by fixed position, which is sound only because names, types and order have
    // been compared here.
    const ClassObject& Class(const Value& value, const ClassLayout& expected, bool valueType) {
        const ClassObject& object = Take<ClassObject>(value, "a class instance");
        const ClassLayout& actual = *object.layout;
        // The library string is compared whole, version included, so a change to kLibrary makes
        // files written before it unreadable.
        if (actual.name != expected.name || actual.library != expected.library)
            throw Mismatch("is a " + nrbf::Quoted(actual.name) + " of " + nrbf::Quoted(actual.library) +
                           ", expected " + expected.name);
        if (actual.members != expected.members) {
            // Finds the first difference for the message. With x, z, y found where x, y, z is
            // expected, it stops at 1 and reports "z" against "y".
            std::size_t i = 0;
            while (i < actual.members.size() && i < expected.members.size() &&
                   actual.members[i] == expected.members[i])
                ++i;
            throw Mismatch(expected.name + " member " + std::to_string(i) + " is " +
                           Describe(actual.members, i) + ", expected " + Describe(expected.members, i));
        }
        // A record in place and a referenced object are stored differently in the file, so the
        // right members in the wrong form are refused too.
        if (object.valueType != valueType)
            throw Mismatch(expected.name +
                           (valueType ? " must be written in place" : " must be a referenced object"));
        return object;
    }

    // Takes an array only if its shape, start and element type are the expected ones. Callers may
    // then read lengths[0], and lengths[1] for a rectangular array, without checking the rank
    // again.
    const ArrayObject& Array(const Value& value, ArrayObject::Kind kind, const TypeSpec& element) {
        const ArrayObject& array = Take<ArrayObject>(value, "an array");
        const std::size_t rank = kind == ArrayObject::Kind::Rectangular ? 2 : 1;
        if (array.kind != kind || array.lengths.size() != rank) throw Mismatch("has the wrong array shape");
        // The format allows other lower bounds, but the C++ containers have no place to keep one.
        for (std::int32_t bound : array.lowerBounds)
            if (bound != 0) throw Mismatch("is an array that does not start at 0");
        if (array.element != element)
            throw Mismatch("is an array of " + nrbf::Quoted(array.element.className) + ", expected " +
                           element.className);
        return array;
    }

private:
    const ObjectGraph& graph_;
    // One flag per node, by node index; set once Take has handed the node out.
    std::vector<bool> taken_;
};

// How one C++ type maps to the graph: its declared type, and both directions.
template <class T> struct Schema;

template <class T> struct PrimitiveSchema {
    // The type is asked of an actual Primitive holding a T, so the declared type and the encoded
    // value agree without a table to maintain.
    static TypeSpec Type() { return TypeSpec::Of(Primitive(T{}).Type()); }
    static Value Encode(T value, Encoder&) { return Primitive(value); }
    static T Decode(const Value& value, Decoder&) {
        const Primitive* primitive = value.AsPrimitive();
        // There is no conversion: an int32 where a float is declared leaves held null and is
        // refused.
        const T* held = primitive != nullptr ? primitive->Get<T>() : nullptr;
        if (held == nullptr) throw Mismatch("is not a primitive of its declared type");
        return *held;
    }
};
template <> struct Schema<std::int32_t> : PrimitiveSchema<std::int32_t> {};
template <> struct Schema<float> : PrimitiveSchema<float> {};
template <> struct Schema<bool> : PrimitiveSchema<bool> {};
template <> struct Schema<std::uint8_t> : PrimitiveSchema<std::uint8_t> {};

// Strings are objects of their own in the graph, so they pass through Take like class instances. A
// null one is refused unless the field is optional.
template <> struct Schema<std::string> {
    static TypeSpec Type() { return TypeSpec::String(); }
    static Value Encode(const std::string& text, Encoder& encoder) { return encoder.graph.Add(text); }
    static std::string Decode(const Value& value, Decoder& decoder) {
        return decoder.Take<std::string>(value, "a string");
    }
};

// Declares the same type as a plain T, so making a field optional leaves the class layout as it
// is; only the value differs, with null standing for nullopt.
template <class T> struct Schema<std::optional<T>> {
    static TypeSpec Type() { return Schema<T>::Type(); }
    static Value Encode(const std::optional<T>& value, Encoder& encoder) {
        return value ? Schema<T>::Encode(*value, encoder) : Value();
    }
    static std::optional<T> Decode(const Value& value, Decoder& decoder) {
        // Has to come before T's own Decode, which treats null as a mismatch.
        if (value.IsNull()) return std::nullopt;
        return Schema<T>::Decode(value, decoder);
    }
};

// Enumerations travel as a value record of their name with one member value__.
template <class E> struct EnumInfo;
// kCount is the upper limit for decoding: 0 to 3 are accepted here. A new enumerator must raise
// it, or files that use the enumerator will not load.
template <> struct EnumInfo<CarType> {
    static constexpr const char* kName = "CarType";
    static constexpr std::int32_t kCount = 4;
};
template <> struct EnumInfo<TraktorInstrumentType> {
    static constexpr const char* kName = "TraktorInstrumentType";
    static constexpr std::int32_t kCount = 7;
};
template <> struct EnumInfo<FieldState> {
    static constexpr const char* kName = "FieldState";
    static constexpr std::int32_t kCount = 4;
};
// With a count of 1, the only value that loads is 0.
template <> struct EnumInfo<Agriculture> {
    static constexpr const char* kName = "Agriculture";
    static constexpr std::int32_t kCount = 1;
};

// Chosen for the enumerations listed above. EnumInfo is only declared for other types, so the
// requires clause fails for them and another Schema applies.
template <class E>
requires requires { EnumInfo<E>::kName; }
struct Schema<E> {
    static TypeSpec Type() { return TypeSpec::Class(EnumInfo<E>::kName, kLibrary); }
    // Built on first use and shared by every value of the enumeration, on both the encoding and
    // the decoding side.
    static const std::shared_ptr<const ClassLayout>& Layout() {
        static const auto layout = std::make_shared<const ClassLayout>(
            ClassLayout{EnumInfo<E>::kName, kLibrary, {{"value__", TypeSpec::Of(PrimitiveType::Int32)}}});
        return layout;
    }
    static Value Encode(E value, Encoder& encoder) {
        return encoder.graph.Add(ClassObject{Layout(), {Primitive(static_cast<std::int32_t>(value))}, true});
    }
    // Class has confirmed the single value__ member before members[0] is read.
    static E Decode(const Value& value, Decoder& decoder) {
        const ClassObject& object = decoder.Class(value, *Layout(), true);
        const std::int32_t raw =
            Within("value__", [&] { return Schema<std::int32_t>::Decode(object.members[0], decoder); });
        // Checked before the cast, so the game never receives a value outside the enumeration: a
        // raw 4 for CarType fails with "4 is not a CarType".
        if (raw < 0 || raw >= EnumInfo<E>::kCount)
            throw Mismatch(std::to_string(raw) + " is not a " + EnumInfo<E>::kName);
        return static_cast<E>(raw);
    }
};

// A record: its class name, whether it is a value record, and its members in
// file order, each bound to the C++ field that holds it.
template <class R, class M> struct Field {
    // The member's name in the file, which may differ from the C++ field's: "_capacity" is held in
    // capacity.
    const char* name;
    M R::*member;
};
// Lets the tables write Field{"x", &Vector3Serializer::x} and have the record and member types
// deduced.
template <class R, class M> Field(const char*, M R::*) -> Field<R, M>;

// Defined only for records; the Schema for records relies on that to tell them from other types.
// The order of kFields is the member order in the file, so moving, renaming or retyping an entry
// changes the layout and existing files no longer match.
template <class R> struct RecordInfo;

template <> struct RecordInfo<Vector3Serializer> {
    static constexpr const char* kName = "Vector3Serializer";
    // Also decides what fills the unused slots of a list of these: a default record when true,
    // null when false.
    static constexpr bool kValueType = true;
    static constexpr auto kFields = std::tuple{
        Field{"x", &Vector3Serializer::x},
        Field{"y", &Vector3Serializer::y},
        Field{"z", &Vector3Serializer::z},
    };
};

template <> struct RecordInfo<QuaternionSerializer> {
    static constexpr const char* kName = "QuaternionSerializer";
    static constexpr bool kValueType = true;
    static constexpr auto kFields = std::tuple{
        Field{"x", &QuaternionSerializer::x},
        Field{"y", &QuaternionSerializer::y},
        Field{"z", &QuaternionSerializer::z},
        Field{"w", &QuaternionSerializer::w},
    };
};

// The spellings MAXTANKVOLUME, MAXDURABILITY and _capacity belong to the file and are compared
// exactly. The C++ fields can be renamed freely, the strings cannot.
template <> struct RecordInfo<PlayerCar> {
    static constexpr const char* kName = "PlayerCar";
    static constexpr bool kValueType = false;
    static constexpr auto kFields = std::tuple{
        Field{"type", &PlayerCar::type},
        Field{"engineUpgrade", &PlayerCar::engineUpgrade},
        Field{"brakeUpgrade", &PlayerCar::brakeUpgrade},
        Field{"steerUpgrade", &PlayerCar::steerUpgrade},
        Field{"tankVolume", &PlayerCar::tankVolume},
        Field{"MAXTANKVOLUME", &PlayerCar::maxTankVolume},
        Field{"durability", &PlayerCar::durability},
        Field{"MAXDURABILITY", &PlayerCar::maxDurability},
        Field{"_capacity", &PlayerCar::capacity},
        Field{"_maxCapacity", &PlayerCar::maxCapacity},
        Field{"price", &PlayerCar::price},
        Field{"bought", &PlayerCar::bought},
        Field{"current", &PlayerCar::current},
    };
};

// File order runs along each line and then down: type, price, bought, current, _capacity,
// _maxCapacity. It is not the order PlayerCar uses.
template <> struct RecordInfo<PlayerTrailer> {
    static constexpr const char* kName = "PlayerTrailer";
    static constexpr bool kValueType = false;
    static constexpr auto kFields = std::tuple{
        Field{"type", &PlayerTrailer::type},          Field{"price", &PlayerTrailer::price},
        Field{"bought", &PlayerTrailer::bought},      Field{"current", &PlayerTrailer::current},
        Field{"_capacity", &PlayerTrailer::capacity}, Field{"_maxCapacity", &PlayerTrailer::maxCapacity},
    };
};

// Cells are referenced objects, so a grid adds one node to the graph for each cell.
template <> struct RecordInfo<FieldCellInformation> {
    static constexpr const char* kName = "FieldCellInformation";
    static constexpr bool kValueType = false;
    static constexpr auto kFields = std::tuple{
        Field{"state", &FieldCellInformation::state},
        Field{"agriculture", &FieldCellInformation::agriculture},
        Field{"cellScaleY", &FieldCellInformation::cellScaleY},
    };
};

template <> struct RecordInfo<FieldInformation> {
    static constexpr const char* kName = "FieldInformation";
    static constexpr bool kValueType = false;
    static constexpr auto kFields = std::tuple{
        Field{"fieldName", &FieldInformation::fieldName},
        Field{"type", &FieldInformation::type},
        Field{"cells", &FieldInformation::cells},
        Field{"bought", &FieldInformation::bought},
        Field{"cutCells", &FieldInformation::cutCells},
        Field{"grownCells", &FieldInformation::grownCells},
        Field{"harvestedCells", &FieldInformation::harvestedCells},
        Field{"tuks", &FieldInformation::tuks},
        Field{"CellsForTukemaker", &FieldInformation::cellsForTukemaker},
        Field{"HarvestedByTukemaker", &FieldInformation::harvestedByTukemaker},
        Field{"cellStep", &FieldInformation::cellStep},
    };
};

// The root of the file. All members are part of the layout, including those whose value may be
// null, so a file lacking one is refused before any value is read.
template <> struct RecordInfo<GameData> {
    static constexpr const char* kName = "GameData";
    static constexpr bool kValueType = false;
    static constexpr auto kFields = std::tuple{
        Field{"currentCar", &GameData::currentCar},
        Field{"playerLevel", &GameData::playerLevel},
        Field{"missionLevel", &GameData::missionLevel},
        Field{"highestLevel", &GameData::highestLevel},
        Field{"steeringType", &GameData::steeringType},
        Field{"tutorialCompleted", &GameData::tutorialCompleted},
        Field{"tutorialCompletedLogging", &GameData::tutorialCompletedLogging},
        Field{"tutorialCompletedTow", &GameData::tutorialCompletedTow},
        Field{"menuSteeringChoose", &GameData::menuSteeringChoose},
        Field{"seeds", &GameData::seeds},
        Field{"maxSeeds", &GameData::maxSeeds},
        Field{"fertilizer", &GameData::fertilizer},
        Field{"maxFertilizer", &GameData::maxFertilizer},
        Field{"kuhnState", &GameData::kuhnState},
        Field{"kuhnLevelFilling", &GameData::kuhnLevelFilling},
        Field{"kuhnFeedCount", &GameData::kuhnFeedCount},
        Field{"kuhnHayCount", &GameData::kuhnHayCount},
        Field{"kuhnCount", &GameData::kuhnCount},
        Field{"full", &GameData::full},
        Field{"filling", &GameData::filling},
        Field{"feederFull", &GameData::feederFull},
        Field{"feederLevelFilling", &GameData::feederLevelFilling},
        Field{"feederFilling", &GameData::feederFilling},
        Field{"milkStationFull", &GameData::milkStationFull},
        Field{"milkStationLevelFilling", &GameData::milkStationLevelFilling},
        Field{"milkStationFilling", &GameData::milkStationFilling},
        Field{"milkTruckFull", &GameData::milkTruckFull},
        Field{"milkTruckLevelFilling", &GameData::milkTruckLevelFilling},
        Field{"paddockPigsCount", &GameData::paddockPigsCount},
        Field{"paddockHayCount", &GameData::paddockHayCount},
        Field{"feedersFillingLevel", &GameData::feedersFillingLevel},
        Field{"waterPricepFilling", &GameData::waterPricepFilling},
        Field{"pricepFeedCount", &GameData::pricepFeedCount},
        Field{"pricepPigsCount", &GameData::pricepPigsCount},
        Field{"waterTanksFillingLevel", &GameData::waterTanksFillingLevel},
        Field{"cars", &GameData::cars},
        Field{"trailers", &GameData::trailers},
        Field{"fields", &GameData::fields},
        Field{"carPositions", &GameData::carPositions},
        Field{"carRotations", &GameData::carRotations},
        Field{"hayPositions", &GameData::hayPositions},
        Field{"hayRotations", &GameData::hayRotations},
        Field{"cutGrassPositions", &GameData::cutGrassPositions},
        Field{"cutGrassRotations", &GameData::cutGrassRotations},
        Field{"feedPositions", &GameData::feedPositions},
        Field{"feedRotations", &GameData::feedRotations},
        Field{"fogOfWar", &GameData::fogOfWar},
    };
};

// Chosen for types with a RecordInfo, in the same way as the enumerations are for EnumInfo.
template <class R>
requires requires { RecordInfo<R>::kFields; }
struct Schema<R> {
    using Info = RecordInfo<R>;

    static TypeSpec Type() { return TypeSpec::Class(Info::kName, kLibrary); }
    // Expands kFields into one name and declared type per member. A nested record contributes just
    // its type name here; its own layout is compared when its value is decoded.
    static const std::shared_ptr<const ClassLayout>& Layout() {
        static const auto layout = std::make_shared<const ClassLayout>(std::apply(
            [](const auto&... field) {
                return ClassLayout{
                    Info::kName, kLibrary, {{field.name, MemberSchema<decltype(field)>::Type()}...}};
            },
            Info::kFields));
        return layout;
    }
    // The fold over the comma operator runs from left to right, so the values stand in the order
    // of the layout. Objects the members refer to are added to the graph during the fold, ahead of
    // this record.
    static Value Encode(const R& record, Encoder& encoder) {
        std::vector<Value> members;
        members.reserve(std::tuple_size_v<decltype(Info::kFields)>);
        std::apply(
            [&](const auto&... field) {
                (members.push_back(MemberSchema<decltype(field)>::Encode(record.*field.member, encoder)),
                 ...);
            },
            Info::kFields);
        return encoder.graph.Add(ClassObject{Layout(), std::move(members), Info::kValueType});
    }
    // Decodes in file order and stops at the first member that does not fit. A C++ field missing
    // from kFields would keep its default value and be lost when saving.
    static R Decode(const Value& value, Decoder& decoder) {
        const ClassObject& object = decoder.Class(value, *Layout(), Info::kValueType);
        R record{};
        // Steps along with the fold, as each member is decoded before ++i runs: for
        // Vector3Serializer, x is read at 0, y at 1 and z at 2.
        std::size_t i = 0;
        std::apply(
            [&](const auto&... field) {
                ((Within(field.name,
                         [&] {
                             record.*field.member =
                                 MemberSchema<decltype(field)>::Decode(object.members[i], decoder);
                         }),
                  ++i),
                 ...);
            },
            Info::kFields);
        return record;
    }

private:
    // From a field's table entry to the Schema of the C++ type it points at, with const and
    // reference removed so that the specialisations match.
    template <class F>
    using MemberSchema = Schema<std::remove_cvref_t<decltype(std::declval<R&>().*std::declval<F>().member)>>;
};

// "[3]" or "[3,4]"; built by appending, which also keeps GCC 12's
// -Wrestrict false positive on "[" + std::string away.
std::string ItemPath(std::initializer_list<std::size_t> indices) {
    std::string path(1, '[');
    for (std::size_t index : indices) {
        // A length above 1 means an index already follows the bracket. For {3, 4} the path grows
        // from "[3" to "[3," to "[3,4".
        if (path.size() > 1) path += ',';
        path += std::to_string(index);
    }
    path += ']';
    return path;
}

// T[]: a single-dimensional array of records, which as a list's backing
// array may have unused slots at the end (nulls, or zeroed value records).
template <class T> struct Schema<std::vector<T>> {
    // The declared type is the element's class name with brackets, such as "PlayerCar[]". T must
    // be a record, as the name comes from RecordInfo.
    static TypeSpec Type() { return TypeSpec::Class(std::string(RecordInfo<T>::kName) + "[]", kLibrary); }
    static Value Encode(const std::vector<T>& items, Encoder& encoder) {
        return EncodeSlots(items, items.size(), encoder);
    }
    static std::vector<T> Decode(const Value& value, Decoder& decoder) {
        // Without a used count every slot is an item, so a null slot is refused.
        return DecodeSlots(value, decoder, std::nullopt).first;
    }

    // Writes the items and then fillers up to slots, which must be at least items.size() and fit
    // an int32, since the array's length is taken from it. Three items in four slots give three
    // records, one filler and a length of 4.
    static Value EncodeSlots(const std::vector<T>& items, std::size_t slots, Encoder& encoder) {
        std::vector<Value> values;
        values.reserve(slots);
        for (const T& item : items)
            values.push_back(Schema<T>::Encode(item, encoder));
        // Each filler record is encoded anew instead of repeating one reference, because Take
        // refuses an object that is used twice.
        while (values.size() < slots)
            values.push_back(RecordInfo<T>::kValueType ? Schema<T>::Encode(T{}, encoder) : Value());
        const auto length = static_cast<std::int32_t>(slots);
        return encoder.graph.Add(
            ArrayObject{ArrayObject::Kind::Single, Schema<T>::Type(), {length}, {0}, std::move(values)});
    }
    // The items and the number of slots; with a used count, the slots after
    // it must be unused ones.
    static std::pair<std::vector<T>, std::size_t> DecodeSlots(const Value& value, Decoder& decoder,
                                                              std::optional<std::int32_t> used) {
        const ArrayObject& array = decoder.Array(value, ArrayObject::Kind::Single, Schema<T>::Type());
        // A used count must not be negative, which the list's Decode checks before calling.
        const std::size_t count = used ? static_cast<std::size_t>(*used) : array.items.size();
        // Comes before the reserve, so the count a file claims cannot ask for more room than the
        // array has slots.
        if (count > array.items.size())
            throw Mismatch("holds " + std::to_string(array.items.size()) + " slots for " +
                           std::to_string(count) + " items");
        std::vector<T> items;
        items.reserve(count);
        // Goes over all slots and not just the first count, so the unused ones are checked as
        // well. With 2 used of 4, slots 0 and 1 are kept; 2 and 3 must decode as T for a value
        // record, or be null otherwise.
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            Within(ItemPath({i}), [&] {
                if (i < count)
                    items.push_back(Schema<T>::Decode(array.items[i], decoder));
                else if (RecordInfo<T>::kValueType)
                    Schema<T>::Decode(array.items[i], decoder); // checked, not kept
                else if (!array.items[i].IsNull())
                    throw Mismatch("is an unused slot that is not null");
            });
        }
        // The slot count goes back too, so that a list can keep its capacity.
        return {std::move(items), array.items.size()};
    }
};

// Bytes have no RecordInfo, so the general vector mapping cannot serve them. The member is
// declared as a primitive array, while the array object names its element type, Byte; the two
// TypeSpecs differ on purpose.
template <> struct Schema<std::vector<std::uint8_t>> {
    static TypeSpec Type() { return TypeSpec::PrimitiveArray(PrimitiveType::Byte); }
    static Value Encode(const std::vector<std::uint8_t>& bytes, Encoder& encoder) {
        // The length is stored as an int32, so the byte count must fit one.
        const auto length = static_cast<std::int32_t>(bytes.size());
        return encoder.graph.Add(ArrayObject{ArrayObject::Kind::Single,
                                             TypeSpec::Of(PrimitiveType::Byte),
                                             {length},
                                             {0},
                                             std::vector<Value>(bytes.begin(), bytes.end())});
    }
    static std::vector<std::uint8_t> Decode(const Value& value, Decoder& decoder) {
        const ArrayObject& array =
            decoder.Array(value, ArrayObject::Kind::Single, TypeSpec::Of(PrimitiveType::Byte));
        std::vector<std::uint8_t> bytes;
        bytes.reserve(array.items.size());
        for (const Value& item : array.items)
            bytes.push_back(Schema<std::uint8_t>::Decode(item, decoder));
        return bytes;
    }
};

template <class T> struct Schema<SaveList<T>> {
    static std::string Name() {
        return "System.Collections.Generic.List`1[[" + std::string(RecordInfo<T>::kName) + ", " + kLibrary +
               "]]";
    }
    static TypeSpec Type() { return TypeSpec::SystemClass(Name()); }
    // The list is a system class, so its layout carries no library. Decode reads the three members
    // by their position here.
    static const std::shared_ptr<const ClassLayout>& Layout() {
        static const auto layout = std::make_shared<const ClassLayout>(
            ClassLayout{Name(),
                        {},
                        {{"_items", Schema<std::vector<T>>::Type()},
                         {"_size", TypeSpec::Of(PrimitiveType::Int32)},
                         {"_version", TypeSpec::Of(PrimitiveType::Int32)}}});
        return layout;
    }
    // Writes the backing array at full capacity, with _size telling how much is in use. A list of
    // 2 items with capacity 4 gives four slots in _items and a _size of 2.
    static Value Encode(const SaveList<T>& list, Encoder& encoder) {
        const Value items = Schema<std::vector<T>>::EncodeSlots(
            list.Items(), static_cast<std::size_t>(list.Capacity()), encoder);
        return encoder.graph.Add(
            ClassObject{Layout(),
                        {items, Primitive(static_cast<std::int32_t>(list.Size())), Primitive(list.Version())},
                        false});
    }
    // Reads _size ahead of _items, against the file order, because the size decides which slots
    // are items and which must be unused.
    static SaveList<T> Decode(const Value& value, Decoder& decoder) {
        const ClassObject& object = decoder.Class(value, *Layout(), false);
        const std::int32_t size =
            Within("_size", [&] { return Schema<std::int32_t>::Decode(object.members[1], decoder); });
        const std::int32_t version =
            Within("_version", [&] { return Schema<std::int32_t>::Decode(object.members[2], decoder); });
        // The Within for _size has returned by now, so the path is given by hand.
        if (size < 0) throw Mismatch("_size", "is negative");
        auto [items, slots] = Within(
            "_items", [&] { return Schema<std::vector<T>>::DecodeSlots(object.members[0], decoder, size); });
        // Capacity and version are restored along with the items, so that saving the list again
        // writes the same slot count and version.
        return SaveList<T>::Restore(std::move(items), static_cast<std::int32_t>(slots), version);
    }
};

// A rectangular array with rows as the first length and columns as the second. Its cells are one
// flat sequence, row after row, in the order of Cells().
template <> struct Schema<FieldCellGrid> {
    static TypeSpec Type() { return TypeSpec::Class("FieldCellInformation[,]", kLibrary); }
    static Value Encode(const FieldCellGrid& grid, Encoder& encoder) {
        std::vector<Value> cells;
        cells.reserve(grid.Cells().size());
        for (const FieldCellInformation& cell : grid.Cells())
            cells.push_back(Schema<FieldCellInformation>::Encode(cell, encoder));
        return encoder.graph.Add(ArrayObject{ArrayObject::Kind::Rectangular,
                                             Schema<FieldCellInformation>::Type(),
                                             {grid.Rows(), grid.Columns()},
                                             {0, 0},
                                             std::move(cells)});
    }
    static FieldCellGrid Decode(const Value& value, Decoder& decoder) {
        const ArrayObject& array =
            decoder.Array(value, ArrayObject::Kind::Rectangular, Schema<FieldCellInformation>::Type());
        // Array has confirmed that there are exactly two lengths.
        FieldCellGrid grid(array.lengths[0], array.lengths[1]);
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            // Row and column serve only the error path; the cell is stored by its flat index. With
            // 5 columns, item 7 is reported as "[1,2]". The loop relies on items holding rows
            // times columns entries: without columns there are none, and the division is not
            // reached.
            const std::size_t row = i / static_cast<std::size_t>(grid.Columns());
            const std::size_t column = i % static_cast<std::size_t>(grid.Columns());
            grid.Cells()[i] = Within(ItemPath({row, column}), [&] {
                return Schema<FieldCellInformation>::Decode(array.items[i], decoder);
            });
        }
        return grid;
    }
};

} // namespace

nrbf::ObjectGraph SaveFileCodec::ToGraph(const GameData& data) {
    Encoder encoder;
    const Value root = Schema<GameData>::Encode(data, encoder);
    // A record always encodes to a reference, never to null or a primitive, so AsNode can be
    // dereferenced here.
    encoder.graph.SetRoot(*root.AsNode());
    // The graph is a member of a local and not a local itself, so it would be copied without the
    // move.
    return std::move(encoder.graph);
}

std::vector<std::uint8_t> SaveFileCodec::Encode(const GameData& data) {
    return nrbf::Writer::Write(ToGraph(data));
}

// Where Mismatch stops: callers get an error result for a graph that does not fit, while other
// exceptions, such as running out of memory, still reach them.
nrbf::Result<GameData> SaveFileCodec::FromGraph(const nrbf::ObjectGraph& graph) {
    Decoder decoder(graph);
    try {
        return Schema<GameData>::Decode(graph.Root(), decoder);
    } catch (const Mismatch& mismatch) {
        // An empty path means the root object itself did not fit. Otherwise the message reads like
        // "save file: GameData.seeds is not a primitive of its declared type".
        const std::string where = mismatch.Path().empty() ? "GameData" : "GameData." + mismatch.Path();
        return nrbf::Error{"save file: " + where + " " + mismatch.what()};
    }
}

// Reads the stream under the limits from SaveLimits first, then maps the graph. Both kinds of
// failure start with "save file: ", so the caller can show either one as it is.
nrbf::Result<GameData> SaveFileCodec::Decode(std::span<const std::uint8_t> bytes) {
    nrbf::Result<nrbf::ObjectGraph> graph = nrbf::Reader(SaveLimits::Reader()).Read(bytes);
    if (!graph) return nrbf::Error{"save file: " + graph.Failure().message};
    return FromGraph(graph.Value());
}

} // namespace furrow
