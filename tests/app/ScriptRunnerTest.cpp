/*
 * Plays short text scripts through a ScriptRunner and checks what they print, which errors they
 * report, how they exit and how many frames they take. Most tests go through Play, which builds a
 * fresh World with its own scene builder, lets the runner act before each frame until it is done,
 * and hands the results back as an Outcome. Scripts read and change the scene mainly through a
 * Probe on the object Shed, whose count starts at 3, so many expected values follow from that
 * number. Error tables look for a piece of text in the error stream, where script lines are
 * counted from 1.
 */
#include "app/runner/ScriptRunner.h"
#include "Probe.h"
#include "app/Modules.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace furrow::testing {
namespace {

// Runs a script against a small scene built in code.
struct Outcome {
    std::string out, err;
    int code = 0;
    long frames = 0;
};

// Log keeps its state for the whole class, not per world, so it is reset on the way in and again
// on the way out. The world is made anew for each call, so no script sees objects left by an
// earlier one.
Outcome Play(const std::string& script) {
    RegisterModules();
    RegisterProbe();
    Log::ResetClassState();
    Log::SetEcho(false);
    World world;
    // Knows two scenes: "yard" with its objects and "empty", which succeeds without making any.
    // For other names the text put in error ends up in the script's message, as in: scene "barn":
    // no such scene.
    world.SetSceneBuilder([](World& w, Scene& scene, std::string& error) {
        if (scene.name() == "empty") return true;
        if (scene.name() != "yard") {
            error = "no such scene";
            return false;
        }
        GameObject& a = w.CreateObjectIn(scene, "Shed");
        a.AddComponent<Probe>().count = 3;
        // Made as a child of Shed, so a script reaches it by the path Shed/Gate.
        w.CreateObjectIn(scene, "Gate", &a.transform());
        return true;
    });
    std::ostringstream out, err;
    ScriptRunner runner(world, out, err);
    runner.LoadText(script);
    // The runner is asked before each frame, so a script that has ended costs no further frame and
    // frameCount holds just what the script used. The fixed step makes 60 frames one second of
    // game time.
    while (runner.BeforeFrame())
        world.Frame(1.0 / 60);
    Log::ResetClassState();
    return {out.str(), err.str(), runner.exitCode(), world.frameCount()};
}

TEST(ScriptRunner, PlaysCommandsInOrder) {
    Outcome r = Play("# a comment\n"
                     "scene yard\n"
                     "get Shed Probe.count\n"
                     "set Shed Probe.label \"big shed\"\n"
                     "call Shed Probe.Add 4\n"
                     "expect Shed Probe.count == 7\n"
                     "expect @Probe Probe.Twice >= 14\n"
                     "expect Shed Probe.label contains \"big\"\n"
                     "expect Shed/Gate/.. Probe.count == 7\n");
    EXPECT_EQ(r.code, 1); // ".." is not a path element
    EXPECT_NE(r.err.find("line 9: no object at path"), std::string::npos) << r.err;
    // Passing expect lines print nothing; the 3 comes from get, which ran before Add.
    EXPECT_EQ(r.out, "3\n");
}

TEST(ScriptRunner, TimeCommandsAdvanceFrames) {
    Outcome r = Play("scene yard\nframes 30\nseconds 1\nrealseconds 0.5\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["scene"], "yard");
    // The scene line accounts for the first 2 frames, then 30, 60 for one second and 30 for half a
    // real second: 122 frames or about 2.033 s. The tolerance is a little more than one frame.
    EXPECT_NEAR(state["time"].get<double>(), (2 + 30 + 60 + 30) / 60.0, 0.02);
    // At time scale 0 "seconds" still ends, counting frames.
    Outcome stopped = Play("scene yard\ncall @Probe Probe.Pause\nseconds 0.5\nstate\n");
    ASSERT_EQ(stopped.code, 0) << stopped.err;
    auto paused = nlohmann::json::parse(stopped.out);
    EXPECT_EQ(paused["timeScale"], 0);
    EXPECT_EQ(paused["frame"], 2 + 30);
}

TEST(ScriptRunner, WaitEndsOnTheFrameItsConditionHoldsOrFailsAtItsBound) {
    // The first wait stops at frame 40 although its bound would allow it to go on to 102. The
    // second has a bound of 0 and still passes, because the condition is tested before a frame is
    // spent.
    Outcome r = Play("scene yard\nwait 100 state frame >= 40\nstate\nwait 0 Shed Probe.count == 3\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["frame"], 40);
    EXPECT_EQ(nlohmann::json::parse(second)["frame"], 40) << "a condition that holds takes no frame";
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"scene yard\nwait 10 state frame >= 40\n", "line 2: expected frame >= 40, found 12 after 10 frames"},
        // What is not there yet may come: only the bound fails the line.
        {"scene yard\nwait 5 Barn Probe.count == 3\n", "line 2: no object at path \"Barn\" after 5 frames"},
        {"scene yard\nwait 5 state frames >= 1\n", "line 2: the state has no \"frames\" after 5 frames"},
        {"scene yard\nwait x state frame >= 1\n", "line 2: expected a number, found \"x\""},
        {"scene yard\nwait 1.5 state frame >= 1\n", "line 2: wait needs a whole number of frames"},
        {"scene yard\nwait 5 state frame 1\n", "line 2: usage: wait N"},
        {"scene yard\nwait 5 state frame ~ 1\n", "line 2: unknown comparison \"~\""},
    };
    for (auto& c : cases) {
        Outcome failed = Play(c.script);
        EXPECT_EQ(failed.code, 1) << c.script;
        EXPECT_NE(failed.err.find(c.error), std::string::npos) << c.script << " -> " << failed.err;
    }
    // 2 frames for the scene and 10 for the bound: a wait that fails ends the script there, with
    // no frame after it.
    EXPECT_EQ(Play("scene yard\nwait 10 state frame >= 40\n").frames, 12);
}

TEST(ScriptRunner, AnEmptySceneLoadsAndTheScriptGoesOn) {
    Outcome r = Play("scene empty\nframes 1\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["scene"], "empty");
}

TEST(ScriptRunner, AScriptMustBeAFile) {
    World world;
    std::ostringstream out, err;
    ScriptRunner runner(world, out, err);
    std::string error;
    // The temporary folder exists but cannot be played, so it must give a different message from a
    // path where nothing exists.
    EXPECT_FALSE(runner.LoadFile(std::filesystem::temp_directory_path(), error));
    EXPECT_NE(error.find("it is a folder, not a file"), std::string::npos) << error;
    EXPECT_FALSE(runner.LoadFile(std::filesystem::temp_directory_path() / "no-such-script.txt", error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST(ScriptRunner, KeysAreSeenForOneFrameWhenPressed) {
    // A tap counts as one press. Holding the key for 3 frames adds one more, not three, which
    // gives 2 at the end.
    Outcome r = Play("scene yard\ntap C\nframes 3\nexpect Shed Probe.presses == 1\n"
                     "key C down\nframes 3\nkey C up\nframes 2\nexpect Shed Probe.presses == 2\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// The limits follow from a day of 86400 s at 60 frames each, which is 5184000 frames. The large
// values each cross a different border: 1e39 is too big for a float, 1e400 even for a double, and
// 4294967296 is 2 to the 32nd, which would become 0 if cut to 32 bits.
TEST(ScriptRunner, BadLinesFailCleanly) {
    struct Case {
        const char* script;
        // Only a part of the message, so a case can stop before wording it does not care about.
        const char* error;
    } cases[] = {
        {"jump 3\n", "line 1: unknown command \"jump\""},
        {"scene yard\nframes -2\n", "line 2: frames needs a whole number"},
        {"scene yard\nframes\n", "line 2: usage: frames N"},
        {"scene barn\n", "line 1: scene \"barn\": no such scene"},
        {"scene yard\nget Shed Probe\n", "line 2: expected Component.member"},
        {"scene yard\nget Shed Probe.colour\n", "line 2: Probe has no member \"colour\""},
        {"scene yard\nset Shed Probe.count \"x\"\n", "line 2: count: expected an integer"},
        {"scene yard\ncall Shed Probe.Add\n", "line 2: Probe.Add: takes 1 argument(s)"},
        {"scene yard\nexpect Shed Probe.count > 5\n", "line 2: expected Probe.count > 5, found 3"},
        {"scene yard\nexpect Shed Probe.count ~ 5\n", "line 2: unknown comparison"},
        {"scene yard\nset Shed Probe.label [1, 2\n", "line 2: unbalanced"},
        {"scene yard\nclick Shed\n", "line 2: \"Shed\" has no Button"},
        {"scene yard\nteleport Shed 1 x 3\n", "line 2: expected a number"},
        {"scene yard\nkey Warp down\n", "line 2: unknown key \"Warp\""},
        {"scene yard\nkey W sideways\n", "line 2: usage: key NAME down|up"},
        // Counts beyond a day of frames, which a long would not even hold.
        {"scene yard\nframes 1e30\n", "line 2: frames: at most 5184000 (a day), found 1e30"},
        {"scene yard\nframes 9.3e18\n", "line 2: frames: at most 5184000"},
        {"scene yard\nframes 1e12\n", "line 2: frames: at most 5184000"},
        {"scene yard\nwait 1e30 state frame >= 1\n", "line 2: wait: at most 5184000"},
        {"scene yard\nrealseconds 1e30\n", "line 2: at most 86400 s (a day), found 1e30"},
        {"scene yard\nseconds 1e30\n", "line 2: at most 86400 s (a day)"},
        {"scene yard\nframes 1e400\n", "line 2: expected a number, found \"1e400\""},
        // Values that no field could hold are refused with the field.
        {"scene yard\nteleport Shed 1e39 0 0\n", "line 2: expected a number in -100000..100000, found 1e39"},
        {"scene yard\nset Shed Probe.speed 1e39\n", "line 2: speed: expected a number within +-3.4e38"},
        {"scene yard\nset Shed Probe.speed 1e400\n", "line 2: not valid JSON: 1e400: "},
        {"scene yard\nset Shed Probe.count 99999999999\n",
         "line 2: count: expected an integer in -2147483648..2147483647, found 99999999999"},
        {"scene yard\nset Shed Probe.mode 3\n", "line 2: mode: expected an integer in 0..2, found 3"},
        {"scene yard\ncall Shed Probe.Add 4294967296\n", "line 2: Probe.Add: expected an integer in"},
        // Scenes are named by their file, never by a path.
        {"scene ../scenes/yard\n", "line 1: scene \"../scenes/yard\": bad scene name"},
    };
    for (auto& c : cases) {
        Outcome r = Play(c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.script << " -> " << r.err;
    }
}

} // namespace
} // namespace furrow::testing
