/*
 * Checks when a button accepts a click, what the click runs and how the button looks meanwhile.
 * Calls wired as scene data and listeners added in code write to the same CallLog, so their order
 * can be read from one list of notes. Click respects the active, enabled and interactable states,
 * while Invoke passes them by. The last tests work through simulated presses, moves and lifts
 * instead of calling the button directly.
 */
#include "engine/ui/Button.h"
#include "CallLog.h"
#include "UiScene.h"
#include "engine/core/PersistentCall.h"
#include "engine/data/Log.h"
#include "engine/ui/Text.h"

namespace furrow::testing {
namespace {

class ButtonTest : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        // Wired calls name their component as text, so the type has to be registered under the
        // same name that Wired uses.
        ComponentRegistry::Register<CallLog>("CallLog");
        log = &world.CreateObject("Manager").AddComponent<CallLog>();
    }
    // A 200x80 button in the middle of the screen.
    Button& MakeButton(const std::string& name = "Play") {
        GameObject& go = Element(name, {0, 0}, {200, 80});
        return go.AddComponent<Button>();
    }
    // Builds a call that adds one note to the log. The argument array has one entry because Note
    // takes one parameter; tests spoil a single field to get a broken call.
    PersistentCall Wired(const std::string& note) {
        PersistentCall c;
        c.target = &log->gameObject();
        c.component = "CallLog";
        c.operation = "Note";
        c.args = Json::array({note});
        return c;
    }
    CallLog* log = nullptr;

public:
    // Listeners added in code note into the same log as wired calls.
    void Note(const std::string& s) { log->notes.push_back(s); }
    // A named method, so that RemoveListener can be given the same pointer again. It is public
    // because tests are subclasses of the fixture, and C++ does not let a subclass form
    // &ButtonTest::NoteListener for a protected member.
    void NoteListener() { Note("method"); }
};

