#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace furrow {

// The countdown of the listed levels: running out before the mission is
// complete loses the level.
class Timer : public Component {
public:
    Ref<Text> timerText;
    Ref<GameObject> timerObj;
    float residualTime = 0;
    bool timerActive = false;
    std::vector<int> levels;
    std::vector<float> time; // seconds, by the index of levels
    bool missionComplete = false;
    Event<> TimeRunOut;

    template <class V> void Fields(V& v) {
        v("timerText", timerText);
        v("timerObj", timerObj);
        v("residualTime", residualTime);
        v("timerActive", timerActive);
        v("levels", levels);
        v("time", time);
        v("missionComplete", missionComplete);
    }
    template <class O> static void Operations(O& o) {
        o("StartCountDown", &Timer::StartCountDown);
        o("AddTime", &Timer::AddTime);
        o("Label", &Timer::Label);
    }

    void StartCountDown(float seconds);
    void AddTime(float amountOfTime);
    // "mm:ss" of a clock, a negative time read as 0.
    static std::string Format(float seconds);
    std::string Label() const { return timerText ? timerText->text : std::string(); }

    void Start() override;
    void OnDestroy() override;

private:
    void ShowPanel(bool shown);
    void ShowTime();
    void OnTimeRunOut();
    void OnMissionCompleted();
    Routine CountDown();
};

} // namespace furrow
