#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace furrow {

class World;
class GameObject;
class Component;

// Plays a scenario script against a world, one command a line ("#" starts a
// comment). The host calls BeforeFrame, then runs the frame, until
// BeforeFrame returns false. A failing line stops the run with
// "line N: ..." on the error stream.
class ScriptRunner {
public:
    // The frame a script plays at, headless or in a window.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A command that spans frames: called before each frame until it says done.
    // It throws Failure to fail the line.
    using Pending = std::function<bool()>;
    using Args = std::vector<std::string>;
    using Handler = std::function<Pending(ScriptRunner&, const Args& args, const std::string& rest)>;
    using StateProvider = std::function<void(World&, nlohmann::json&)>;

    ScriptRunner(World& world, std::ostream& out, std::ostream& err);

    bool LoadFile(const std::filesystem::path& file, std::string& error);
    void LoadText(const std::string& text);

    void AddCommand(const std::string& name, Handler handler);
    void AddStateProvider(StateProvider provider);

    // Runs commands until one needs a frame; false when the script is over.
    bool BeforeFrame();
    int exitCode() const { return exitCode_; }
    World& world() { return world_; }
    std::ostream& out() { return out_; }

    // Shared helpers for commands.
    GameObject& Object(const std::string& path);
    Component& ComponentOf(GameObject& go, const std::string& typeName);
    nlohmann::json Member(Component& c, const std::string& member);
    nlohmann::json State();
    // A JSON value, or a bare word as a string; text that starts as JSON must be valid JSON.
    static nlohmann::json ParseValue(const std::string& text);
    // A number within lo..hi, or a Failure naming the range.
    static double Number(const std::string& text, double lo, double hi);
    // The longest a counted wait may be: a day of game time.
    static constexpr double kMaxSeconds = 86400;
    static constexpr double kMaxFrames = kMaxSeconds * 60;
    // Coordinates a teleport may take, in metres from the origin.
    static constexpr double kMaxCoordinate = 100000;
    // Splits "a [1, 2] \"x y\"" into JSON-aware tokens.
    static std::vector<std::string> SplitValues(const std::string& text);

private:
    void Register();
    Pending Execute(const std::string& line);

    World& world_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::size_t current_ = 0;
    Pending pending_;
    int exitCode_ = 0;
    bool done_ = false;
    std::map<std::string, Handler> commands_;
    std::vector<StateProvider> providers_;
};

} // namespace furrow
