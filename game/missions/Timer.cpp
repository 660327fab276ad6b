#include "game/missions/Timer.h"

#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace furrow {

void Timer::ShowPanel(bool shown) {
    if (timerText) timerText->gameObject().SetActive(shown);
    if (timerObj) timerObj->SetActive(shown);
}

void Timer::Start() {
    ShowPanel(false);
    timerActive = false;
    // A level listed twice counts down from its last entry.
    int matched = -1;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == PlayerData::missionLevel) matched = static_cast<int>(i);
    // Free ride plays no level: the number of the last mission played must
    // not count a free ride down to a lost level.
    bool missions = PlayerData::GameRegime() == GameRegime::Missions;
    if (missions && matched >= 0 && static_cast<std::size_t>(matched) < time.size()) {
        ShowPanel(true);
        timerActive = true;
        TimeRunOut.Add(this, &Timer::OnTimeRunOut);
        StartCountDown(time[static_cast<std::size_t>(matched)]);
    }
    if (auto* controller = gameObject().world().FindObjectOfType<TaskController>(true))
        controller->MissionCompleted.Add(this, &Timer::OnMissionCompleted);
}

void Timer::OnDestroy() {
    if (auto* controller = gameObject().world().FindObjectOfType<TaskController>(true))
        controller->MissionCompleted.Remove(this, &Timer::OnMissionCompleted);
}

void Timer::StartCountDown(float seconds) {
    residualTime = seconds;
    ShowTime();
    StartRoutine(CountDown());
}

void Timer::AddTime(float amountOfTime) { residualTime += amountOfTime; }

Routine Timer::CountDown() {
    while (residualTime > 0) {
        co_await WaitSeconds{1};
        residualTime -= 1;
        ShowTime();
    }
    TimeRunOut.Invoke();
}

std::string Timer::Format(float seconds) {
    auto whole = static_cast<long>(std::floor(std::max(seconds, 0.0f)));
    char text[8];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60 % 60, whole % 60);
    return text;
}

void Timer::ShowTime() {
    if (residualTime < 0) residualTime = 0;
    if (timerText) timerText->text = Format(residualTime);
}

void Timer::OnTimeRunOut() {
    if (missionComplete) {
        // The panel is a part of the screen, not of this object: it goes too.
        ShowPanel(false);
        gameObject().SetActive(false);
    } else if (GameManager* manager = GameManager::instance)
        manager->GameOver();
}

void Timer::OnMissionCompleted() { missionComplete = true; }

} // namespace furrow
