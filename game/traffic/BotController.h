#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/traffic/BotSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class CarAI;
class MonoPull;

// Keeps a small, changing population of traffic cars around the player: at
// a fixed interval it sends the far ones back to the pool and, below its
// maximum, brings one out on allowed ground near the player. Bots are
// borrowed from the pool, never made or destroyed during play.
class BotController : public Component {
public:
    static constexpr float _aux_height = 1000;  // the ground probe starts this far above the player
    static constexpr float kProbeLength = 1500; // and reaches this far down
    static constexpr const char* kTrafficLayer = "Traffic"; // the bots' bodies
    static constexpr int kSpawnDraws = 100;                 // draws of a spawn point, shared by all attempts
    // No bot appears this close to another: its box is off for its first
    // second, and a car behind must not close in on it meanwhile.
    static constexpr float kClearanceRadius = 15;

    struct NPCNode {
        Ref<GameObject> obj;
        std::string pull_key;
        bool inited = false; // the bot's events are wired
        Ref<CarAI> npc;

        NPCNode(GameObject* obj, std::string key);
        CarAI* NPC() const { return npc.get(); }
        Vector3 position() const { return obj->transform().position(); }
    };

    Event<CarAI*> OnDeath;
    Event<CarAI*> OnInit;
    Event<CarAI*> OnSpawn;
    Event<CarAI*> OnEated;
    std::vector<Ref<GameObject>> nodes; // every waypoint, tagged "Node"
    float max_spawn_radius = 120;
    float min_spawn_radius = 60;
    float destroy_radius_sqr = 160 * 160;
    int max_objects = 10;
    float respawn_cd = 1;
    std::uint32_t layer_mask = 0;
    std::vector<BotSet> setOfBot;
    Ref<MonoPull> pull;
    std::vector<NPCNode*> objects_spawned;
    std::vector<std::unique_ptr<NPCNode>> all_inited_npc;
    Ref<Transform> player;
    BotSet* currentBotSet = nullptr;
    std::map<int, BotSet*> botSetDictionary;

    template <class V> void Fields(V& v) {
        v("max_spawn_radius", max_spawn_radius);
        v("min_spawn_radius", min_spawn_radius);
        v("destroy_radius_sqr", destroy_radius_sqr);
        v("max_objects", max_objects);
        v("respawn_cd", respawn_cd);
        v("layer_mask", layer_mask);
        v("setOfBot", setOfBot);
        v("player", player);
    }
    template <class O> static void Operations(O& o) {
        o("Init", &BotController::Init);
        o("Spawn", &BotController::Spawn);
        o("Clear", &BotController::Clear);
        o("SpawnedCount", &BotController::SpawnedCount);
    }

    // The controller initialised last, or null.
    static BotController* Instance();
    static void ResetClassState();

    // Called by the in-game controller once the pool is ready and the
    // player's vehicle is chosen; starts the spawn cycle.
    void Init();
    void Spawn();
    // A point on allowed ground near the player; error is set when none was found.
    Vector3 GetRndSpawnPosition(bool& error);
    bool AllowedSetOfBots(const RaycastHit* hit);
    std::string GetRndObject() const;
    // The waypoint nearest a point; the earlier one on a tie.
    GameObject* NearestNode(Vector3 at) const;
    void ReturnInPull(NPCNode* node);
    void Clear();
    std::vector<CarAI*> GetSpawnedObjects() const;
    int SpawnedCount() const { return static_cast<int>(objects_spawned.size()); }
    // One pass of the cycle: the far bots go back, and one may come out.
    void SpawnCycleStep();

private:
    Routine SpawnCycle();
    void FillSetOfBotDictitonary();
    void FollowPlayer();
    NPCNode* Spawned(const CarAI* bot) const;
    void OnNPCDestroy(CarAI* bot);
    void OnNPCDie(CarAI* bot);
    void OnNPCEaten(CarAI* bot);

    static Ref<BotController> instance_;
};

} // namespace furrow
