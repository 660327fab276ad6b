#pragma once
#include "engine/core/Object.h"

#include <string>

namespace furrow {

class Button;
class GameObject;
class Text;
class World;

// What the stand-in shows for a full-screen advert: a dark screen over
// everything with a countdown and a close button ("AdScreen/CloseButton").
// AdService drives it; the button calls back into the service.
class AdScreen {
public:
    explicit AdScreen(World& world);

    // rewarded: the reward is earned by watching the countdown out.
    void Open(bool rewarded);
    void Refresh(double secondsLeft, bool watched, bool canClose);
    void Close();

    GameObject* root() const { return root_.get(); }
    std::string status() const;

private:
    void Build();

    World& world_;
    Ref<GameObject> root_;
    Ref<Text> title_;
    Ref<Text> status_;
    Ref<Button> close_;
    bool rewarded_ = false;
};

} // namespace furrow
