/*
 * Tracks which implement is in use, hitches and unhitches trailers, counts the grain of the driven
 * vehicle and writes the fields into the profile. Create gathers the fields and implements that
 * the rest works on. The near flag and CheckAlignment show or hide the button, and the button runs
 * Plug or Unplug; Plug and a return to a towing tractor both end in Adopt, which sets the shared
 * currentInstrument and type and raises TrailerPluged. Cells read type to decide how to react, and
 * Harvested changes the grain and refreshes its label.
 */
#include "game/fields/FieldsController.h"
#include "engine/physics/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/fields/Field.h"
#include "game/fields/TraktorInstrument.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/cargo/CargoContainer.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/TraktorInstrument.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PopupInfo.h"
#include "game/profile/PlayerData.h"

#include <cmath>
#include <string>

namespace furrow {

void FieldsController::Fields(FieldVisitor& v) {
    v("plugUnplugInstrument", plugUnplugInstrument);
    v("instrumentTransforms", instrumentTransforms);
    v("type", type);
    v("capacityText", capacityText);
    v("terrain", terrain);
    v("currentInstrument", currentInstrument);
    v("farmFields", farmFields);
    v("_traktorNearTrailer", _traktorNearTrailer);
    v("_messageFullHarvesterBlocker", _messageFullHarvesterBlocker);
    v("harvesterCapacity", harvesterCapacity);
    v("fertilizerCapacity", fertilizerCapacity);
    v("seededCapacity", seededCapacity);
}

namespace {

constexpr const char* kAntiSpaceCollider = "AnitSpaceCollider";
constexpr const char* kPercentageLabel = "ContainerPercentage";
constexpr const char* kSprayerName = "UF1801";

// The collider is on once the implement is unhitched and off while it is towed. An implement
// without that child or box is left as it is.
void SetAntiSpaceCollider(TraktorInstrument& instrument, bool enabled) {
    Transform* child = instrument.transform().FindDeep(kAntiSpaceCollider);
    BoxCollider* box = child ? child->gameObject().GetComponent<BoxCollider>() : nullptr;
    if (box) box->SetEnabled(enabled);
}

// The driven vehicle, or null before the in-game controller has one.
Transform* PlayerVehicle() {
    GameManager* manager = GameManager::instance;
    return manager ? manager->playerTransform.get() : nullptr;
}

Text* PercentageLabel(const Ref<Transform>& panel) {
    Transform* holder = panel ? panel->Find(kPercentageLabel) : nullptr;
    return holder ? holder->gameObject().GetComponentInChildren<Text>(true) : nullptr;
}

} // namespace

// The manager's reference is tried first because it costs no search; the world search covers the
// time before the manager has one.
FieldsController* FieldsController::Current() {
    if (GameManager* manager = GameManager::instance; manager && manager->fieldsController)
        return manager->fieldsController;
    World* world = World::CurrentOrNull();
    return world ? world->FindObjectOfType<FieldsController>() : nullptr;
}

void FieldsController::Awake() { Create(); }

// Awake and ChangeInstrument both call this, so whichever comes first fills the lists and the
// later call returns at once.
void FieldsController::Create() {
    if (created_) return;
    created_ = true;
    _traktorNearTrailer = false;
    // Scene order, which the scene file fixes: the mission field is listed first.
    farmFields.clear();
    for (Field* field : gameObject().world().FindObjectsOfType<Field>())
        farmFields.emplace_back(field);
    // Keeps one entry per transform, null included, because ClosestInstrument uses the same index
    // in both lists. instrumentTransforms must not grow afterwards, or that index would run past
    // the end of _instruments.
    _instruments.clear();
    for (const Ref<Transform>& t : instrumentTransforms)
        _instruments.emplace_back(t ? t->gameObject().GetComponent<TraktorInstrument>() : nullptr);
    if (!terrain) terrain = gameObject().world().FindObjectOfType<Terrain>();
    if (plugUnplugInstrument)
        plugUnplugInstrument->AddListener(this, &FieldsController::UnplugOrPlugInstrument);
    _messageFullHarvesterBlocker = false;
}

void FieldsController::Start() {
    // The panels belong to the in-game controller, which may be created after us.
    if (GameManager* manager = GameManager::instance) {
        harvesterCapacity = PercentageLabel(manager->individualHarvesterGUI);
        fertilizerCapacity = PercentageLabel(manager->individualFertilizerGUI);
        seededCapacity = PercentageLabel(manager->individualSeederGUI);
        Transform* vehicle = manager->playerTransform;
        TraktorInstrument* mounted =
            vehicle ? vehicle->gameObject().GetComponentInChildren<TraktorInstrument>() : nullptr;
        if (mounted && mounted->type == TraktorInstrumentType::Harvester) {
            ChangeInstrument(TraktorInstrumentType::Harvester);
            Harvested(Agriculture::Wheat, 0);
        }
        manager->CarChanged.Add(this, &FieldsController::OnCarChanged);
    }
    TrailerPluged.Add(this, &FieldsController::OnTrailerPluged);
}

void FieldsController::OnTrailerPluged() { Harvested(Agriculture::Wheat, 0); }

// In a harvester the implement is looked up by type; in a tractor it is whatever is still jointed
// to it; otherwise there is none. The joint, not currentInstrument, tells what is towed, because
// currentInstrument is overwritten here when the driver takes another vehicle.
void FieldsController::OnCarChanged() {
    PlayerCar* car = CurrentCar();
    if (car && car->type == CarType::Harvester) {
        ChangeInstrument(TraktorInstrumentType::Harvester);
    } else if (TraktorInstrument* towed = DrivingTraktor() ? CoupledInstrument() : nullptr) {
        // Back in the tractor that still tows it: the trailer is not lost
        // to the panels, the unhitch button and the service areas.
        Adopt(*towed);
        CheckAlignment();
    } else {
        currentInstrument = nullptr;
    }
    Harvested(Agriculture::Wheat, 0);
}

TraktorInstrument* FieldsController::CoupledInstrument() const {
    Transform* vehicle = PlayerVehicle();
    Rigidbody* body = vehicle ? vehicle->gameObject().GetComponent<Rigidbody>() : nullptr;
    // An unhitched joint has a null connected body, so going on without a body would match the
    // first parked implement.
    if (!body) return nullptr;
    for (const Ref<TraktorInstrument>& instrument : _instruments) {
        auto* joint = instrument ? instrument->GetComponent<ConfigurableJoint>() : nullptr;
        if (joint && joint->connectedBody() == body) return instrument;
    }
    return nullptr;
}

Field* FieldsController::MissionField() const {
    return farmFields.empty() ? nullptr : farmFields.front().get();
}

PlayerCar* FieldsController::CurrentCar() {
    GameManager* manager = GameManager::instance;
    return manager ? manager->currentPlayerCarInfo : nullptr;
}

bool FieldsController::DrivingTraktor() const {
    PlayerCar* car = CurrentCar();
    return car && car->type == CarType::Traktor;
}

// ---------------------------------------------------------------- implements

void FieldsController::ChangeInstrument(TraktorInstrumentType instrumentType) {
    Create();
    type = instrumentType;
    currentInstrument = GetInstrumentOfType(instrumentType);
}

TraktorInstrument* FieldsController::GetInstrumentOfType(TraktorInstrumentType instrumentType) const {
    for (const Ref<TraktorInstrument>& instrument : _instruments)
        if (instrument && instrument->type == instrumentType) return instrument;
    return nullptr;
}

// Distances 8, 5 and 5 give the second entry: the strict comparison keeps the earlier of equals.
// The distance has no upper limit; far implements are ruled out by the near flag, which hides the
// button.
TraktorInstrument* FieldsController::ClosestInstrument() const {
    Transform* vehicle = PlayerVehicle();
    if (!vehicle) return nullptr;
    const Vector3 from = vehicle->position();
    int best = -1;
    float bestDistance = 0;
    for (std::size_t k = 0; k < instrumentTransforms.size(); ++k) {
        if (!instrumentTransforms[k] || !_instruments[k]) continue;
        const float d = Vector3::Distance(from, instrumentTransforms[k]->position());
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(k);
            bestDistance = d;
        }
    }
    return best < 0 ? nullptr : _instruments[static_cast<std::size_t>(best)].get();
}

