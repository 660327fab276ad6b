/*
 * Moves the state of the free-ride farm between the live scene and the save record. Store reads
 * levels, counts, poses and the explored map into GameData; Restore writes them back, spawns the
 * pigs and makes new copies of bales, grass piles and feed packages. Those copies join the
 * profile's lists, which the next Store walks, so they are saved again. The map may have to wait
 * in fog_ until the fog is initialised. A part the scene lacks is passed over, so the others still
 * go through.
 */
#include "game/gameflow/FarmSave.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Terrain.h"
#include "game/cargo/Pricep.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/fog/FogOfWar.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/profile/GameData.h"
#include "game/profile/PlayerData.h"
#include "game/profile/SaveLimits.h"

#include <algorithm>

namespace furrow {

namespace {

// The first farm object of a kind, or null with a warning: a farm value that
// has nowhere to go is skipped.
template <class T> T* FarmObject(World& world, const char* name) {
    T* found = world.FindObjectOfType<T>();
    if (!found) Log::Warning(std::string("no ") + name + " in the scene: its saved state is not restored");
    return found;
}

// Positions and rotations of the listed objects still on the farm, the first
// SaveLimits::kMaxFarmObjects of them; both lists stay empty references when
// there is none.
void StoreObjects(const std::vector<Ref<GameObject>>& objects, const char* name,
                  std::optional<SaveList<Vector3Serializer>>& positions,
                  std::optional<SaveList<QuaternionSerializer>>& rotations) {
    std::size_t alive = 0;
    for (const Ref<GameObject>& ref : objects) {
        GameObject* object = ref;
        // An object already being destroyed can still be reached through its reference; saving it
        // would bring it back on the next load.
        if (!object || object->destroying()) continue;
        // Counting goes on past the limit so that the warning below can give the full number: with
        // a limit of 2 and five alive, two are stored and the warning says 5.
        if (++alive > SaveLimits::kMaxFarmObjects) continue;
        // Both lists come into being together and grow in step, so entry i of each belongs to the
        // same object.
        if (!positions) {
            positions.emplace();
            rotations.emplace();
        }
        positions->Add(Vector3Serializer(object->transform().position()));
        rotations->Add(QuaternionSerializer(object->transform().rotation()));
    }
    if (alive > SaveLimits::kMaxFarmObjects)
        Log::Warning(std::to_string(alive) + " " + name + "s on the farm: the save keeps the first " +
                     std::to_string(SaveLimits::kMaxFarmObjects));
}

// Copies of a template at saved poses, appended to their farm list.
std::vector<GameObject*> Recreate(World& world, const Ref<GameObject>& original, const char* name,
                                  const SaveList<Vector3Serializer>& positions,
                                  const SaveList<QuaternionSerializer>& rotations,
                                  std::vector<Ref<GameObject>>& list) {
    std::vector<GameObject*> made;
    // Tested before the template, so a missing template is reported only when there was something
    // to restore.
    if (positions.Empty()) return made;
    if (!original) {
        Log::Warning(std::string("no ") + name + " template: " + std::to_string(positions.Size()) +
                     " saved ones are not restored");
        return made;
    }
    // A file of an older build may hold more than a save keeps now.
    const std::size_t count = std::min(positions.Size(), SaveLimits::kMaxFarmObjects);
    if (count < positions.Size())
        Log::Warning("the save holds " + std::to_string(positions.Size()) + " " + name + "s: the first " +
                     std::to_string(count) + " are restored");
    // The positions set the count and rotations is read at the same index, so it must hold at
    // least as many entries.
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& copy = world.Instantiate(*original, positions[i].V3(), rotations[i].Q());
        // The farm list may already hold other objects and is what later saves walk; made holds
        // just the new copies, for a caller that has more to set up on them.
        list.push_back(&copy);
        made.push_back(&copy);
    }
    return made;
}

} // namespace

void FarmSave::Store(PlayerData& profile, GameData& data) {
    StoreFarm(data);
    if (manager_.fieldsController) manager_.fieldsController->SaveFields();
    // StoreVehicles replaces both pose lists outright, so in another scene it is not called and
    // the poses in the record stay as they are.
    if (manager_.gameObject().world().activeScene().name() == PlayerData::kGameScene)
        StoreVehicles(profile, data);
    StoreObjects(profile.hay, "hay bale", data.hayPositions, data.hayRotations);
    StoreObjects(profile.cutGrass, "cut-grass pile", data.cutGrassPositions, data.cutGrassRotations);
    StoreObjects(profile.feed, "feed package", data.feedPositions, data.feedRotations);
    // A fog that is not initialised yet is not read, and the record keeps the map it already
    // holds.
    if (manager_.fogOfWar && manager_.fogOfWar->initialised())
        data.fogOfWar = manager_.fogOfWar->GetFogValues();
}

