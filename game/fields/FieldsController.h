#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/profile/Agriculture.h"
#include "game/profile/FieldState.h"
#include "game/profile/TrailerRecord.h"
#include "game/profile/TraktorInstrumentType.h"

#include <vector>

namespace furrow {

class Button;
class CargoContainer;
class Field;
class Terrain;
class Text;
class TraktorInstrument;
struct PlayerCar;
struct PlayerTrailer;

// Knows the implement the player's vehicle works with: hitches the closest
// one and lets it go with one button, tells the cells which kind of
// implement is at work, keeps the combine's grain label, values a load of
// grain, prepares the mission field and copies the fields into the profile.
class FieldsController : public Component {
public:
    static constexpr float kAlignedDot = 0.8f;     // about 36.9 degrees between vehicle and implement
    static constexpr float kUnfreezeDelay = 0.5f;  // game seconds
    static constexpr float kFullMessagePause = 10; // game seconds
    static constexpr int kHarvestedUnits = 100;
    static constexpr int kFullCargoValue = 500;
    static constexpr float kCargoUnitValue = 0.17f; // money per unit of grain
    static constexpr int kDefaultHarvesterCapacity = 1000;
    static constexpr const char* kFullHarvesterMessage = "Your harvester is Full";

    Ref<Button> plugUnplugInstrument;
    std::vector<Ref<Transform>> instrumentTransforms; // index order breaks ties of the closest search
    TraktorInstrumentType type = TraktorInstrumentType::Harvester;
    Ref<Text> capacityText;
    Ref<Terrain> terrain; // the scene's terrain when the designer leaves it empty
    Ref<TraktorInstrument> currentInstrument;
    std::vector<Ref<Field>> farmFields; // the mission field first: see Awake
    Event<> TrailerPluged;
    Event<> TrailerUnpluged;
    Event<TraktorInstrumentType> FieldChangedByVehicle;

    // The game scene's controller: the in-game controller's, else the first in the scene.
    static FieldsController* Current();

    bool TraktorNearTrailer() const { return _traktorNearTrailer; }
    // Every write runs the alignment check that shows or hides the hitch button.
    void SetTraktorNearTrailer(bool value);
    // The profile's record of the hitched trailer, or null.
    PlayerTrailer* CurrentTrailer() const;
    int CurrentTrailerCapacity() const;
    void SetCurrentTrailerCapacity(int value);
    int CurrentTrailerMaxCapacity() const;
    void SetCurrentTrailerMaxCapacity(int value);

    void ChangeInstrument(TraktorInstrumentType instrumentType);
    TraktorInstrument* GetInstrumentOfType(TraktorInstrumentType instrumentType) const;
    void UnplugOrPlugInstrument();
    // Adds count to the combine's grain and refreshes its label.
    void Harvested(Agriculture agriculture, int count);
    // A hundred more units of grain in the combine.
    void AddHarvestedUnits();
    int CountCargoValue(const CargoContainer& cargoContainer) const;
    // Every cell of the first field.
    void SetAllCellsTo(FieldState fieldState, Agriculture agriculture);
    void SetFieldRequirement(TraktorInstrumentType instrumentType);
    // Copies the live state of every field's cells into its record and the
    // records into the profile's fieldInfos; only in free ride or mission level 1.
    void SaveFields();

    void Fields(FieldVisitor& v);
    template <class O> static void Operations(O& o) {
        o("TraktorNearTrailer", &FieldsController::TraktorNearTrailer);
        o("SetTraktorNearTrailer", &FieldsController::SetTraktorNearTrailer);
        o("ChangeInstrument", &FieldsController::ChangeInstrument);
        o("UnplugOrPlugInstrument", &FieldsController::UnplugOrPlugInstrument);
        o("Harvested", &FieldsController::Harvested);
        o("AddHarvestedUnits", &FieldsController::AddHarvestedUnits);
        o("SetAllCellsTo", &FieldsController::SetAllCellsTo);
        o("SetFieldRequirement", &FieldsController::SetFieldRequirement);
        o("SaveFields", &FieldsController::SaveFields);
        o("CurrentTrailerCapacity", &FieldsController::CurrentTrailerCapacity);
        o("SetCurrentTrailerCapacity", &FieldsController::SetCurrentTrailerCapacity);
        o("CurrentTrailerMaxCapacity", &FieldsController::CurrentTrailerMaxCapacity);
    }

    void Awake() override;
    void Start() override;

private:
    // What creation does; an implement switched on early may ask first.
    void Create();
    void OnCarChanged();
    void OnTrailerPluged();
    void CheckAlignment();
    void ShowPlugButton(bool show);
    TraktorInstrument* ClosestInstrument() const;
    void Plug(TraktorInstrument& instrument);
    // Makes a coupled implement the current one, with its record and panel.
    void Adopt(TraktorInstrument& instrument);
    void Unplug(TraktorInstrument& instrument);
    // The implement whose coupling still holds the driven vehicle.
    TraktorInstrument* CoupledInstrument() const;
    static PlayerCar* CurrentCar();
    bool DrivingTraktor() const;
    // The field the missions work: the first of farmFields, or null.
    Field* MissionField() const;
    Routine FullHarvesterMessage();

    bool created_ = false;
    bool _traktorNearTrailer = false;
    bool _messageFullHarvesterBlocker = false;
    std::vector<Ref<TraktorInstrument>> _instruments;
    Ref<Text> harvesterCapacity;
    Ref<Text> fertilizerCapacity;
    Ref<Text> seededCapacity;
    TrailerRecord _currentTrailer;
};

} // namespace furrow
