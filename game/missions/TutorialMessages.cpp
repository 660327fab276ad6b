/*
 * Steps a tutorial panel through its messages, one per tap. OnEnable fills in unset parts,
 * remembers the window's own layout, hooks the button to one of two step methods and shows the
 * first message itself. Both step methods share messageIndex, which points at the next message to
 * show, and both end in Complete. OnDisable unhooks the button, so each enabling starts with a
 * single listener.
 */
#include "game/missions/TutorialMessages.h"

#include "engine/data/Log.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void TutorialMessages::OnEnable() {
    if (!text) text = GetComponentInChildren<Text>(true);
    if (!button) button = GetComponent<Button>();
    if (!tutBackImage) tutBackImage = GetComponent<Image>();
    if (!tutorialButtonRectTr) tutorialButtonRectTr = GetComponent<RectTransform>();
    // Every enabling starts over from the first message, whatever index was loaded or reached
    // before.
    messageIndex = 0;
    if (arrowRectTr) arrowRectTr->gameObject().SetActive(false);
    // The layout has to be read before the first NextMessage2 below, which may already move and
    // resize the window.
    if (tutorialButtonRectTr) {
        const Vector2 at = tutorialButtonRectTr->anchoredPosition;
        initialButtonPos = {at.x, at.y, 0};
        initialButtonSize = tutorialButtonRectTr->sizeDelta;
        initialAnchorMin_ = tutorialButtonRectTr->anchorMin;
        initialAnchorMax_ = tutorialButtonRectTr->anchorMax;
    }
    if (button) {
        if (RichStepping())
            button->AddListener(this, &TutorialMessages::NextMessage2);
        else
            button->AddListener(this, &TutorialMessages::NextMessage);
    } else {
        Log::Warning("TutorialMessages: " + name() + " has no button to tap through");
    }
    if (RichStepping())
        NextMessage2();
    else
        NextMessage();
}

void TutorialMessages::OnDisable() {
    if (!button) return;
    // OnEnable added just one of the two. Removing both spares asking RichStepping again, whose
    // answer changes if the lists do.
    button->RemoveListener(this, &TutorialMessages::NextMessage);
    button->RemoveListener(this, &TutorialMessages::NextMessage2);
}

void TutorialMessages::NextMessage() {
    // With three messages, indexes 0 and 1 are shown and the step at index 2 completes. The cast
    // to int matters for an empty list: the limit becomes -1 and the tutorial completes at once,
    // where an unsigned size less one would wrap to a huge number.
    if (messageIndex < static_cast<int>(messages.size()) - 1) {
        Show(messages[static_cast<std::size_t>(messageIndex)]);
        ++messageIndex;
    } else {
        Complete();
    }
}

void TutorialMessages::NextMessage2() {
    if (messageIndex >= static_cast<int>(tutMessages.size()) - 1) {
        Complete();
        return;
    }
    const TutorialMessage& m = tutMessages[static_cast<std::size_t>(messageIndex)];
    Show(m.message);
    if (arrowRectTr) {
        arrowRectTr->gameObject().SetActive(m.enableArrow);
        if (m.enableArrow) {
            Place(*arrowRectTr, m.arrowPos);
        }
    }
    if (tutorialButtonRectTr) {
        if (m.customWindowPos) {
            Place(*tutorialButtonRectTr, m.windowPosition);
            tutorialButtonRectTr->sizeDelta = {m.windowPosition.width, m.windowPosition.height};
        } else {
            // The message before may have moved, turned or resized the window, so each property
            // that a custom place sets is put back here.
            tutorialButtonRectTr->anchorMin = initialAnchorMin_;
            tutorialButtonRectTr->anchorMax = initialAnchorMax_;
            tutorialButtonRectTr->anchoredPosition = {initialButtonPos.x, initialButtonPos.y};
            tutorialButtonRectTr->SetRotation(0);
            tutorialButtonRectTr->sizeDelta = initialButtonSize;
        }
    }
    if (tutBackImage) tutBackImage->SetEnabled(m.backgroundImage);
    ++messageIndex;
}

void TutorialMessages::Place(RectTransform& rect, const TutorialElementPosition& at) {
    // Both anchors meet in one point, so x and y count from that point. A window's width and
    // height are not applied here, as only the base part is passed; NextMessage2 sets them.
    rect.anchorMin = rect.anchorMax = at.anchor;
    rect.anchoredPosition = {at.x, at.y};
    rect.SetRotation(at.rot);
}

void TutorialMessages::Show(const std::string& message) {
    if (text)
        text->text = message;
    else
        Log::Warning("TutorialMessages: " + name() + " has no text label");
}

void TutorialMessages::Complete() {
    if (GameManager* manager = GameManager::instance.get())
        manager->TutorialCompleted();
    else
        Log::Warning("TutorialMessages: no in-game controller to mark the tutorial done");
    // The panel closes even without a manager, but then nothing marks the tutorial as done.
    gameObject().SetActive(false);
}

} // namespace furrow