TEST_F(ButtonTest, ClicksOnlyWhenActiveEnabledAndInteractable) {
    struct Case {
        const char* what;
        bool parentActive, selfActive, enabled, interactable, clicks;
    } cases[] = {
        {"all on", true, true, true, true, true},
        {"object off", true, false, true, true, false},
        {"parent off", false, true, true, true, false},
        {"component off", true, true, false, true, false},
        {"not interactable", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new panel and button, so switches set by one case do not reach the
        // next.
        GameObject& panel = Element("Panel", {0, 0}, {400, 400});
        GameObject& go = Element("Button", panel.transform(), {0, 0}, {200, 80});
        auto& button = go.AddComponent<Button>();
        button.onClickCalls.push_back(Wired("wired"));
        int clicks = 0;
        button.AddListener(this, [&] { ++clicks; });
        panel.SetActive(c.parentActive);
        go.SetActive(c.selfActive);
        button.SetEnabled(c.enabled);
        button.interactable = c.interactable;
        log->notes.clear();

        // The counts are compared before the call by name further down, which clicks a second
        // time.
        EXPECT_EQ(button.Click(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(log->notes.size(), c.clicks ? 1u : 0u);
        // The runner goes through the operation by name.
        EXPECT_EQ(InvokeOperation(button, "Click", Json::array()), Json(c.clicks));
        world.Destroy(&panel);
        // The button is used once more after Destroy, so this must stay ahead of Frame, which
        // completes the removal. It also drops the listener that refers to this turn's local
        // counter.
        button.RemoveAllListeners();
        Frame();
    }
}

TEST_F(ButtonTest, WiredCallsRunFirstThenListenersInOrder) {
    Button& button = MakeButton();
    button.onClickCalls = {Wired("first"), Wired("second")};
    button.AddListener(this, [this] { Note("lambda"); });
    button.AddListener(this, &ButtonTest::NoteListener);
    EXPECT_FALSE(button.onClick.Empty());

    button.Click();
    EXPECT_EQ(log->notes, (std::vector<std::string>{"first", "second", "lambda", "method"}));

    log->notes.clear();
    // Removal goes by owner and method together: the lambda has the same owner and stays.
    button.RemoveListener(this, &ButtonTest::NoteListener);
    button.Click();
    EXPECT_EQ(log->notes, (std::vector<std::string>{"first", "second", "lambda"}));

    log->notes.clear();
    // Empties onClick only; the wired calls are kept in onClickCalls, a separate list.
    button.RemoveAllListeners();
    EXPECT_TRUE(button.onClick.Empty());
    button.Click();
    EXPECT_EQ(log->notes, (std::vector<std::string>{"first", "second"})) << "wired calls stay";
}

TEST_F(ButtonTest, InvokeRunsWhateverTheState) {
    Button& button = MakeButton();
    button.onClickCalls = {Wired("wired")};
    // Either of these two settings is enough for Click to refuse; Invoke must ignore both.
    button.interactable = false;
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(log->notes.empty());
    button.Invoke();
    EXPECT_EQ(log->notes, (std::vector<std::string>{"wired"}));
}

TEST_F(ButtonTest, BrokenWiredCallIsLoggedAndTheRestStillRun) {
    Button& button = MakeButton();
    PersistentCall noTarget = Wired("lost");
    noTarget.target = nullptr;
    PersistentCall badOp = Wired("bad");
    // CallLog offers no operation of this name, so the lookup fails although target and component
    // are right.
    badOp.operation = "Shout";
    button.onClickCalls = {noTarget, badOp, Wired("kept")};
    // True means that the button took the click, not that each wired call worked.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(log->notes, (std::vector<std::string>{"kept"}));
    // One entry for the missing target and one for the unknown operation.
    EXPECT_EQ(Log::TakeRecent().size(), 2u);
}

TEST_F(ButtonTest, PressingClicksWhenReleasedOverTheButton) {
    // The button covers x 540..740, y 320..400 on the 1280x720 screen.
    const Vector2 inside{640, 360}, label{600, 350}, outside{900, 600};
    struct Case {
        const char* what;
        std::vector<Vector2> path; // press, moves..., lift
        bool interactable;
        int clicks;
    } cases[] = {
        {"tap", {inside, inside}, true, 1},
        {"tap on its label", {label, label}, true, 1},
        {"slide off and lift outside", {inside, outside, outside}, true, 0},
        {"press outside and lift inside", {outside, inside, inside}, true, 0},
        {"slide off and back", {inside, outside, inside, inside}, true, 1},
        {"not interactable", {inside, inside}, false, 0},
    };
    Button& button = MakeButton();
    // The label covers x 565..715, y 340..380, so a press at 600, 350 lands on the child and must
    // still count for the button that holds it.
    GameObject& text = Element("Label", button.transform(), {0, 0}, {150, 40}, {}, false);
    text.AddComponent<Text>().text = "Play";
    int clicks = 0;
    button.AddListener(this, [&] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One button serves all the cases, so the counter and interactable are set anew each time.
        clicks = 0;
        button.interactable = c.interactable;
        Press(c.path.front());
        // Leaves out the first and last points, which are the press and the lift; a path of two
        // points has no moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            Move(c.path[i]);
        Lift(c.path.back());
        Frame();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, LooksFollowThePressAndInteractable) {
    Button& button = MakeButton();
    Image* image = button.image();
    ASSERT_NE(image, nullptr) << "the image on the button is its graphic";
    image->color = Color{1, 0.5f, 0, 1};

    Press({640, 360});
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    EXPECT_EQ(image->stateTint, button.pressedColor);
    // The drawn colour is the image's own colour times the tint: with a pressed tint of 0.78, red
    // 1 gives 0.78 and green 0.5 gives 0.39.
    EXPECT_EQ(image->drawColor(), (Color{0.78f, 0.39f, 0, 1}));
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0, 1})) << "the designer's colour is untouched";

    Lift({640, 360});
    EXPECT_EQ(button.state(), Selectable::State::Normal) << "a lifted finger hovers nowhere";
    EXPECT_EQ(image->stateTint, button.normalColor);

    button.interactable = false;
    // Setting interactable only changes a value; the state and tint are read after a frame has
    // run.
    Frame();
    EXPECT_EQ(button.state(), Selectable::State::Disabled);
    EXPECT_EQ(image->stateTint, button.disabledColor);
}

} // namespace
} // namespace furrow::testing
