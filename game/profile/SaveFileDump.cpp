/*
 * Walks an object graph depth first from its root and builds the JSON on the way. Value sends
 * primitives to PrimitiveJson and references to Node, which picks the form for a string, a class
 * instance or an array; the latter two come back to Value for their members and items. The set of
 * visited nodes lives in the Renderer, so each ToJson call makes a fresh one and starts with
 * nothing seen.
 */
#include "game/profile/SaveFileDump.h"

#include <charconv>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <unordered_set>

namespace furrow {

namespace {

using OrderedJson = nlohmann::ordered_json;

// The shortest text that reads back as the same float, so 0.1f shows as 0.1.
double ShortestFloat(float value) {
    // The shortest form of a float stays well under 32 characters, so the terminator that strtod
    // needs still fits.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    // Parsed as a double on purpose: widening 0.1f directly would print 0.10000000149011612.
    return std::strtod(text, nullptr);
}

OrderedJson PrimitiveJson(const nrbf::Primitive& primitive) {
    return std::visit(
        [](const auto& v) -> OrderedJson {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                return ShortestFloat(v);
            else if constexpr (std::is_same_v<T, nrbf::Decimal>)
                return v.text;
            else if constexpr (std::is_same_v<T, nrbf::TimeSpan>)
                return v.ticks;
            else if constexpr (std::is_same_v<T, nrbf::DateTime>)
                return v.raw;
            else if constexpr (std::is_same_v<T, char16_t>)
                return static_cast<std::uint16_t>(v);
            else
                return v;
        },
        primitive.Value());
}

class Renderer {
public:
    explicit Renderer(const nrbf::ObjectGraph& graph) : graph_(graph) {}

    OrderedJson Value(const nrbf::Value& value) {
        if (const nrbf::Primitive* p = value.AsPrimitive()) return PrimitiveJson(*p);
        if (const nrbf::NodeRef* node = value.AsNode()) return Node(*node);
        return nullptr;
    }

private:
    OrderedJson Node(nrbf::NodeRef ref) {
        if (!graph_.Contains(ref)) return nullptr;
        // Marked before its members are rendered, so a cycle ends: if node 5 has a member pointing
        // back to it, that member becomes {"$ref": 5}. Strings are nodes too and follow the same
        // rule.
        if (!seen_.insert(ref.index).second) return OrderedJson{{"$ref", ref.index}};
        const auto& node = graph_[ref];
        if (const auto* text = std::get_if<std::string>(&node)) return *text;
        if (const auto* object = std::get_if<nrbf::ClassObject>(&node)) return Class(*object);
        return Array(std::get<nrbf::ArrayObject>(node));
    }

    OrderedJson Class(const nrbf::ClassObject& object) {
        OrderedJson out = OrderedJson::object();
        out["$type"] = object.layout->name;
        // Stops at the shorter of values and names. Two members of one name share a key: the later
        // value replaces the earlier in its place.
        for (std::size_t i = 0; i < object.members.size() && i < object.layout->members.size(); ++i)
            out[object.layout->members[i].name] = Value(object.members[i]);
        return out;
    }

    OrderedJson Array(const nrbf::ArrayObject& array) {
        if (array.kind != nrbf::ArrayObject::Kind::Rectangular || array.lengths.size() < 2)
            return Items(array.items);
        return Dimension(array, 0, array.items);
    }

    // One dimension of a row-major block: as many parts as its length.
    OrderedJson Dimension(const nrbf::ArrayObject& array, std::size_t dimension,
                          std::span<const nrbf::Value> items) {
        if (dimension + 1 == array.lengths.size()) return Items(items);
        const auto count = static_cast<std::size_t>(array.lengths[dimension]);
        OrderedJson out = OrderedJson::array();
        // With lengths {2, 3} and 6 items, count is 2 and part 3: row 0 takes items 0 to 2, row 1
        // items 3 to 5. A zero length skips the division and gives an empty array.
        const std::size_t part = count == 0 ? 0 : items.size() / count;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(Dimension(array, dimension + 1, items.subspan(i * part, part)));
        return out;
    }

    OrderedJson Items(std::span<const nrbf::Value> items) {
        OrderedJson out = OrderedJson::array();
        for (const nrbf::Value& item : items)
            out.push_back(Value(item));
        return out;
    }

    // Held by reference, so the graph must outlive the renderer.
    const nrbf::ObjectGraph& graph_;
    std::unordered_set<std::uint32_t> seen_;
};

} // namespace

nlohmann::ordered_json SaveFileDump::ToJson(const nrbf::ObjectGraph& graph) {
    return Renderer(graph).Value(nrbf::Value(graph.Root()));
}

} // namespace furrow
