/*
 * Builds the rating dialog on the first Show and afterwards switches it on and off. Both buttons
 * end in Dismiss, which hides the root but keeps it for the next Show.
 */
#include "engine/services/RatingPrompt.h"

#include "engine/core/World.h"
#include "engine/services/OverlayUi.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace furrow {

RatingPrompt::RatingPrompt(World& world) : world_(world) {}

void RatingPrompt::Build() {
    GameObject& root = OverlayUi::Screen(world_, "RatingPrompt");
    root_.reset(&root);
    // The backdrop takes every touch, so the game underneath waits.
    OverlayUi::Panel(root, "Backdrop", Color{0, 0, 0, 0.6f}, {0, 0}, {1, 1});
    GameObject& box =
        OverlayUi::Panel(root, "Box", Color{0.15f, 0.2f, 0.15f, 1}, {0.3f, 0.3f}, {0.7f, 0.7f}).gameObject();
    OverlayUi::Label(box, "Message", "Enjoying Furrow?\nRate it in the store.", 30, {0.05f, 0.45f},
                     {0.95f, 0.95f});
    // The callbacks capture this, so the prompt must outlive the dialog's buttons.
    OverlayUi::PushButton(box, "RateButton", "Rate", {0.08f, 0.1f}, {0.46f, 0.35f})
        .AddListener(&root, [this] { Rate(); });
    OverlayUi::PushButton(box, "LaterButton", "Later", {0.54f, 0.1f}, {0.92f, 0.35f})
        .AddListener(&root, [this] { Dismiss(); });
}

void RatingPrompt::Show() {
    ++requests_;
    // open_ alone is not enough: if root_ has become null while open, the dialog is built anew.
    if (open_ && root_) return;
    if (!root_) Build();
    open_ = true;
    root_->SetActive(true);
}

void RatingPrompt::Rate() {
    // The result is ignored, so the dialog closes even when the link could not be opened.
    Services::OpenUrl("market://details?id=" + Services::applicationIdentifier());
    Dismiss();
}

void RatingPrompt::Dismiss() {
    open_ = false;
    if (root_) root_->SetActive(false);
}

} // namespace furrow
