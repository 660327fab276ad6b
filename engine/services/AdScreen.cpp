/*
 * Builds the advert overlay the first time it is opened, then shows, updates and hides the same
 * objects. Refresh and Close do nothing before that first Open. The close button only asks
 * AdService to close, and the service decides whether it may.
 */
#include "engine/services/AdScreen.h"

#include "engine/core/World.h"
#include "engine/services/AdService.h"
#include "engine/services/OverlayUi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace furrow {

AdScreen::AdScreen(World& world) : world_(world) {}

void AdScreen::Build() {
    GameObject& root = OverlayUi::Screen(world_, "AdScreen");
    root_.reset(&root);
    OverlayUi::Panel(root, "Panel", Color{0.05f, 0.05f, 0.08f, 0.97f}, {0, 0}, {1, 1});
    title_.reset(&OverlayUi::Label(root, "Title", "", 48, {0.1f, 0.55f}, {0.9f, 0.75f}));
    status_.reset(&OverlayUi::Label(root, "Countdown", "", 32, {0.1f, 0.35f}, {0.9f, 0.5f}));
    Button& close = OverlayUi::PushButton(root, "CloseButton", "Close", {0.86f, 0.86f}, {0.98f, 0.97f});
    close.AddListener(&close, [this] { world_.Get<AdService>().Close(); });
    close_.reset(&close);
}

void AdScreen::Open(bool rewarded) {
    if (!root_) Build();
    rewarded_ = rewarded;
    title_->text = rewarded ? "Rewarded advertisement" : "Advertisement";
    root_->SetActive(true);
}

void AdScreen::Refresh(double secondsLeft, bool watched, bool canClose) {
    if (!root_) return;
    // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when the countdown is over.
    std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    if (rewarded_)
        status_->text = watched ? "Reward earned" : "Reward in " + seconds;
    else
        status_->text = canClose ? "" : "Close in " + seconds;
    // For a rewarded advert this can be true while the text still counts down, since leaving early
    // is allowed.
    close_->interactable = canClose;
}

void AdScreen::Close() {
    if (root_) root_->SetActive(false);
}

std::string AdScreen::status() const { return status_ ? status_->text : std::string(); }

} // namespace furrow
