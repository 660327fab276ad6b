#include "tools/worldgen/TrafficGraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace furrow::worldgen {

namespace {

using Key = std::pair<float, float>;
Key KeyOf(Vector2 p) { return {p.x, p.y}; }

Vector2 RightOf(Vector2 dir) { return {dir.y, -dir.x}; }

// A car makes for the next node but one once within reach of the next, so
// it drives inside the nodes of a curve; the nodes of a corner are set on an
// arc wide enough that the car's own path is the fillet the lanes call for.
constexpr float kCornerCut = 4; // a lane corner's curve starts this far before it
constexpr float kCurveStep = 1; // nodes this far apart on a curve
// How far ahead a car looks on a curve: the reach at which it makes for the
// next node, and half the nodes' spacing beyond it on average.
constexpr float kLookAhead = 3 + kCurveStep * 0.5f;
constexpr float kSharpCorner = 0.7f; // cosine of the turn above which a corner is taken one car at a time
constexpr float kCornerReach = 6;    // nodes this near a sharp corner belong to it
constexpr float kCornerMerge = 0;    // a sharp corner this near a junction is part of it

Vector2 LeftOf(Vector2 dir) { return {-dir.y, dir.x}; }

// Nodes round the corner at p from direction u to direction v, the car's
// path tangent to both lines cut metres from p; ends included.
std::vector<Vector2> Curve(Vector2 p, Vector2 u, Vector2 v, float cut) {
    float turn = std::acos(std::clamp(Vector2::Dot(u, v), -1.0f, 1.0f));
    float radius = cut / std::tan(turn * 0.5f);
    Vector2 inside = u.x * v.y - u.y * v.x > 0 ? LeftOf(u) : -LeftOf(u);
    Vector2 centre = p - u * cut + inside * radius;
    float wide = std::sqrt(radius * radius + kLookAhead * kLookAhead);
    Vector2 from = (p - u * cut - centre).normalized(), to = (p + v * cut - centre).normalized();
    float sweep = std::atan2(from.x * to.y - from.y * to.x, Vector2::Dot(from, to));
    int pieces = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) * radius / kCurveStep)));
    std::vector<Vector2> out;
    for (int k = 0; k <= pieces; ++k) {
        float a = sweep * static_cast<float>(k) / static_cast<float>(pieces);
        Vector2 r{from.x * std::cos(a) - from.y * std::sin(a), from.x * std::sin(a) + from.y * std::cos(a)};
        // Widest in the middle; the ends stay on the lanes the curve joins.
        float bulge = std::sin(3.14159265f * static_cast<float>(k) / static_cast<float>(pieces));
        out.push_back(centre + r * (radius + (wide - radius) * bulge));
    }
    return out;
}

// A polyline with each corner of more than a few degrees rounded.
std::vector<Vector2> Rounded(const std::vector<Vector2>& pts) {
    std::vector<Vector2> out{pts.front()};
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        Vector2 in = pts[i] - pts[i - 1], on = pts[i + 1] - pts[i];
        float cut = std::min({kCornerCut, in.magnitude() * 0.45f, on.magnitude() * 0.45f});
        if (Vector2::Dot(in.normalized(), on.normalized()) > 0.97f) {
            out.push_back(pts[i]);
            continue;
        }
        for (Vector2 c : Curve(pts[i], in.normalized(), on.normalized(), cut))
            out.push_back(c);
    }
    out.push_back(pts.back());
    return out;
}

// Where the line through a along u meets the line through b along v, if they cross.
bool Crossing(Vector2 a, Vector2 u, Vector2 b, Vector2 v, Vector2& at) {
    float det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) < 1e-3f) return false;
    Vector2 d = b - a;
    float t = (d.x * v.y - d.y * v.x) / det;
    at = a + u * t;
    return true;
}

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
    // A meeting of three stretches of road or more is a junction that one car
    // crosses at a time.
    std::map<Key, int> stretches;
    for (const Road& r : plan_.roads)
        for (std::size_t i = 0; i < r.points.size(); ++i)
            stretches[KeyOf(r.points[i])] += !r.closed && (i == 0 || i + 1 == r.points.size()) ? 1 : 2;
    for (auto& [at, count] : stretches) {
        if (count < 3) continue;
        std::string name = "Junction" + std::to_string(junctions_.size());
        junctions_[at] = kJunctions + std::string("/") + name;
        nodes_.push_back({kJunctions, name, {at.first, at.second}, {}, "", false});
    }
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
    AddStopsAndLights();
}

