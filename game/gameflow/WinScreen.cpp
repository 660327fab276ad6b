/*
 * Pauses the game, brings up the win panel and, in free ride, counts the reward up. Show picks the
 * path: free ride stores the amount and starts CountMoney, while other modes hide the bonus and
 * the money label. The game clock stays stopped when Show returns.
 */
#include "game/gameflow/WinScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/fields/SwitchAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/TaskController.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/PlayerData.h"

#include <cmath>

namespace furrow {

void WinScreen::Fields(FieldVisitor& v) {
    v("money", money);
    v("anim", anim);
    v("nextLevelButton", nextLevelButton);
    v("money_anim_time", money_anim_time);
    v("reward", reward);
}

void WinScreen::OnEnable() {
    if (!nextLevelButton) return;
    auto* controller = gameObject().world().FindObjectOfType<TaskController>();
    int levels = controller ? static_cast<int>(controller->tasks.size()) : 0;
    // Levels count from 0, so with 5 tasks the button works up to level 3 and is off on level 4,
    // the last. Without a controller it is off too.
    nextLevelButton->interactable = PlayerData::missionLevel < levels - 1;
}

void WinScreen::Show(int amount) {
    Time::SetTimeScale(0);
    gameObject().SetActive(true);
    if (AudioManager* audio = AudioManager::Catalogue()) audio->PlaySound("win");
    if (anim) anim->SetBool(kAnimState, true);
    if (PlayerData::GameRegime() == GameRegime::Free) {
        reward = amount;
        AE_ShowMoney();
        return;
    }
    // A won level pays without showing the amount.
    if (Transform* bonus = transform().Find("WinPanel/Bonus")) bonus->gameObject().SetActive(false);
    if (money) money->SetEnabled(false);
}

void WinScreen::AE_ShowMoney() { StartRoutine(CountMoney()); }

void WinScreen::ShowAmount(int amount) {
    if (money) money->text = std::to_string(amount);
}

// Halfway through, a reward of 250 shows 125. The loop ends before the fraction reaches 1, so the
// exact amount is written afterwards; a duration of 0 skips straight to it without dividing.
Routine WinScreen::CountMoney() {
    for (float t = 0; t < money_anim_time; t += Time::unscaledDeltaTime()) {
        ShowAmount(static_cast<int>(std::trunc(t / money_anim_time * static_cast<float>(reward))));
        co_await NextFrame{};
    }
    ShowAmount(reward);
}

} // namespace furrow
