/*
 * Registers a callback that asks the ad service what is showing and writes the answer under one
 * key of the state.
 */
#include "app/AdvertState.h"

#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/services/AdService.h"

namespace furrow {

void AddAdvertState(ScriptRunner& runner) {
    runner.AddStateProvider([](World& world, nlohmann::json& state) {
        const AdService* ads = world.TryGet<AdService>();
        auto format = ads ? ads->ShowingFormat() : std::nullopt;
        // A world without an ad service gives the same null as one with no advert showing. Past
        // this return ads is not null.
        if (!format) {
            state["advert"] = nullptr;
            return;
        }
        state["advert"] = {{"format", *format == AdFormat::Rewarded ? "rewarded" : "interstitial"},
                           {"canClose", ads->CanClose()},
                           {"secondsLeft", ads->SecondsLeft()}};
    });
}

} // namespace furrow
