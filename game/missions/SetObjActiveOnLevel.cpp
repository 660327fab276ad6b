/*
 * At start, uses the mission level as an index into both lists.
 */
#include "game/missions/SetObjActiveOnLevel.h"

#include "game/profile/PlayerData.h"

namespace furrow {

void SetObjActiveOnLevel::Start() {
    if (PlayerData::missionLevel < 0) return;
    auto level = static_cast<std::size_t>(PlayerData::missionLevel);
    // The lists may differ in length; a level past one's end skips that list.
    if (level < setActiveObj.size() && setActiveObj[level]) setActiveObj[level]->SetActive(true);
    if (level < setInactiveObj.size()) setInactiveObj[level].SetActive(false);
}

} // namespace furrow
