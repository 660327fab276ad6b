#include "game/fog/MapView.h"

#include "engine/render/Camera.h"

namespace furrow {

void MapView::Start() {
    if (mapCamera) mapCamera->SetEnabled(false);
    if (mapPanel) mapPanel->SetActive(false);
}

void MapView::Open() {
    if (open_) return;
    hidden_.clear();
    for (const Ref<GameObject>& go : hideWhileOpen)
        if (go && go->activeSelf()) {
            hidden_.push_back(go);
            go->SetActive(false);
        }
    Show(true);
}

void MapView::Close() {
    if (!open_) return;
    Show(false);
    for (const Ref<GameObject>& go : hidden_)
        if (go) go->SetActive(true);
    hidden_.clear();
}

void MapView::Show(bool open) {
    open_ = open;
    if (mapCamera) mapCamera->SetEnabled(open);
    if (mainCamera) mainCamera->SetEnabled(!open);
    if (mapPanel) mapPanel->SetActive(open);
}

} // namespace furrow