void FarmSave::Restore(PlayerData& profile, const GameData& data) {
    RestoreFarm(profile, data);
    RestoreObjects(profile, data);
    // Assigned even when the file held no map, which also clears one left waiting by an earlier
    // restore. If the fog is not ready, the map stays here until RestoreFog is called again.
    fog_ = data.fogOfWar;
    if (manager_.fogOfWar && manager_.fogOfWar->initialised()) RestoreFog();
}

void FarmSave::RestoreFog() {
    FogOfWar* fog = manager_.fogOfWar;
    // With no fog the map keeps waiting; with no map there is nothing to do, so extra calls change
    // nothing.
    if (!fog || !fog_) return;
    // A map of another size cannot be laid over this one: it starts unexplored.
    if (!fog->SetFogValues(*fog_))
        Log::Warning("the saved map has " + std::to_string(fog_->size()) + " cells, the fog has " +
                     std::to_string(fog->GetFogValues().size()) + ": the map starts unexplored");
    // Dropped whether it fitted or not, so a later call cannot lay the old map over what has been
    // explored since.
    fog_.reset();
}

// A farm object the scene lacks keeps the values the file held for it, so a
// save never loses them and the rest of the farm is still saved.
void FarmSave::StoreFarm(GameData& data) const {
    World& world = manager_.gameObject().world();
    std::string missing;
    // Gathers the absent objects into one warning: without feeder and tanks it reads "cow feeder,
    // water tanks".
    auto need = [&missing](const void* found, const char* name) {
        if (!found) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    // One feeder speaks for all of them: RestoreFarm gives its values to each feeder in the scene.
    auto* feeder = world.FindObjectOfType<CowFeeder>();
    need(feeder, "cow feeder");
    if (feeder) {
        data.feederFull = feeder->full;
        data.feederLevelFilling = feeder->FillingLevel();
        data.feederFilling = feeder->filling;
        // The same level goes into two fields; RestoreFarm reads feederLevelFilling.
        data.feedersFillingLevel = feeder->FillingLevel();
    }
    auto* paddock = world.FindObjectOfType<Paddock>();
    need(paddock, "paddock");
    if (paddock) {
        data.paddockPigsCount = paddock->PigsCount();
        data.paddockHayCount = paddock->HayCount();
    }
    auto* carter = world.FindObjectOfType<WaterPricep>();
    need(carter, "water carter");
    if (carter) data.waterPricepFilling = carter->FillingLevel();
    auto* trailer = world.FindObjectOfType<Pricep>();
    need(trailer, "container trailer");
    if (trailer) data.pricepFeedCount = trailer->FeedCount();
    auto* pigTrailer = world.FindObjectOfType<PigsPricep>();
    need(pigTrailer, "pig trailer");
    if (pigTrailer) data.pricepPigsCount = pigTrailer->PigsCount();
    auto* tanks = world.FindObjectOfType<WaterTanks>();
    need(tanks, "water tanks");
    if (tanks) data.waterTanksFillingLevel = tanks->FillingLevel();
    if (!missing.empty())
        Log::Warning("the scene has no " + missing + ": the saved values stay as they were");
}

// One entry per scene vehicle; entry i is the view of vehicle i, entries
// without a record stay zero.
void FarmSave::StoreVehicles(const PlayerData& profile, GameData& data) const {
    const auto& cars = manager_.cars;
    data.carPositions.emplace(cars.size());
    data.carRotations.emplace(cars.size());
    if (cars.size() < profile.playerCars.size())
        Log::Warning("the scene has fewer vehicles than the profile: not every position is saved");
    // With three vehicles in the scene and two in the profile, both lists have three entries, of
    // which the first two are filled.
    const std::size_t stored = std::min(profile.playerCars.size(), cars.size());
    for (std::size_t i = 0; i < stored; ++i) {
        const CarView* car = cars[i];
        const GameObject* view = car ? car->view.get() : nullptr;
        // Skipped without closing the gap, so the later entries keep the index of their vehicle.
        if (!view) continue;
        (*data.carPositions)[i].Fill(view->transform().position());
        (*data.carRotations)[i].Fill(view->transform().rotation());
    }
}

void FarmSave::RestoreFarm(PlayerData& profile, const GameData& data) const {
    World& world = manager_.gameObject().world();
    // Each feeder gets the one saved state. With no feeder the loop simply does not run, and
    // unlike for the objects below nothing is logged.
    for (CowFeeder* feeder : world.FindObjectsOfType<CowFeeder>()) {
        feeder->full = data.feederFull;
        feeder->SetFillingLevel(data.feederLevelFilling);
        feeder->filling = data.feederFilling;
    }
    Paddock* paddock = FarmObject<Paddock>(world, "paddock");
    if (paddock) {
        paddock->SetPigsCount(data.paddockPigsCount);
        paddock->SetHayCount(data.paddockHayCount);
    }
    if (auto* carter = FarmObject<WaterPricep>(world, "water carter"))
        carter->SetFillingLevel(data.waterPricepFilling);
    if (auto* trailer = FarmObject<Pricep>(world, "container trailer"))
        trailer->SetFeedCount(data.pricepFeedCount);
    if (auto* trailer = FarmObject<PigsPricep>(world, "pig trailer"))
        trailer->SetPigsCount(data.pricepPigsCount);
    if (auto* tanks = FarmObject<WaterTanks>(world, "water tanks"))
        tanks->SetFillingLevel(data.waterTanksFillingLevel);
    // Pigs come last because spawning them can fail: by now the other objects have their values,
    // so leaving here or from the loop costs only the pigs.
    if (!paddock) return;
    // The count was set above, and this adds the animals to match: a PigsCount of 3 means three
    // SpawnPig calls, each pig going into the profile's list.
    for (int i = 0; i < paddock->PigsCount(); ++i) {
        GameObject* pig = paddock->SpawnPig();
        if (!pig) {
            Log::Warning("the paddock has no pig template or no spawn point: its pigs are not restored");
            return;
        }
        profile.pigs.push_back(pig);
    }
}

void FarmSave::RestoreObjects(PlayerData& profile, const GameData& data) const {
    World& world = manager_.gameObject().world();
    if (data.carPositions) {
        const auto& cars = manager_.cars;
        if (cars.size() < profile.playerCars.size())
            Log::Warning("the scene has fewer vehicles than the profile: not every vehicle is placed");
        // The shortest of the three lists decides: four vehicles in the profile, three in the
        // scene and two saved poses place two, and the third stays where the scene put it.
        const std::size_t placed =
            std::min({profile.playerCars.size(), cars.size(), data.carPositions->size()});
        for (std::size_t i = 0; i < placed; ++i) {
            CarView* car = cars[i];
            GameObject* view = car ? car->view.get() : nullptr;
            if (view)
                view->transform().SetPositionAndRotation((*data.carPositions)[i].V3(),
                                                         (*data.carRotations)[i].Q());
        }
    }
    // Testing the positions is enough to read the rotations too, since StoreObjects creates the
    // two lists together. The same holds for the grass and the packages below.
    if (data.hayPositions)
        Recreate(world, manager_.hay, "hay bale", *data.hayPositions, *data.hayRotations, profile.hay);
    if (data.cutGrassPositions) {
        // The terrain is reached through the fields controller, so without a controller the piles
        // are not set on the ground either.
        FieldsController* fields = manager_.fieldsController;
        Terrain* ground = fields ? fields->terrain.get() : nullptr;
        Field* field = world.FindObjectOfType<Field>();
        auto made = Recreate(world, manager_.cutGrass, "cut-grass pile", *data.cutGrassPositions,
                             *data.cutGrassRotations, profile.cutGrass);
        if (!made.empty() && !ground) Log::Warning("no terrain: cut grass keeps its saved height");
        for (GameObject* pile : made) {
            pile->SetName("cell_for_harvesting ");
            if (ground) {
                Vector3 at = pile->transform().position();
                // The sampled height is added to the terrain's own: a terrain at -5 with a sample
                // of 7 puts the pile at 2. The saved x and z are kept.
                at.y = ground->transform().position().y + ground->SampleHeight(at);
                pile->transform().SetPosition(at);
            }
            if (auto* cell = pile->GetComponent<FieldCell>()) {
                // The save holds only a pile's pose, so its state is set here, it is tied to the
                // field found in the scene, or to none if there is no field, and its grass is made
                // visible.
                cell->ChangeStateTo(FieldState::ReadyToTukMake);
                cell->fieldRef = field;
                if (GameObject* grass = cell->cutGrass) grass->SetActive(true);
            }
        }
    }
    // Packages need nothing beyond their pose, so the returned copies are not used.
    if (data.feedPositions)
        Recreate(world, manager_.feedPackage, "feed package", *data.feedPositions, *data.feedRotations,
                 profile.feed);
}

} // namespace furrow
