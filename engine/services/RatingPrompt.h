#pragma once
#include "engine/core/WorldSystem.h"

namespace furrow {

class World;

// The store's rate-us dialog, standing in for the phone's: the game only
// asks it to offer itself. It shows a small modal dialog; a request while
// it is open is counted but opens nothing more.
class RatingPrompt : public WorldSystem {
public:
    explicit RatingPrompt(World& world);

    void Show();
    int requestCount() const { return requests_; }
    bool IsOpen() const { return open_; }
    // The dialog's dismiss button.
    void Dismiss();

private:
    World& world_;
    int requests_ = 0;
    bool open_ = false;
};

} // namespace furrow
