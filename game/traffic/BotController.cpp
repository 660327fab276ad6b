/*
 * Keeps AI cars around the player by taking them from a pool and handing them back. Init has to
 * run first: it gathers the road nodes, gets the pool and starts a cycle that returns distant cars
 * and then tries to add at most one. Spawn draws a random spot on the ground, whose layer picks
 * the bot set, and moves it to the nearest lane node. all_inited_npc owns one record per pooled
 * object for reuse, while objects_spawned points at the records of cars now on the road.
 */
#include "game/traffic/BotController.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/gameflow/GameManager.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/JunctionGuard.h"
#include "game/traffic/MonoPull.h"
#include "game/traffic/Waypoint.h"

#include <algorithm>

namespace furrow {

Ref<BotController> BotController::instance_;

BotController::NPCNode::NPCNode(GameObject* o, std::string key)
    : obj(o), pull_key(std::move(key)), npc(o ? o->GetComponent<CarAI>() : nullptr) {}

BotController* BotController::Instance() { return instance_.get(); }

void BotController::ResetClassState() { instance_.reset(); }

void BotController::Init() {
    instance_.reset(this);
    nodes.clear();
    for (GameObject* node : gameObject().world().FindGameObjectsWithTag("Node"))
        nodes.push_back(node);
    // Emptied before all_inited_npc, which owns the records these pointers lead to.
    objects_spawned.clear();
    all_inited_npc.clear();
    pull = MonoPull::Instance();
    FollowPlayer();
    StartRoutine(SpawnCycle());
    FillSetOfBotDictitonary();
    // A car that stops for the player never walls it in: the player's
    // vehicles and trailers get by the cars' bodies, which the cars' probes
    // and triggers still see.
    if (const int traffic = LayerMask::NameToLayer(kTrafficLayer); traffic >= 0)
        for (const char* other : {"Player", "Vehicle"})
            if (const int layer = LayerMask::NameToLayer(other); layer >= 0)
                Physics::IgnoreLayerCollision(traffic, layer);
    if (GameManager* game = GameManager::instance.get())
        game->CarChanged.Add(this, &BotController::FollowPlayer);
}

void BotController::FollowPlayer() {
    if (GameManager* game = GameManager::instance.get()) player = game->playerTransform;
}

void BotController::FillSetOfBotDictitonary() {
    botSetDictionary.clear();
    for (BotSet& set : setOfBot) {
        if (!set.objectWithAllowedLayer) {
            Log::Error("BotController: a bot set has no object with its ground layer");
            continue;
        }
        const int layer = set.objectWithAllowedLayer->layer();
        // The map points at the elements of setOfBot, so they must stay in place until it is
        // filled again. With two sets on one layer the first is kept.
        if (!botSetDictionary.emplace(layer, &set).second)
            Log::Error("BotController: two bot sets on the layer " + LayerMask::LayerToName(layer));
        // Ground marked for bots is only looked at, never touched.
        for (int other = 0; other < LayerMask::kCount; ++other)
            Physics::IgnoreLayerCollision(layer, other);
    }
}

Routine BotController::SpawnCycle() {
    for (;;) {
        // The wait comes first, so the bot sets are filled before a spawn needs them.
        co_await WaitSeconds{respawn_cd};
        SpawnCycleStep();
    }
}

void BotController::SpawnCycleStep() {
    // Walk a copy: recycling edits the list.
    for (NPCNode* node : std::vector<NPCNode*>(objects_spawned)) {
        if (!player || !node->obj) continue;
        const bool keep = node->npc && node->npc->dontDestroy;
        // Both sides are squares: a destroy_radius_sqr of 40000 means 200 metres.
        if (!keep && (node->position() - player->position()).sqrMagnitude() > destroy_radius_sqr)
            ReturnInPull(node);
    }
    // One car per step, so ten missing cars take at least ten cycles.
    if (static_cast<int>(objects_spawned.size()) < max_objects) Spawn();
}

void BotController::Spawn() {
    bool error = false;
    const Vector3 at = GetRndSpawnPosition(error);
    // The draw above also sets currentBotSet, from which GetRndObject takes its key, so it has to
    // come before the choice of car.
    if (error || !pull || !currentBotSet) return;
    // The bot appears on the lane nearest the spot, facing along it, and
    // only where no other car stands, and not in a junction or on the way up
    // to one, where a car behind may already have claimed the way.
    GameObject* lane = NearestNode(at);
    const Waypoint* way = lane ? lane->GetComponent<Waypoint>() : nullptr;
    if (!way || way->junction || !JunctionGuard::JunctionsAhead(lane).empty()) return;
    for (const NPCNode* other : objects_spawned)
        if (other->obj && other->obj->activeInHierarchy() &&
            Vector3::Distance(other->position(), lane->transform().position()) < kClearanceRadius)
            return;
    const std::string key = GetRndObject();
    if (key.empty()) return;
    // The pool is asked after the place has passed its checks, so no refusal has to put an object
    // back.
    GameObject* obj = pull->Pop(key);
    if (!obj) return;
    obj->transform().SetPosition(lane->transform().position());
    if (!way->possibleNodes.empty() && way->possibleNodes.front()) {
        Vector3 along = way->possibleNodes.front()->transform().position() - lane->transform().position();
        // Two nodes on the same spot give no direction, and the car keeps the rotation it had.
        if (along.sqrMagnitude() > 1e-6f) obj->transform().SetRotation(Quaternion::LookRotation(along));
    }
    // The pool can hand out an object seen before. Its old record is found by address, so the
    // callbacks below are added once per object and an event is not handled twice.
    auto known = std::find_if(all_inited_npc.begin(), all_inited_npc.end(),
                              [obj](const std::unique_ptr<NPCNode>& n) { return n->obj.get() == obj; });
    NPCNode* node = known != all_inited_npc.end() ? known->get() : nullptr;
    if (!node) {
        // Each record has its own allocation, so pointers in objects_spawned hold when this list
        // grows.
        all_inited_npc.push_back(std::make_unique<NPCNode>(obj, key));
        node = all_inited_npc.back().get();
        if (CarAI* bot = node->NPC()) {
            bot->OnDestroy.Add(this, &BotController::OnNPCDestroy);
            bot->OnDetached.Add(this, &BotController::OnNPCDie);
            bot->OnAttached.Add(this, &BotController::OnNPCEaten);
        }
        node->inited = true;
        OnInit.Invoke(node->NPC());
    }
    // Listed before the car's Init, so an event raised in there already finds its record through
    // Spawned.
    objects_spawned.push_back(node);
    if (CarAI* bot = node->NPC()) bot->Init();
    // Raised on each appearance, while OnInit comes once per object.
    OnSpawn.Invoke(node->NPC());
}

Vector3 BotController::GetRndSpawnPosition(bool& error) {
    error = false;
    // Both loops share this budget. Without it, a minimum radius as large as the maximum, or no
    // allowed ground nearby, would keep the search going forever. A budget of 10 tests 9 points.
    int budget = kSpawnDraws;
    const Vector3 origin = player ? player->position() : Vector3::zero();
    for (;;) {
        Vector2 point;
        do {
            if (--budget <= 0) {
                error = true;
                return Vector3::zero();
            }
            point = Random::insideUnitCircle() * max_spawn_radius;
        } while (point.magnitude() <= min_spawn_radius);
        // The drawn point is flat: its y becomes the world's z, and the ray starts _aux_height
        // above the player's level.
        const Vector3 from{origin.x + point.x, origin.y + _aux_height, origin.z + point.y};
        std::optional<RaycastHit> hit = Physics::Raycast(from, Vector3::down(), kProbeLength, layer_mask);
        // A missed ray is passed as null and refused, so hit holds a value when it is read here.
        if (AllowedSetOfBots(hit ? &*hit : nullptr)) return hit->point;
    }
}

// Besides answering, this selects the set for the spawn. A refusal leaves the earlier choice in
// currentBotSet, so the value counts only after true.
bool BotController::AllowedSetOfBots(const RaycastHit* hit) {
    if (!hit || !hit->collider) return false;
    auto set = botSetDictionary.find(hit->collider->gameObject().layer());
    if (set == botSetDictionary.end()) return false;
    currentBotSet = set->second;
    return true;
}

// Squared distances give the same order without a root. Destroyed nodes are skipped, the earlier
// node wins a tie, and the result is null when none is left.
GameObject* BotController::NearestNode(Vector3 at) const {
    GameObject* best = nullptr;
    float bestSqr = 0;
    for (const Ref<GameObject>& node : nodes) {
        if (!node) continue;
        float d = (node->transform().position() - at).sqrMagnitude();
        if (!best || d < bestSqr) best = node.get(), bestSqr = d;
    }
    return best;
}

std::string BotController::GetRndObject() const {
    if (!currentBotSet || currentBotSet->keys.empty()) {
        Log::Error("BotController: a bot set without keys");
        return {};
    }
    // Relies on Range leaving out its upper bound: three keys give an index from 0 to 2.
    return currentBotSet
        ->keys[static_cast<std::size_t>(Random::Range(0, static_cast<int>(currentBotSet->keys.size())))];
}

// The object goes back under the key it was popped with. Its record stays in all_inited_npc for
// the next time.
void BotController::ReturnInPull(NPCNode* node) {
    if (!node) return;
    if (pull) pull->Return(node->obj.get(), node->pull_key);
    std::erase(objects_spawned, node);
}

// Does not use ReturnInPull, which would erase from the list while it is being walked.
void BotController::Clear() {
    for (NPCNode* node : objects_spawned)
        if (pull) pull->Return(node->obj.get(), node->pull_key);
    objects_spawned.clear();
}

// An object without a CarAI gives a null entry, so callers have to check.
std::vector<CarAI*> BotController::GetSpawnedObjects() const {
    std::vector<CarAI*> out;
    for (NPCNode* node : objects_spawned)
        out.push_back(node->NPC());
    return out;
}

BotController::NPCNode* BotController::Spawned(const CarAI* bot) const {
    for (NPCNode* node : objects_spawned)
        if (node->NPC() == bot) return node;
    return nullptr;
}

void BotController::OnNPCDestroy(CarAI* bot) {
    // A car that is no longer listed is ignored, so a repeated report does not return it twice.
    if (NPCNode* node = Spawned(bot)) ReturnInPull(node);
}

// Only passes the news on; the car stays listed until it is destroyed, eaten, cleared or too far
// away.
void BotController::OnNPCDie(CarAI* bot) { OnDeath.Invoke(bot); }

void BotController::OnNPCEaten(CarAI* bot) {
    NPCNode* node = Spawned(bot);
    if (!node) return;
    // Returned before the event, so listeners already find the car off the list.
    ReturnInPull(node);
    OnEated.Invoke(bot);
}

} // namespace furrow
