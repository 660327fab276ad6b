/*
 * Reports the traffic to scripts and adds a command for watching it. The two meet in the world's
 * TrafficWatch: the command starts it, and its summary goes out with the state.
 */
#include "app/TrafficState.h"

#include "app/TrafficWatch.h"
#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"
#include "game/traffic/BotController.h"
#include "game/traffic/CarAI.h"

#include <cmath>

namespace furrow {

void AddTrafficState(ScriptRunner& runner) {
    runner.AddStateProvider([](World& world, nlohmann::json& state) {
        BotController* bots = BotController::Instance();
        nlohmann::json cars = nlohmann::json::array();
        int pooled = 0;
        // The search takes in inactive cars, which count only towards pooled: ten cars found with
        // four active give 10 pooled and 4 driving.
        for (CarAI* car : world.FindObjectsOfType<CarAI>(true)) {
            ++pooled;
            if (!car->gameObject().activeInHierarchy()) continue;
            Vector3 p = car->transform().position();
            const GameObject* waiting = car->guard().waitingFor();
            cars.push_back({{"name", car->gameObject().name()},
                            {"at", {std::round(p.x * 10) / 10, std::round(p.z * 10) / 10}},
                            {"speed", car->speed},
                            {"to", car->curNode ? car->curNode->path() : ""},
                            {"waitingFor", waiting ? waiting->name() : ""}});
        }
        // The out figure is the controller's own tally and driving is what the search found, so a
        // script can compare them. Without a controller out and max are 0.
        state["traffic"] = {{"out", bots ? bots->SpawnedCount() : 0},
                            {"max", bots ? bots->max_objects : 0},
                            {"driving", cars.size()},
                            {"pooled", pooled},
                            {"cars", cars},
                            {"watch", world.Get<TrafficWatch>().Summary()}};
    });
    runner.AddCommand("traffic", [](ScriptRunner& r, const ScriptRunner::Args& a, const std::string&) {
        if (a.size() != 1 || a[0] != "watch") throw ScriptRunner::Failure("usage: traffic watch");
        r.world().Get<TrafficWatch>().Start();
        // An empty Pending has no condition to poll, unlike the one the drive command returns.
        return ScriptRunner::Pending{};
    });
}

} // namespace furrow