void TrafficGraph::AddEdge(const Road& road, int edge, const std::vector<Vector2>& points) {
    AddLane(road.name, edge, 'F', points);
    std::vector<Vector2> back(points.rbegin(), points.rend());
    AddLane(road.name, edge, 'B', back);
}

void TrafficGraph::AddLane(const std::string& group, int edge, char dir, const std::vector<Vector2>& points) {
    std::vector<Vector2> lane = Trim(Rounded(Offset(points, kLaneOffset)), kSetback, kSetback, kNodeSpacing);
    // The two lanes round a sharp corner side by side; one car at a time takes it.
    std::vector<std::pair<Vector2, std::string>> corners;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        Vector2 in = (points[i] - points[i - 1]).normalized(), on = (points[i + 1] - points[i]).normalized();
        if (Vector2::Dot(in, on) > kSharpCorner) continue;
        auto [it, fresh] = corners_.try_emplace(KeyOf(points[i]), "");
        // A corner close to a junction is taken with it, so that no car holds one and waits for the other.
        for (auto& [at, path] : junctions_)
            if (fresh && Vector2::Distance({at.first, at.second}, points[i]) < kCornerMerge)
                it->second = path, fresh = false;
        if (fresh) {
            std::string name = "Corner" + std::to_string(cornerCount_++);
            it->second = kJunctions + std::string("/") + name;
            nodes_.push_back({kJunctions, name, points[i], {}, "", false});
        }
        corners.push_back({points[i], it->second});
    }
    std::size_t first = nodes_.size();
    for (std::size_t i = 0; i < lane.size(); ++i) {
        Node n{group, "Lane" + std::to_string(edge) + dir + std::to_string(i), lane[i], {}, "", true};
        for (auto& [at, junction] : corners)
            if (Vector2::Distance(at, lane[i]) < kCornerReach) n.junction = junction;
        if (i + 1 < lane.size()) n.next.push_back(nodes_.size() + 1);
        nodes_.push_back(n);
    }
    Vector2 startDir = (points[1] - points[0]).normalized();
    Vector2 endDir = (points[points.size() - 1] - points[points.size() - 2]).normalized();
    lanes_.push_back({first, nodes_.size() - 1, points.front(), points.back(), startDir, endDir, edge, dir});
}

void TrafficGraph::JoinAtJunctions() {
    const std::map<Key, std::string>& junctions = junctions_;
    for (const Lane& l : lanes_)
        if (auto j = junctions.find(KeyOf(l.from)); j != junctions.end())
            nodes_[l.first].junction = j->second;

    for (const Lane& in : lanes_) {
        std::vector<std::size_t> next;
        auto j = junctions.find(KeyOf(in.to));
        for (const Lane& out : lanes_) {
            if (KeyOf(out.from) != KeyOf(in.to) || out.edge == in.edge) continue;
            // A turn goes by a node where the two lanes cross, wide of the corner.
            Vector2 at;
            const Vector2 a = nodes_[in.last].at, b = nodes_[out.first].at;
            if (Vector2::Dot(in.endDir, out.startDir) > 0.97f ||
                !Crossing(a, in.endDir, b, out.startDir, at) ||
                Vector2::Distance(at, out.from) > 2 * kSetback) {
                next.push_back(out.first);
                continue;
            }
            // A turn follows a curve across the junction.
            std::string name =
                "Turn" + std::to_string(in.edge) + in.dir + "to" + std::to_string(out.edge) + out.dir;
            float cut = std::min(Vector2::Distance(a, at), Vector2::Distance(b, at));
            std::vector<Vector2> curve = Curve(at, in.endDir, out.startDir, cut);
            // Its ends stand on the lanes' own end nodes when the cut reaches them.
            if (Vector2::Distance(curve.front(), a) < 0.5f) curve.erase(curve.begin());
            if (!curve.empty() && Vector2::Distance(curve.back(), b) < 0.5f) curve.pop_back();
            next.push_back(nodes_.size());
            for (std::size_t k = 0; k < curve.size(); ++k) {
                std::size_t after = k + 1 < curve.size() ? nodes_.size() + 1 : out.first;
                Node turn{kJunctions, name + "_" + std::to_string(k), curve[k], {after}, "", true};
                if (j != junctions.end()) turn.junction = j->second;
                nodes_.push_back(turn);
            }
        }
        // Nowhere to go on: turn round into the other lane of the same road.
        if (next.empty())
            for (const Lane& out : lanes_)
                if (out.edge == in.edge && out.first != in.first) next.push_back(out.first);
        nodes_[in.last].next = next;
    }
}