void FieldsController::SetTraktorNearTrailer(bool value) {
    _traktorNearTrailer = value;
    CheckAlignment();
}

// A towed implement is handled first, because its button must stay available for unhitching
// whatever the zone and angle.
void FieldsController::CheckAlignment() {
    if (currentInstrument && DrivingTraktor()) {
        ShowPlugButton(true);
        return;
    }
    // Once the tractor has left the zones the button goes, so that nothing
    // is hitched from across the yard.
    if (!_traktorNearTrailer) {
        ShowPlugButton(false);
        return;
    }
    Transform* vehicle = PlayerVehicle();
    TraktorInstrument* closest = ClosestInstrument();
    if (!vehicle || !closest) return;
    // For unit vectors the dot product is 1 when they point the same way, 0 at a right angle and
    // -1 when opposed, so a higher kAlignedDot demands a closer match of heading.
    const float alignment = Vector3::Dot(vehicle->forward(), closest->transform().forward());
    if (alignment > kAlignedDot) {
        if (DrivingTraktor()) ShowPlugButton(true);
    } else {
        ShowPlugButton(false);
    }
}

void FieldsController::ShowPlugButton(bool show) {
    if (plugUnplugInstrument) plugUnplugInstrument->gameObject().SetActive(show);
}

void FieldsController::UnplugOrPlugInstrument() {
    if (TraktorInstrument* instrument = currentInstrument) {
        Unplug(*instrument);
    } else if (TraktorInstrument* closest = ClosestInstrument()) {
        Plug(*closest);
    }
}

