#pragma once
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow::testing {

struct Anchors {
    Vector2 min{0.5f, 0.5f}, max{0.5f, 0.5f};
};

// A world with a 1280x720 canvas (matching height) on a screen of the same
// size and an event system, plus helpers that build UI objects and press
// them through Input as a player would.
class UiScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An object with a RectTransform (and an Image unless image is false).
    GameObject& Element(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                        Anchors anchors = Anchors(), bool image = true);
    GameObject& Element(const std::string& name, Vector2 position, Vector2 size,
                        Anchors anchors = Anchors()) {
        return Element(name, canvas->transform(), position, size, anchors);
    }

    void Frame() { world.Frame(1.0 / 60); }
    // A finger pressing, moving and lifting, one frame each step.
    void Press(Vector2 at, int finger = 0);
    void Move(Vector2 to, int finger = 0);
    void Lift(Vector2 at, int finger = 0);
    void Tap(Vector2 at, int finger = 0);

    World world;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace furrow::testing
