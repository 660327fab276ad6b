/*
 * Checks a UI layout by comparing the screen rectangles of its objects and returning a readable
 * line or path for each problem, so an empty result means none was found. Collect walks a panel
 * and groups visible siblings; Parts flattens those groups for use with the other checks, while
 * Crowded compares within each group. Rectangles are measured at the time of the call, so the
 * screen size must be set beforehand.
 */
#include "tests/support/ScreenLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace furrow::testing {

// The shapes range from 4:3 (2048 by 1536) to 20:9 (2400 by 1080).
const std::vector<Vector2> kScreens = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2400, 1080},
                                       {1280, 800}, {2048, 1536}, {2732, 2048}};

namespace {

// Returns the low corner first and the high corner second, which Holds and Meet rely on. The
// object must have a RectTransform.
std::pair<Vector2, Vector2> Box(GameObject& o) {
    auto& r = *o.GetComponent<RectTransform>();
    return {r.LocalToScreen(r.rect().min()), r.LocalToScreen(r.rect().max())};
}

bool Shows(GameObject& o) {
    return o.activeInHierarchy() && o.GetComponent<RectTransform>() &&
           (o.GetComponent<Graphic>() || o.GetComponent<Button>());
}

bool Holds(std::pair<Vector2, Vector2> outer, std::pair<Vector2, Vector2> inner) {
    return outer.first.x <= inner.first.x && outer.first.y <= inner.first.y &&
           inner.second.x <= outer.second.x && inner.second.y <= outer.second.y;
}

// Parts that only touch, within rounding, do not meet.
bool Meet(std::pair<Vector2, Vector2> a, std::pair<Vector2, Vector2> b) {
    constexpr float kTouch = 0.01f; // pixels
    // Boxes are apart if one ends before the other starts on either axis. An edge at 100 and a
    // neighbour starting at 99.995 only touch; one starting at 99.9 meets it if they also overlap
    // on the other axis.
    return !(a.second.x <= b.first.x + kTouch || b.second.x <= a.first.x + kTouch ||
             a.second.y <= b.first.y + kTouch || b.second.y <= a.first.y + kTouch);
}

// The shown children of parent that draw or take clicks, and theirs.
void Collect(GameObject& parent, std::vector<std::vector<GameObject*>>& siblings) {
    // A button counts as one part, so its own label is not reported as covering it.
    if (parent.GetComponent<Button>()) return;
    std::vector<GameObject*> shown;
    for (Transform* child : parent.transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (Shows(o)) shown.push_back(&o);
        // Descends even when the child draws nothing itself, so parts inside a plain container are
        // found; they form their own group, added before the parent's.
        Collect(o, siblings);
    }
    siblings.push_back(std::move(shown));
}

} // namespace

std::vector<std::string> Overlaps(const std::vector<GameObject*>& objects) {
    std::vector<std::pair<Vector2, Vector2>> boxes;
    for (GameObject* o : objects)
        boxes.push_back(Box(*o));
    std::vector<std::string> found;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (Meet(boxes[i], boxes[j]))
                found.push_back(objects[i]->path() + " covers " + objects[j]->path());
        }
    return found;
}

std::vector<std::string> OffScreen(const std::vector<GameObject*>& objects) {
    const Vector2 screen = Canvas::screenSize();
    std::vector<std::string> found;
    for (GameObject* o : objects) {
        auto [lo, hi] = Box(*o);
        // Touching the screen edge is allowed, and there is no rounding margin here.
        if (lo.x < 0 || lo.y < 0 || hi.x > screen.x || hi.y > screen.y) found.push_back(o->path());
    }
    return found;
}

std::vector<GameObject*> Parts(GameObject& panel) {
    std::vector<std::vector<GameObject*>> siblings;
    Collect(panel, siblings);
    std::vector<GameObject*> parts;
    for (const auto& group : siblings)
        parts.insert(parts.end(), group.begin(), group.end());
    return parts;
}

std::vector<std::string> Crowded(GameObject& panel) {
    std::vector<std::vector<GameObject*>> siblings;
    Collect(panel, siblings);
    std::vector<std::string> found;
    for (const auto& group : siblings)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                const auto a = Box(*group[i]), b = Box(*group[j]);
                if (!Meet(a, b)) continue;
                // An earlier sibling that fully encloses a later one is taken as its background:
                // an image over 0 to 200 may hold a text over 10 to 50. The reverse order, a
                // partial overlap or a button as the holder is still reported.
                if (!group[i]->GetComponent<Button>() && Holds(a, b)) continue;
                found.push_back(group[i]->path() + " covers " + group[j]->path());
            }
    return found;
}

} // namespace furrow::testing