// Undoes Plug and Adopt. The state is cleared even for an implement without a joint, and before
// TrailerUnpluged, so listeners find no current implement and a trailer capacity of 0.
void FieldsController::Unplug(TraktorInstrument& instrument) {
    SetAntiSpaceCollider(instrument, true);
    if (auto* joint = instrument.GetComponent<ConfigurableJoint>()) {
        joint->SetConnectedBody(nullptr);
        joint->SetAutoConfigureConnectedAnchor(false);
        // While kinematic, the parked implement is not moved by forces; Plug hands it back to the
        // physics.
        if (auto* body = instrument.GetComponent<Rigidbody>()) body->SetIsKinematic(true);
        if (instrument.gameObject().name().find(kSprayerName) != std::string::npos) {
            Transform& t = instrument.transform();
            t.SetPosition(t.position() + Vector3::down());
        }
    }
    currentInstrument = nullptr;
    if (GameManager* manager = GameManager::instance) manager->SetOffTrailersGUI();
    _currentTrailer = {};
    ShowPlugButton(false);
    TrailerUnpluged.Invoke();
}

void FieldsController::Plug(TraktorInstrument& instrument) {
    Transform* vehicle = PlayerVehicle();
    // Turned before the joint connects, so that the joint does not start with an angle to pull
    // straight.
    if (vehicle) instrument.transform().SetRotation(vehicle->rotation());
    if (auto* joint = instrument.GetComponent<ConfigurableJoint>()) {
        Rigidbody* towing = vehicle ? vehicle->gameObject().GetComponent<Rigidbody>() : nullptr;
        joint->SetConnectedBody(towing);
        // The vehicle is held still while the joint takes hold, as a sudden pull could jerk it.
        // The delayed call below releases it.
        if (towing) towing->SetIsKinematic(true);
        joint->SetConnectedAnchor(instrument.jointConnectedAnchorSettings);
        if (auto* body = instrument.GetComponent<Rigidbody>()) body->SetIsKinematic(false);
        if (towing) {
            // A Ref is captured and tested because the vehicle may be gone when the delay ends.
            Ref<Rigidbody> held = towing;
            Invoke(
                [held] {
                    if (held) held->SetIsKinematic(false);
                },
                kUnfreezeDelay);
        }
    }
    Adopt(instrument);
}

// Makes the implement current without touching its joint, so it serves both a fresh hitch and a
// return to the tractor. TrailerPluged goes last, so that its listeners find the state set here.
void FieldsController::Adopt(TraktorInstrument& instrument) {
    currentInstrument = &instrument;
    type = instrument.type;
    _currentTrailer = TrailerRecord::OfType(type);
    if (GameManager* manager = GameManager::instance) manager->SetOnTrailersGUI(type);
    SetAntiSpaceCollider(instrument, false);
    TrailerPluged.Invoke();
}

PlayerTrailer* FieldsController::CurrentTrailer() const { return _currentTrailer.get(); }

int FieldsController::CurrentTrailerCapacity() const {
    PlayerTrailer* trailer = CurrentTrailer();
    return trailer ? trailer->capacity : 0;
}

void FieldsController::SetCurrentTrailerCapacity(int value) {
    if (PlayerTrailer* trailer = CurrentTrailer()) trailer->capacity = value;
}

int FieldsController::CurrentTrailerMaxCapacity() const {
    PlayerTrailer* trailer = CurrentTrailer();
    return trailer ? trailer->maxCapacity : 0;
}

void FieldsController::SetCurrentTrailerMaxCapacity(int value) {
    if (PlayerTrailer* trailer = CurrentTrailer()) trailer->maxCapacity = value;
}

// ---------------------------------------------------------------- grain