void TrafficGraph::AddStopsAndLights() {
    auto path = [&](std::size_t k) { return nodes_[k].group + "/" + nodes_[k].name; };
    for (const StopPlan& stop : plan_.stops)
        for (const Lane& l : lanes_)
            if (KeyOf(l.to) == KeyOf(stop.at) && nodes_[l.last].group == stop.road)
                nodes_[l.last].action = true;
    for (const LightPlan& plan : plan_.lights) {
        std::string name = "Light" + std::to_string(lights_.size());
        Json main = Json::array(), side = Json::array(), mainLamps = Json::array(), sideLamps = Json::array();
        auto box = [](const std::string& part, Vector3 at, float yaw, Vector3 size, const char* colour,
                      bool lamp) {
            Json renderer = {{"type", "MeshRenderer"}, {"color", colour}};
            if (lamp) renderer["shader"] = "Unlit", renderer["castShadows"] = false;
            return Json{{"name", part},
                        {"position", Json::array({Round2(at.x), Round2(at.y), Round2(at.z)})},
                        {"rotation", Json::array({0, Round2(yaw), 0})},
                        {"scale", Json::array({Round2(size.x), Round2(size.y), Round2(size.z)})},
                        {"components", Json::array({{{"type", "MeshFilter"}, {"mesh", "Cube"}}, renderer})}};
        };
        constexpr float kHeadHeight = 3.6f;
        Json parts = Json::array({box("Pole", {0, kHeadHeight * 0.5f, 0}, 0,
                                      {0.16f, kHeadHeight + 0.4f, 0.16f}, "#3a3d40", false)});
        int head = 0;
        for (const Lane& l : lanes_) {
            if (KeyOf(l.to) != KeyOf(plan.at)) continue;
            Node& stop = nodes_[l.last];
            stop.light = true;
            const bool isMain = stop.group == plan.mainRoad;
            (isMain ? main : side).push_back(path(l.last));
            // Each head faces the cars it stops.
            Vector2 face = -l.endDir;
            float yaw = std::atan2(face.x, face.y) * 180 / 3.14159265f;
            std::string n = std::to_string(head++);
            Vector3 out{face.x, 0, face.y};
            parts.push_back(box("Head" + n, Vector3{0, kHeadHeight, 0} + out * 0.3f, yaw, {0.5f, 1.0f, 0.3f},
                                "#1d1f21", false));
            parts.push_back(box("Lamp" + n, Vector3{0, kHeadHeight + 0.15f, 0} + out * 0.47f, yaw,
                                {0.38f, 0.38f, 0.05f}, "#f21f14", true));
            (isMain ? mainLamps : sideLamps).push_back(std::string(kLights) + "/" + name + "/Lamp" + n);
        }
        lights_.push_back({{"name", name},
                           {"position", Json::array({Round2(plan.pole.x), Round2(ground_(plan.pole)),
                                                     Round2(plan.pole.y)})},
                           {"components", Json::array({{{"type", "TrafficLight"},
                                                        {"mainNodes", main},
                                                        {"sideNodes", side},
                                                        {"mainLamps", mainLamps},
                                                        {"sideLamps", sideLamps}}})},
                           {"children", parts}});
    }
}

TemplateFile TrafficGraph::File() const {
    TemplateFile f;
    f.name = "FarmWaypoints";
    f.root["name"] = f.name;
    f.root["components"] = Json::array({{{"type", "DrawWp"}}});
    std::vector<std::string> order;
    std::map<std::string, std::vector<Json>> groups;
    for (const Node& n : nodes_) {
        if (!groups.count(n.group)) order.push_back(n.group);
        Json node;
        node["name"] = n.name;
        if (n.waypoint) node["tag"] = "Node";
        node["position"] = Json::array({Round2(n.at.x), Round2(ground_(n.at) + 0.02f), Round2(n.at.y)});
        if (n.waypoint) {
            Json next = Json::array();
            for (std::size_t k : n.next)
                next.push_back(nodes_[k].group + "/" + nodes_[k].name);
            Json w = {{"type", "Waypoint"}, {"possibleNodes", next}};
            if (!n.junction.empty()) w["junction"] = n.junction;
            if (n.action) w["actionNode"] = true;
            if (n.light) w["trafficNode"] = true;
            node["components"] = Json::array({w});
        }
        groups[n.group].push_back(node);
    }
    for (const std::string& g : order)
        f.groups.push_back({g, groups[g]});
    if (!lights_.empty()) f.groups.push_back({kLights, lights_});
    return f;
}

} // namespace furrow::worldgen
