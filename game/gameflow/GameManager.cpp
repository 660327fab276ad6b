#include "game/gameflow/GameManager.h"

namespace furrow {

void GameManager::Awake() { instance = this; }

} // namespace furrow
