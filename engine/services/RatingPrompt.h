#pragma once
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace furrow {

class GameObject;
class World;

// The store's rate-us dialog, standing in for the phone's: the game only
// asks it to offer itself. It shows a small modal dialog ("RatingPrompt")
// whose rate button opens this game's store page; a request while it is
// open is counted but opens nothing more.
class RatingPrompt : public WorldSystem {
public:
    explicit RatingPrompt(World& world);

    void Show();
    int requestCount() const { return requests_; }
    bool IsOpen() const { return open_; }
    // The dialog's rate button: the store page, then the dialog closes.
    void Rate();
    // The dialog's later button.
    void Dismiss();

private:
    void Build();

    World& world_;
    Ref<GameObject> root_;
    int requests_ = 0;
    bool open_ = false;
};

} // namespace furrow
