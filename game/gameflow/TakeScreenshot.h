#pragma once
#include "engine/core/GameObject.h"

#include <filesystem>

namespace furrow {

// The developer's screenshot key: F9 writes the screen to the next free
// "screenshotN.png" in the data folder. Release builds switch it off.
class TakeScreenshot : public Component {
public:
    int screenshotCount = 0;        // the number of the last name tried
    std::filesystem::path lastFile; // the last screenshot asked for

    template <class V> void Fields(V& v) { v("screenshotCount", screenshotCount); }

    void OnEnable() override;
    void Update() override;
};

} // namespace furrow
