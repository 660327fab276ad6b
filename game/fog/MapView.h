#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <vector>

namespace furrow {

// The map the map button opens: the fog camera's picture of the whole farm
// (drawn into a texture the map panel shows) in place of the driving view,
// with the screen controls put away until it closes.
class MapView : public Component {
public:
    Ref<Camera> mapCamera;
    Ref<Camera> mainCamera; // off while the map is up: the map covers it all
    Ref<GameObject> mapPanel;
    std::vector<Ref<GameObject>> hideWhileOpen;

    template <class V> void Fields(V& v) {
        v("mapCamera", mapCamera);
        v("mainCamera", mainCamera);
        v("mapPanel", mapPanel);
        v("hideWhileOpen", hideWhileOpen);
    }
    template <class O> static void Operations(O& o) {
        o("Open", &MapView::Open);
        o("Close", &MapView::Close);
    }

    void Open();
    void Close();
    bool isOpen() const { return open_; }

    void Start() override;

private:
    void Show(bool open);
    // What was on when the map opened, to bring back when it closes.
    std::vector<Ref<GameObject>> hidden_;
    bool open_ = false;
};

} // namespace furrow
