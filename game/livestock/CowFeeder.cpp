/*
 * Keeps a feeder's level, its percent text, its flags and the visible feed in step, all through
 * SetFillingLevel.
 */
#include "game/livestock/CowFeeder.h"

#include "game/livestock/Percent.h"

namespace furrow {

void CowFeeder::SetFillingLevel(float value) {
    _fillingLevel = value;
    if (indicator) indicator->text = Percent(value);
    GameObject* feed = Feed();
    if (value < 100) {
        if (feed) feed->SetActive(false);
        filling = false;
        full = false;
    } else {
        if (feed) feed->SetActive(true);
        full = true;
    }
    // A negative level is written first and then replaced by a second call with 0, which also
    // corrects the text; 0 is not below 0, so it goes no deeper.
    if (value < 0) SetFillingLevel(0);
}

// The level keeps its designer value until it is first written.
void CowFeeder::Start() {
    if (GameObject* feed = Feed()) feed->SetActive(false);
}

GameObject* CowFeeder::Feed() const {
    Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

} // namespace furrow
