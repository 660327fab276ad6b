#include "tools/worldgen/TrafficGraph.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace furrow::worldgen {

namespace {

using Key = std::pair<float, float>;
Key KeyOf(Vector2 p) { return {p.x, p.y}; }

Vector2 RightOf(Vector2 dir) { return {dir.y, -dir.x}; }

// A polyline moved sideways by offset (positive to the right), mitred at its corners.
std::vector<Vector2> Offset(const std::vector<Vector2>& pts, float offset) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector2 in = i > 0 ? (pts[i] - pts[i - 1]).normalized() : (pts[1] - pts[0]).normalized();
        Vector2 on = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).normalized() : in;
        Vector2 miter = (RightOf(in) + RightOf(on)).normalized();
        float scale = 1 / std::max(0.3f, Vector2::Dot(miter, RightOf(on)));
        out.push_back(pts[i] + miter * (offset * scale));
    }
    return out;
}

// The stretch of a polyline from distance d0 to (length - d1), corners kept,
// split so no piece is longer than spacing.
std::vector<Vector2> Trim(const std::vector<Vector2>& pts, float d0, float d1, float spacing) {
    std::vector<float> at{0};
    for (std::size_t i = 1; i < pts.size(); ++i)
        at.push_back(at.back() + Vector2::Distance(pts[i - 1], pts[i]));
    float end = at.back() - d1;
    auto point = [&](float d) {
        std::size_t i = 1;
        while (i + 1 < pts.size() && at[i] < d)
            ++i;
        float t = (d - at[i - 1]) / std::max(1e-4f, at[i] - at[i - 1]);
        return Vector2::Lerp(pts[i - 1], pts[i], t);
    };
    std::vector<float> stops{d0};
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        if (at[i] > d0 + 1 && at[i] < end - 1) stops.push_back(at[i]);
    stops.push_back(end);
    std::vector<Vector2> out;
    for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
        int pieces = std::max(1, static_cast<int>(std::ceil((stops[s + 1] - stops[s]) / spacing)));
        for (int k = 0; k < pieces; ++k)
            out.push_back(point(stops[s] + (stops[s + 1] - stops[s]) * static_cast<float>(k) /
                                               static_cast<float>(pieces)));
    }
    out.push_back(point(end));
    return out;
}

double Round2(float v) {
    double r = std::round(static_cast<double>(v) * 100) / 100;
    return r == 0 ? 0.0 : r;
}

} // namespace

TrafficGraph::TrafficGraph(const MapPlan& plan, std::function<float(Vector2)> ground)
    : plan_(plan), ground_(std::move(ground)) {
    // Junctions: the points that several roads share, and the ends of open roads.
    std::map<Key, int> uses;
    for (const Road& r : plan_.roads)
        for (std::size_t i = 0; i < r.points.size(); ++i)
            ++uses[KeyOf(r.points[i])];
    auto junction = [&](const Road& r, std::size_t i) {
        return uses[KeyOf(r.points[i])] > 1 || (!r.closed && (i == 0 || i + 1 == r.points.size()));
    };
    int edge = 0;
    for (const Road& r : plan_.roads) {
        std::vector<Vector2> pts = r.points;
        std::size_t start = 0;
        if (r.closed) {
            // Begin the loop at a junction so every edge runs junction to junction.
            while (start < pts.size() && !junction(r, start))
                ++start;
            start %= pts.size();
            std::rotate(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(start), pts.end());
            pts.push_back(pts.front());
        }
        std::vector<Vector2> piece{pts.front()};
        for (std::size_t i = 1; i < pts.size(); ++i) {
            piece.push_back(pts[i]);
            std::size_t original = (i + start) % r.points.size();
            if (i + 1 == pts.size() || junction(r, original)) {
                AddEdge(r, edge++, piece);
                piece = {pts[i]};
            }
        }
    }
    JoinAtJunctions();
}

void TrafficGraph::AddEdge(const Road& road, int edge, const std::vector<Vector2>& points) {
    AddLane(road.name, edge, 'F', points);
    std::vector<Vector2> back(points.rbegin(), points.rend());
    AddLane(road.name, edge, 'B', back);
}

void TrafficGraph::AddLane(const std::string& group, int edge, char dir, const std::vector<Vector2>& points) {
    std::vector<Vector2> lane = Trim(Offset(points, kLaneOffset), kSetback, kSetback, kNodeSpacing);
    std::size_t first = nodes_.size();
    for (std::size_t i = 0; i < lane.size(); ++i) {
        Node n{group, "Lane" + std::to_string(edge) + dir + std::to_string(i), lane[i], {}};
        if (i + 1 < lane.size()) n.next.push_back(nodes_.size() + 1);
        nodes_.push_back(n);
    }
    lanes_.push_back({first, nodes_.size() - 1, points.front(), points.back(), edge});
}

void TrafficGraph::JoinAtJunctions() {
    for (Lane& in : lanes_) {
        Node& end = nodes_[in.last];
        for (const Lane& out : lanes_)
            if (KeyOf(out.from) == KeyOf(in.to) && out.edge != in.edge) end.next.push_back(out.first);
        // Nowhere to go on: turn round into the other lane of the same road.
        if (end.next.empty())
            for (const Lane& out : lanes_)
                if (out.edge == in.edge && out.first != in.first) end.next.push_back(out.first);
    }
}

TemplateFile TrafficGraph::File() const {
    TemplateFile f;
    f.name = "FarmWaypoints";
    f.root["name"] = f.name;
    std::vector<std::string> order;
    std::map<std::string, std::vector<Json>> groups;
    for (const Node& n : nodes_) {
        if (!groups.count(n.group)) order.push_back(n.group);
        Json next = Json::array();
        for (std::size_t k : n.next)
            next.push_back(nodes_[k].group + "/" + nodes_[k].name);
        Json node;
        node["name"] = n.name;
        node["tag"] = "Node";
        node["position"] = Json::array({Round2(n.at.x), Round2(ground_(n.at) + 0.02f), Round2(n.at.y)});
        node["components"] = Json::array({{{"type", "Waypoint"}, {"possibleNodes", next}}});
        groups[n.group].push_back(node);
    }
    for (const std::string& g : order)
        f.groups.push_back({g, groups[g]});
    return f;
}

} // namespace furrow::worldgen
