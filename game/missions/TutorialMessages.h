#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/missions/TutorialMessage.h"

#include <string>
#include <vector>

namespace furrow {

// The tutorial panel, tapped through message by message. Tapping past the
// last message shown completes the tutorial for good (the in-game
// controller marks it in the profile and saves) and switches the panel off.
// The last entry of a list is never shown: the tap after the one before it
// completes the tutorial.
//
// Plain messages step with NextMessage. A panel without plain messages and
// with laid-out ones (tutMessages) steps with NextMessage2 on its button
// instead: each of those places the window, the pointer arrow and the
// background.
class TutorialMessages : public Component {
public:
    std::vector<std::string> messages;
    Ref<Text> text;
    Ref<Button> button;
    int messageIndex = 0;
    Vector3 initialButtonPos;
    Vector2 initialButtonSize;
    std::vector<TutorialMessage> tutMessages;
    Ref<RectTransform> arrowRectTr;
    Ref<RectTransform> tutorialButtonRectTr;
    Ref<Image> tutBackImage;

    template <class V> void Fields(V& v) {
        v("messages", messages);
        v("text", text);
        v("button", button);
        v("messageIndex", messageIndex);
        v("initialButtonPos", initialButtonPos);
        v("initialButtonSize", initialButtonSize);
        v("tutMessages", tutMessages);
        v("arrowRectTr", arrowRectTr);
        v("tutorialButtonRectTr", tutorialButtonRectTr);
        v("tutBackImage", tutBackImage);
    }
    template <class O> static void Operations(O& o) {
        o("NextMessage", &TutorialMessages::NextMessage);
        o("NextMessage2", &TutorialMessages::NextMessage2);
    }

    void NextMessage();
    void NextMessage2();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Simple stepping unless only laid-out messages are given.
    bool RichStepping() const { return messages.empty() && !tutMessages.empty(); }
    static void Place(RectTransform& rect, const TutorialElementPosition& at);
    void Show(const std::string& message);
    void Complete();

    Vector2 initialAnchorMin_;
    Vector2 initialAnchorMax_;
};

} // namespace furrow
