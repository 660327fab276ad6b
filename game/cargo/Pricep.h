#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// The container trailer; it carries at most one feed package.
class Pricep : public Component {
public:
    Ref<Transform> cargo;
    Ref<GameObject> feedPackage; // the package shown on the trailer
    Ref<Transform> unloadPoint;
    bool full = false; // a package is on board
    int feedPackageMax = 1;
    int pigsMax = 4;

    int FeedCount() const { return _feedPackage; }
    // 0 empties the trailer and 1 loads it, with the label and the package
    // on board; other counts are stored as they are.
    void SetFeedCount(int value);
    // Takes the package off, if there is one.
    void UnloadPackage();

    template <class V> void Fields(V& v) {
        v("cargo", cargo);
        v("feedPackage", feedPackage);
        v("unloadPoint", unloadPoint);
        v("full", full);
        v("feedPackageMax", feedPackageMax);
        v("pigsMax", pigsMax);
        v("_feedPackage", _feedPackage);
    }
    template <class O> static void Operations(O& o) {
        o("FeedCount", &Pricep::FeedCount);
        o("SetFeedCount", &Pricep::SetFeedCount);
        o("UnloadPackage", &Pricep::UnloadPackage);
    }

private:
    void ShowLoad(const char* label, bool loaded);

    int _feedPackage = 0;
};

} // namespace furrow