void FieldsController::Harvested(Agriculture, int count) {
    // A positive count is a harvest, a negative one grain poured out, and 0 a mere refresh of the
    // label, so only the first announces a change of the field.
    if (count > 0) FieldChangedByVehicle.Invoke(type);
    PlayerCar* car = CurrentCar();
    if (!car) {
        Log::Warning("FieldsController: no record of the driven vehicle for its grain");
        return;
    }
    car->SetCapacity(car->Capacity() + count);
    if (car->maxCapacity != 0) {
        // Cast before dividing, as whole numbers would give 0 for a part load: 30 of 120 gives
        // 25%.
        const float share =
            static_cast<float>(car->Capacity()) / static_cast<float>(car->maxCapacity) * 100.0f;
        if (harvesterCapacity) harvesterCapacity->text = std::to_string(Mathf::RoundToInt(share)) + "%";
    } else {
        Log::Warning("FieldsController: the vehicle holds no grain; it now holds " +
                     std::to_string(kDefaultHarvesterCapacity));
        car->maxCapacity = kDefaultHarvesterCapacity;
    }
    // Needs an exact match of load and capacity. The blocker stays set until FullHarvesterMessage
    // ends, so repeated calls at full load do not stack messages.
    if (currentInstrument && car->Capacity() == car->maxCapacity && !_messageFullHarvesterBlocker &&
        currentInstrument->type == TraktorInstrumentType::Harvester) {
        _messageFullHarvesterBlocker = true;
        StartRoutine(FullHarvesterMessage());
    }
}

// The blocker is cleared even when there was no popup to show; otherwise it would hold back later
// messages.
Routine FieldsController::FullHarvesterMessage() {
    GameManager* manager = GameManager::instance;
    if (manager && manager->popupInfo) manager->popupInfo->Show(kFullHarvesterMessage);
    co_await WaitSeconds{kFullMessagePause};
    _messageFullHarvesterBlocker = false;
}

// Writes the load as units, such as 30 / 120, where Harvested writes a percentage; the next
// Harvested call replaces the text.
void FieldsController::AddHarvestedUnits() {
    PlayerCar* car = CurrentCar();
    if (!car) {
        Log::Warning("FieldsController: no record of the driven vehicle for its grain");
        return;
    }
    car->SetCapacity(car->Capacity() + kHarvestedUnits);
    if (harvesterCapacity)
        harvesterCapacity->text = std::to_string(car->Capacity()) + " / " + std::to_string(car->maxCapacity);
}

int FieldsController::CountCargoValue(const CargoContainer& cargoContainer) const {
    const int load = cargoContainer.ContainerCapacity();
    // Without the test for a load above 0, an empty container with a capacity of 0 would count as
    // full. A part load's value is rounded down.
    if (load > 0 && load == cargoContainer.MaxCapacity()) return kFullCargoValue;
    return static_cast<int>(std::floor(static_cast<float>(load) * kCargoUnitValue));
}

// ---------------------------------------------------------------- fields

void FieldsController::SetAllCellsTo(FieldState fieldState, Agriculture agriculture) {
    Field* field = MissionField();
    if (!field) return;
    // Goes through ChangeStateTo, so ReadyToCutting also stands each plant at full height at once,
    // while the field's counters stay as they are.
    for (auto& row : field->fieldCells) {
        for (FieldCell* cell : row) {
            if (!cell) continue;
            if (agriculture == Agriculture::Wheat) cell->ChooseSeed(agriculture);
            cell->ChangeStateTo(fieldState);
        }
    }
}

void FieldsController::SetFieldRequirement(TraktorInstrumentType instrumentType) {
    if (Field* field = MissionField()) field->fieldRequiresInstrument = instrumentType;
}

void FieldsController::SaveFields() {
    if (PlayerData::GameRegime() != GameRegime::Free && PlayerData::missionLevel != 1) return;
    PlayerData* profile = PlayerData::instance;
    if (!profile) return;
    auto& infos = profile->fieldInfos;
    if (!infos) infos.emplace();
    // Emptied first, since Field::Start may have added records too: a second one would follow the
    // older, and the search by name takes the first it finds.
    infos->Clear();
    for (Field* field : gameObject().world().FindObjectsOfType<Field>()) {
        FieldInformation& record = field->fieldInfo;
        if (record.cells) {
            for (std::int32_t i = 0; i < record.cells->Rows(); ++i) {
                for (std::int32_t j = 0; j < record.cells->Columns(); ++j) {
                    FieldCell* cell = field->CellAt(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
                    if (!cell) continue;
                    FieldCellInformation& saved = record.cells->At(i, j);
                    saved.state = cell->cellInfo.state;
                    // The height is read from the plant itself, because Cut shrinks the plant
                    // without updating cellInfo.cellScaleY. A cell without a plant keeps the
                    // height already recorded.
                    if (GameObject* plant = cell->wheatGrass)
                        saved.cellScaleY = plant->transform().localScale().y;
                }
            }
        }
        infos->Add(record);
    }
}

} // namespace furrow
