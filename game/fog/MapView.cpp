/*
 * Swaps the driving view for the map and back: Open switches off the listed controls and remembers
 * them, Show flips cameras and panel, and Close restores just what Open switched off.
 */
#include "game/fog/MapView.h"

#include "engine/render/Camera.h"

namespace furrow {

void MapView::Start() {
    if (mapCamera) mapCamera->SetEnabled(false);
    if (mapPanel) mapPanel->SetActive(false);
}

void MapView::Open() {
    // A second pass would find the controls already off, empty hidden_ and leave Close nothing to
    // restore.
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
    // The map's picture is the screen's shape, whatever the phone.
    const int w = RenderTexture::screenWidth(), h = RenderTexture::screenHeight();
    if (open && mapCamera && w > 0 && h > 0 &&
        (mapCamera->targetTextureSize.x != static_cast<float>(w) ||
         mapCamera->targetTextureSize.y != static_cast<float>(h))) {
        mapCamera->targetTextureSize = {static_cast<float>(w), static_cast<float>(h)};
        // Dropped so that a picture of the old size isn't kept.
        mapCamera->targetTexture.reset();
    }
    if (mapCamera) mapCamera->SetEnabled(open);
    if (mainCamera) mainCamera->SetEnabled(!open);
    if (mapPanel) mapPanel->SetActive(open);
}

} // namespace furrow
