/*
 * Runs a feed mixer from loading to unloading. Upload takes hay and feed packages by tag, and each
 * accepted one raises the stage in _count, which ShowStage turns into a level and a visible layer.
 * Touching a feeder area while full is set starts Unloading, which moves the level into the
 * feeders step by step until Empty resets the counts. The flag full means "may unload" and is
 * rewritten by several methods, so the order of their calls matters.
 */
#include "game/livestock/KUHN.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/cargo/Package.h"
#include "game/gameflow/GameManager.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/Percent.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

#include <algorithm>
#include <array>

namespace furrow {

namespace {

constexpr std::array<float, 4> kStageLevels{0, 30, 60, 100};
constexpr const char* kHayTag = "hay";
constexpr const char* kFeedTag = "feedPackage";

// Matches by address and drops every reference to the object, duplicates included.
void Forget(std::vector<Ref<GameObject>>& objects, const GameObject& object) {
    std::erase_if(objects, [&](const Ref<GameObject>& o) { return o.get() == &object; });
}

} // namespace

void KUHN::Start() {
    SetFillingLevel(0);
    _trailer = TrailerRecord::OfType(type);
    if (TaskController::CurrentMissionIs(ItemType::MixerToFeeder)) {
        full = true;
        SetFillingLevel(kStageLevels.back());
        _count = 3;
        // A full mixer holds its whole load, so it takes no more until emptied.
        _hayCount = _maxHayCapacity;
        _feedCount = _maxFeedCapacity;
    }
    ShowStage();
}

int KUHN::MaxCapacity() const {
    PlayerTrailer* trailer = _trailer.get();
    return trailer ? trailer->maxCapacity : 0;
}

void KUHN::SetFillingLevel(float value) {
    _fillingLevel = value;
    if (indicator) indicator->text = Percent(value);
    // Reaching 0 clears filling, which is what ends the loop in Unloading. Any level above 0 sets
    // full, even 30.
    if (value <= 0) {
        filling = false;
        full = false;
    } else {
        full = true;
    }
}

// Stage 2 gives level 60 and shows only the middle layer; stage 0 hides all three. A stage outside
// the table changes nothing.
void KUHN::ShowStage() {
    if (_count < 0 || _count >= static_cast<int>(kStageLevels.size())) return;
    SetFillingLevel(kStageLevels[static_cast<std::size_t>(_count)]);
    const std::array<Transform*, 3> layers{lowerLevel.get(), MiddleLevel.get(), upperLevel.get()};
    for (std::size_t k = 0; k < layers.size(); ++k)
        if (layers[k]) layers[k]->gameObject().SetActive(static_cast<int>(k) + 1 == _count);
}

bool KUHN::TestStage() {
    ShowStage();
    return _count == 3;
}

void KUHN::Refuse() const {
    if (GameManager* manager = GameManager::instance) manager->Popup(kOverloadMessage);
}

void KUHN::SetHayCount(int value) {
    if (value > _maxHayCapacity) {
        Refuse();
    } else {
        _hayCount = value;
        ++_count;
        TaskController::CountItem(ItemType::TukToMixer);
    }
    // After the first bale TestStage gives false, but the ShowStage that follows sets full again
    // because the level is 30. Swapping the two lines would block early unloading.
    full = TestStage();
    ShowStage(); // a bale's feed can be unloaded at any stage
}

void KUHN::SetFeedCount(int value) {
    if (value > _maxFeedCapacity) {
        Refuse();
    } else {
        _feedCount = value;
        ++_count;
    }
    // The opposite of hay: TestStage sets full through the level, then its result overwrites that
    // with false until stage 3.
    full = TestStage(); // feed stuff alone is not unloaded before the mixer is full
}

void KUHN::Upload(Package& package) {
    GameObject& load = package.gameObject();
    PlayerData* profile = PlayerData::instance;
    if (load.CompareTag(kHayTag)) {
        if (HayCount() >= _maxHayCapacity) {
            Refuse();
            return;
        }
        EventCounter::Count();
        // SetHayCount reports the bale to the task itself, so reporting it here as well would
        // count it twice. Feed is reported in its own branch below.
        SetHayCount(HayCount() + 1);
        if (profile) Forget(profile->hay, load);
        package.ResetState();
    } else if (load.CompareTag(kFeedTag)) {
        if (FeedCount() >= _maxFeedCapacity) {
            Refuse();
            return;
        }
        SetFeedCount(FeedCount() + 1);
        EventCounter::Count();
        TaskController::CountItem(ItemType::FeedToMixer);
        if (profile) Forget(profile->feed, load);
        package.ResetState();
    }
}

void KUHN::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kFeederAreaTag)) return;
    // Counted even when nothing is unloaded, to match the exits. With two overlapping area
    // colliders, leaving one keeps the count at 1 and unloading goes on.
    ++_feederContacts;
    if (_inTrigger || !full) return;
    _inTrigger = true;
    filling = true;
    _unloading = StartRoutine(Unloading());
}

void KUHN::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(kFeederAreaTag)) return;
    _feederContacts = std::max(0, _feederContacts - 1);
    if (_feederContacts > 0) return;
    // Cleared whether or not feed is left, so that a mixer emptied here
    // unloads again on its next visit.
    filling = false;
    _inTrigger = false;
    StopRoutine(_unloading);
}

Routine KUHN::Unloading() {
    while (filling) {
        SetFillingLevel(_fillingLevel - kUnloadStep);
        // The step is not shared out: each feeder gains as much as the mixer loses, so more
        // feeders mean more feed in total.
        for (CowFeeder* feeder : cowFeeders)
            if (feeder) feeder->SetFillingLevel(feeder->FillingLevel() + kUnloadStep);
        // The last step may take the level below 0; Empty brings it back to exactly 0 through
        // ShowStage.
        if (_fillingLevel <= 0) Empty();
        co_await WaitSeconds{kUnloadEvery};
    }
}

void KUHN::Empty() {
    // The hay count's reset to 0 is a change of it, and counts like a bale.
    _hayCount = 0;
    TaskController::CountItem(ItemType::TukToMixer);
    _feedCount = 0;
    _count = 0;
    ShowStage();
    EventCounter::Count();
    TaskController::CountItem(ItemType::MixerToFeeder);
}

} // namespace furrow
