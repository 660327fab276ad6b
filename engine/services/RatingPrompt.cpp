#include "engine/services/RatingPrompt.h"

#include "engine/data/Log.h"

namespace furrow {

RatingPrompt::RatingPrompt(World& world) : world_(world) {}

void RatingPrompt::Show() {
    ++requests_;
    if (open_) return;
    open_ = true;
    Log::Info("RatingPrompt: shown");
}

void RatingPrompt::Dismiss() { open_ = false; }

} // namespace furrow
