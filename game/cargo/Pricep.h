#pragma once
#include "engine/core/Component.h"

namespace furrow {

// The container trailer; it carries at most one feed package.
class Pricep : public Component {
public:
    bool full = false; // a package is on board

    int FeedCount() const { return _feedPackage; }
    // 0 empties the trailer and 1 fills it; other counts are stored as they are.
    void SetFeedCount(int value);

    template <class V> void Fields(V& v) {
        v("full", full);
        v("_feedPackage", _feedPackage);
    }

private:
    int _feedPackage = 0;
};

} // namespace furrow
