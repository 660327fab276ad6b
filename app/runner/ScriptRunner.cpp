/*
 * Runs a text script against the world, a line at a time between frames. LoadText stores the
 * lines; BeforeFrame executes them until one hands back a Pending that is not done, and asks that
 * Pending again on the next call. Execute splits a line and calls the handler stored under its
 * first word; Register adds the built-in handlers. They reach the game through Object,
 * ComponentOf, Member and State. Errors in a line are thrown, and BeforeFrame turns them into a
 * message with the line's number and exit code 1, which ends the script.
 */
#include "app/runner/ScriptRunner.h"

#include "engine/core/JsonReader.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace furrow {

using Json = nlohmann::json;

namespace {

constexpr double kFrame = ScriptRunner::kFrameSeconds;

// A bound as a person writes it: 86400, 0.5, -100000.
std::string Text(double v) {
    std::ostringstream s;
    // Fifteen digits are what a double can hold for certain: 0.1 stays 0.1, and 1234567 is not
    // shortened to 1.23457e+06 as with the default six.
    s << std::setprecision(15) << v;
    return s.str();
}

// Lets a value in a script refer to an object. The path follows the same rules as a command's,
// "@Type" included, and a message returned by bind becomes a FieldError.
class LiveContext : public ReadContext {
public:
    explicit LiveContext(ScriptRunner& r) : runner_(r) {}
    void Resolve(const std::string& path, std::function<std::string(GameObject*)> bind) override {
        if (std::string err = bind(&runner_.Object(path)); !err.empty()) throw FieldError(err);
    }

private:
    ScriptRunner& runner_;
};

// The way back: a reference to an object is printed as its path.
class PathWriter : public WriteContext {
public:
    Json PathOf(const GameObject* go) override { return go->path(); }
};

void Need(const ScriptRunner::Args& a, std::size_t min, std::size_t max, const char* usage) {
    if (a.size() < min || a.size() > max) throw ScriptRunner::Failure(std::string("usage: ") + usage);
}

// "Component.member" -> {"Component", "member"}.
std::pair<std::string, std::string> SplitMember(const std::string& s) {
    // Splits at the first dot only, so the member may have dots of its own: "Car.input.steer"
    // gives "Car" and "input.steer", which Member then follows.
    auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        throw ScriptRunner::Failure("expected Component.member, found \"" + s + "\"");
    return {s.substr(0, dot), s.substr(dot + 1)};
}

// The negated forms turn round the plain ones, and the four orderings all come from lt: a <= b is
// "not b < a". Values without a common order, such as a number and a string, throw instead of
// counting as false.
bool Compare(const Json& a, const std::string& op, const Json& b) {
    if (op == "==") return a == b || (a.is_number() && b.is_number() && a.get<double>() == b.get<double>());
    if (op == "!=") return !Compare(a, "==", b);
    if (op == "!contains") return !Compare(a, "contains", b);
    // Means part of a string, an equal element of an array, or a key of an object. Elements go
    // through "==" above, so [1, 2] contains 2.0.
    if (op == "contains") {
        if (a.is_string() && b.is_string())
            return a.get<std::string>().find(b.get<std::string>()) != std::string::npos;
        if (a.is_array()) {
            for (auto& e : a)
                if (Compare(e, "==", b)) return true;
            return false;
        }
        if (a.is_object() && b.is_string()) return a.contains(b.get<std::string>());
        throw ScriptRunner::Failure("contains needs a string, array or object value");
    }
    bool numbers = a.is_number() && b.is_number();
    bool strings = a.is_string() && b.is_string();
    if (!numbers && !strings) throw ScriptRunner::Failure("cannot order " + a.dump() + " and " + b.dump());
    auto lt = [&](const Json& x, const Json& y) {
        return numbers ? x.get<double>() < y.get<double>() : x.get<std::string>() < y.get<std::string>();
    };
    if (op == "<") return lt(a, b);
    if (op == "<=") return !lt(b, a);
    if (op == ">") return lt(b, a);
    if (op == ">=") return !lt(a, b);
    throw ScriptRunner::Failure("unknown comparison \"" + op + "\"");
}

// "timer.remaining" names state["timer"]["remaining"].
Json StateValue(const Json& state, const std::string& key) {
    // The dots become the slashes of a JSON pointer, in which a number picks an array's element:
    // "cars.0" turns into "/cars/0".
    std::string pointer = "/" + key;
    std::replace(pointer.begin(), pointer.end(), '.', '/');
    Json::json_pointer at(pointer);
    if (!state.contains(at)) throw ScriptRunner::Failure("the state has no \"" + key + "\"");
    return state.at(at);
}

// Has to list the same comparisons as Compare; one missing here could be used by expect but not by
// wait.
bool IsComparison(const std::string& op) {
    for (const char* known : {"==", "!=", "<", "<=", ">", ">=", "contains", "!contains"})
        if (op == known) return true;
    return false;
}

// A condition, "PATH Component.member OP JSON" or "state KEY OP JSON" split
// into its four values: empty when it holds, else what was found.
std::string Unmet(ScriptRunner& r, const std::vector<std::string>& c) {
    // Callers make sure that c has four values. Objects are looked up anew on each call, so a wait
    // that lasts many frames holds no reference to an object that may be destroyed meanwhile.
    Json expected = ScriptRunner::ParseValue(c[3]);
    Json actual;
    if (c[0] == "state") {
        actual = StateValue(r.State(), c[1]);
    } else {
        auto [type, member] = SplitMember(c[1]);
        actual = r.Member(r.ComponentOf(r.Object(c[0]), type), member);
    }
    if (Compare(actual, c[2], expected)) return {};
    return "expected " + c[1] + " " + c[2] + " " + expected.dump() + ", found " + actual.dump();
}

// Counts calls, not time. The first call comes in the frame the line runs in: for n = 2 the calls
// find 2, 1 and 0, so the line ends two frames later, and n = 0 ends at once. The count is shared,
// so copies of the Pending go on counting together.
ScriptRunner::Pending Frames(long long n) {
    auto left = std::make_shared<long long>(n);
    return [left] { return (*left)-- <= 0; };
}

// A count of frames to wait, at most a day's.
long long FrameCount(const std::string& text, const char* command, const char* notWhole) {
    // The bounds are open so that a negative or too large count gets the messages below and not
    // the general one. The upper limit has to be checked before the cast, which is undefined for a
    // double that does not fit.
    double n = ScriptRunner::Number(text, -HUGE_VAL, HUGE_VAL);
    if (n < 0 || n != std::floor(n)) throw ScriptRunner::Failure(notWhole);
    if (n > ScriptRunner::kMaxFrames)
        throw ScriptRunner::Failure(std::string(command) + ": at most " + Text(ScriptRunner::kMaxFrames) +
                                    " (a day), found " + text);
    return static_cast<long long>(n);
}

// A time to wait, in seconds.
double Seconds(const std::string& text) {
    // Open bounds here too, for the sake of the clearer messages; zero is allowed.
    double t = ScriptRunner::Number(text, -HUGE_VAL, HUGE_VAL);
    if (t < 0) throw ScriptRunner::Failure("time must not be negative");
    if (t > ScriptRunner::kMaxSeconds)
        throw ScriptRunner::Failure("at most " + Text(ScriptRunner::kMaxSeconds) + " s (a day), found " +
                                    text);
    return t;
}

} // namespace

ScriptRunner::ScriptRunner(World& world, std::ostream& out, std::ostream& err)
    : world_(world), out_(out), err_(err) {
    Register();
    world_.Get<InputSystem>(); // key edges follow the world's frames
    Log::TakeRecent();         // "log" shows what happens from here on
}

// On failure error is filled in and the script loaded before stays as it was. A folder is refused
// by name, since some platforms open one as a stream and it would then read as an empty script.
bool ScriptRunner::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "cannot open script " + file.string() +
                (std::filesystem::is_directory(file, ec) ? ": it is a folder, not a file" : ": no such file");
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot open script " + file.string();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    LoadText(ss.str());
    return true;
}

// Replaces the earlier lines and goes back to the first. Windows line ends leave a '\r' on each
// line, which Execute drops as white space.
void ScriptRunner::LoadText(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines_.push_back(line);
    next_ = 0;
    done_ = false;
}

// A name already in use gets the new handler, so a command added later can replace a built-in one.
void ScriptRunner::AddCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}
void ScriptRunner::AddStateProvider(StateProvider provider) { providers_.push_back(std::move(provider)); }

// Returns true while the script still waits for something, false once it has ended. As many lines
// run in one call as can finish without waiting.
bool ScriptRunner::BeforeFrame() {
    if (done_) return false;
    try {
        if (pending_) {
            if (!pending_()) return true;
            pending_ = nullptr;
        }
        while (next_ < lines_.size()) {
            // next_ moves on at once, while current_ stays on this line, so an error thrown by its
            // Pending some frames later still names the right line.
            current_ = next_++;
            pending_ = Execute(lines_[current_]);
            // Asked straight away, so a wait that is already met costs no frame.
            if (pending_ && !pending_()) return true;
            pending_ = nullptr;
        }
    } catch (const std::exception& e) {
        err_ << "line " << (current_ + 1) << ": " << e.what() << std::endl;
        exitCode_ = 1;
    }
    out_.flush();
    done_ = true;
    return false;
}

// Gives back null for a blank line and for a command that is done at once, else the Pending to
// wait for. A handler gets the line in two forms: args, split at each blank, and rest, as written,
// for values whose quotes or brackets hold blanks.
ScriptRunner::Pending ScriptRunner::Execute(const std::string& raw) {
    std::string line = raw;
    if (auto hash = line.find('#'); hash != std::string::npos) {
        // A '#' inside a quoted value is not a comment.
        bool quoted = false;
        // A quote after a backslash does not end the quoted part: in "a\"#b" # note, only the
        // second '#' cuts the line.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
    }
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd)) return nullptr;
    std::string rest;
    std::getline(in, rest);
    // With nothing but blanks the search gives npos, and erase(0, npos) empties the text. In the
    // next line npos + 1 wraps to 0, which does the same.
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    Args args;
    std::istringstream words(rest);
    for (std::string w; words >> w;)
        args.push_back(w);
    auto it = commands_.find(cmd);
    if (it == commands_.end()) throw Failure("unknown command \"" + cmd + "\"");
    return it->second(*this, args, rest);
}

// Finds the object or throws. "@Type" gives the first active object with that component that is
// not being destroyed, looking in the active scene before the persistent one. A plain path is not
// tested for being active here, so commands that need that, such as click, test it themselves.
GameObject& ScriptRunner::Object(const std::string& quoted) {
    // A path with spaces in it comes in quotes.
    const std::string path = quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"'
                                 ? ParseValue(quoted).get<std::string>()
                                 : quoted;
    if (!path.empty() && path[0] == '@') {
        std::string type = path.substr(1);
        for (Scene* s : {&world_.activeScene(), &world_.persistentScene()})
            for (auto& o : s->objects())
                if (o->activeInHierarchy() && !o->destroying() && o->GetComponent(type)) return *o;
        throw Failure("no active object carries a " + type);
    }
    GameObject* go = world_.FindAny(path);
    if (!go) throw Failure("no object at path \"" + path + "\"");
    return *go;
}

Component& ScriptRunner::ComponentOf(GameObject& go, const std::string& typeName) {
    Component* c = go.GetComponent(typeName);
    if (!c) throw Failure("\"" + go.path() + "\" has no " + typeName);
    return *c;
}

// Tries a field first, then an operation, then the enabled switch, then a part of a field, so a
// field hides an operation of the same name. Reading an operation runs it, and a wait on one runs
// it again each frame.
Json ScriptRunner::Member(Component& c, const std::string& member) {
    FieldList fields;
    if (c.type().visitFields) c.type().visitFields(c, fields);
    if (const FieldHandle* f = fields.Find(member)) {
        PathWriter pw;
        return f->ops->write(f->field, pw);
    }
    // Properties are operations without arguments that return a value.
    if (const Operation* op = c.type().FindOperation(member); op && op->arity == 0) {
        LiveContext ctx(*this);
        return op->invoke(c, Json::array(), ctx);
    }
    // Every component can be switched off; unless it names a field of its own so.
    if (member == "enabled") return c.enabled();
    // A part of a field: "input.steer", "wheels.0.radius".
    if (std::size_t dot = member.find('.'); dot != std::string::npos && dot > 0) {
        // The name before the first dot is read as a whole and the rest followed inside it: for
        // "wheels.0.radius" that is wheels, then "/0/radius".
        Json part = Member(c, member.substr(0, dot));
        const std::string rest = member.substr(dot + 1);
        std::string pointer = "/" + rest;
        std::replace(pointer.begin(), pointer.end(), '.', '/');
        const Json::json_pointer at(pointer);
        if (part.contains(at)) return part.at(at);
        throw Failure(c.type().name + "." + member.substr(0, dot) + " has no \"" + rest + "\"");
    }
    throw Failure(c.type().name + " has no member \"" + member + "\"");
}

// Built anew on each call. The providers run in the order they were added, after the basic
// entries, and write into the same object.
Json ScriptRunner::State() {
    Json s;
    s["scene"] = world_.activeScene().name();
    s["timeScale"] = world_.timeScale();
    s["frame"] = world_.frameCount();
    s["time"] = world_.time();
    for (auto& p : providers_)
        p(world_, s);
    return s;
}

// Lets a script write Idle for "Idle". Text that starts like a number, list, object or quoted
// string is refused when it does not parse, so that a slip such as [1, 2 is reported and not taken
// for a string.
Json ScriptRunner::ParseValue(const std::string& text) {
    Json v;
    std::string error;
    if (JsonReader::Parse(text, v, error)) return v;
    if (!text.empty() && std::string_view("-0123456789[{\"").find(text[0]) != std::string_view::npos)
        throw Failure("not valid JSON: " + text + ": " + error);
    return text; // a bare word is a string
}

double ScriptRunner::Number(const std::string& s, double lo, double hi) {
    double v = 0;
    std::size_t used = 0;
    try {
        // stod throws for text that is no number or out of range, which ends as used = 0. It also
        // stops at the first character it cannot read: "12abc" gives 12 with 3 differing from size
        // 5 as only 2 are used, so it is refused. "inf" and "nan" do parse, hence the test with
        // isfinite.
        v = std::stod(s, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != s.size() || !std::isfinite(v))
        throw Failure("expected a number, found \"" + s + "\"");
    if (v < lo || v > hi)
        throw Failure("expected a number in " + Text(lo) + ".." + Text(hi) + ", found " + s);
    return v;
}

// Splits at blanks outside quotes and brackets, so {"a": [1, 2]} stays one value although it holds
// two blanks. Quotes are kept, as ParseValue and Object need them to tell how to read the text.
std::vector<std::string> ScriptRunner::SplitValues(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // Brackets and blanks in quotes are plain text. A backslash takes the next character
        // along, so \" does not end the string.
        if (quoted) {
            cur += ch;
            if (ch == '\\' && i + 1 < text.size())
                cur += text[++i];
            else if (ch == '"')
                quoted = false;
            continue;
        }
        if (ch == '"') quoted = true;
        if (ch == '[' || ch == '{') ++depth;
        if (ch == ']' || ch == '}') --depth;
        if ((ch == ' ' || ch == '\t') && depth == 0) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += ch;
    }
    if (quoted || depth != 0) throw Failure("unbalanced quotes or brackets in \"" + text + "\"");
    if (!cur.empty()) out.push_back(cur);
    return out;
}

void ScriptRunner::Register() {
    AddCommand("scene", [](ScriptRunner& r, const Args& a, const std::string&) -> Pending {
        Need(a, 1, 1, "scene NAME");
        std::string name = a[0];
        r.world_.LoadScene(name);
        // The count of finished loads before the requested one is done; the Pending waits for it
        // to change, so an earlier load is not taken for this one.
        auto loadsBefore = r.world_.loadsDone();
        auto loadedAt = std::make_shared<long>(-1);
        return [&r, loadsBefore, loadedAt] {
            World& w = r.world_;
            if (w.sceneLoadPending() || w.loadsDone() == loadsBefore) return false;
            if (!w.lastLoadError().empty()) throw Failure(w.lastLoadError());
            // Keeps the frame in which the load was first seen done: seen in frame 40, the line
            // ends in frame 41.
            if (*loadedAt < 0) *loadedAt = w.frameCount();
            return w.frameCount() > *loadedAt; // one frame: the scene's starts have run
        };
    });
    AddCommand("frames", [](ScriptRunner&, const Args& a, const std::string&) -> Pending {
        Need(a, 1, 1, "frames N");
        return Frames(FrameCount(a[0], "frames", "frames needs a whole number"));
    });
    AddCommand("realseconds", [](ScriptRunner&, const Args& a, const std::string&) -> Pending {
        Need(a, 1, 1, "realseconds T");
        // A number of fixed frames, whatever the game's time scale. Rounding keeps a quotient such
        // as 74.9999 from losing a frame.
        return Frames(std::llround(Seconds(a[0]) / kFrame));
    });
    AddCommand("seconds", [](ScriptRunner& r, const Args& a, const std::string&) -> Pending {
        Need(a, 1, 1, "seconds T");
        double t = Seconds(a[0]);
        // Game time; a frame with the clock stopped counts as a frame's time so
        // that the line ends.
        auto elapsed = std::make_shared<double>(0);
        auto last = std::make_shared<double>(r.world_.time());
        auto started = std::make_shared<bool>(false);
        return [&r, t, elapsed, last, started] {
            World& w = r.world_;
            if (*started) {
                // The first call only notes the clock, so time is counted from the moment the line
                // runs.
                double d = w.time() - *last;
                *elapsed += d > 0 ? d : kFrame;
            }
            *started = true;
            *last = w.time();
            // The allowance covers rounding in a long sum of frame times, which could end just
            // under t and cost another frame.
            return *elapsed >= t - 1e-6;
        };
    });
    AddCommand("get", [](ScriptRunner& r, const Args& a, const std::string&) -> Pending {
        Need(a, 2, 2, "get PATH Component.member");
        auto [type, member] = SplitMember(a[1]);
        r.out_ << r.Member(r.ComponentOf(r.Object(a[0]), type), member).dump() << "\n";
        return nullptr;
    });
    AddCommand("set", [](ScriptRunner& r, const Args& a, const std::string& rest) -> Pending {
        if (a.size() < 3) throw Failure("usage: set PATH Component.member JSON");
        auto [type, member] = SplitMember(a[1]);
        Component& c = r.ComponentOf(r.Object(a[0]), type);
        // A value with blanks makes several words but one value, so the words above give only a
        // lower limit and the exact count is tested here.
        auto values = SplitValues(rest);
        if (values.size() != 3) throw Failure("usage: set PATH Component.member JSON");
        Json v = ParseValue(values[2]);
        FieldList fields;
        if (c.type().visitFields) c.type().visitFields(c, fields);
        // Only fields can be set: operations and the general enabled switch, which get can read,
        // are not found here.
        const FieldHandle* f = fields.Find(member);
        if (!f) throw Failure(type + " has no field \"" + member + "\"");
        LiveContext ctx(r);
        try {
            f->ops->read(f->field, v, ctx);
        } catch (const FieldError& e) {
            throw Failure(member + ": " + e.what());
        }
        return nullptr;
    });
    AddCommand("call", [](ScriptRunner& r, const Args& a, const std::string& rest) -> Pending {
        if (a.size() < 2) throw Failure("usage: call PATH Component.Operation [ARGS...]");
        auto [type, op] = SplitMember(a[1]);
        Component& c = r.ComponentOf(r.Object(a[0]), type);
        auto values = SplitValues(rest);
        Json args = Json::array();
        // The first two values are the path and the operation; the rest are its arguments.
        for (std::size_t i = 2; i < values.size(); ++i)
            args.push_back(ParseValue(values[i]));
        try {
            Json result = InvokeOperation(c, op, args);
            if (!result.is_null()) r.out_ << result.dump() << "\n";
        } catch (const FieldError& e) {
            throw Failure(type + "." + op + ": " + e.what());
        }
        return nullptr;
    });
    AddCommand("expect", [](ScriptRunner& r, const Args& a, const std::string& rest) -> Pending {
        constexpr const char* usage =
            "usage: expect PATH Component.member OP JSON | expect state KEY OP JSON";
        if (a.size() < 4) throw Failure(usage);
        auto values = SplitValues(rest);
        if (values.size() != 4) throw Failure(usage);
        if (std::string unmet = Unmet(r, values); !unmet.empty()) throw Failure(unmet);
        return nullptr;
    });
    // Waits for what the game does on its own clock (an advert's countdown, a
    // load) by its outcome, never by a guess of how long it takes.
    AddCommand("wait", [](ScriptRunner& r, const Args& a, const std::string& rest) -> Pending {
        constexpr const char* usage =
            "usage: wait N PATH Component.member OP JSON | wait N state KEY OP JSON";
        if (a.size() < 5) throw Failure(usage);
        long long n = FrameCount(a[0], "wait", "wait needs a whole number of frames");
        auto values = SplitValues(rest);
        if (values.size() != 5) throw Failure(usage);
        // Without the count, the values have the four-part form that Unmet expects.
        values.erase(values.begin());
        // Refused now, because the Pending takes a Failure for a condition not met yet, and a
        // misspelt comparison would use up all the frames before it was reported.
        if (!IsComparison(values[2])) throw Failure("unknown comparison \"" + values[2] + "\"");
        auto left = std::make_shared<long long>(n);
        return [&r, values, left, frames = a[0]] {
            std::string unmet;
            try {
                unmet = Unmet(r, values);
            } catch (const Failure& e) {
                unmet = e.what(); // an object that is not there yet, a key not yet in the state
            }
            if (unmet.empty()) return true;
            // The condition is tested before the count, so N frames give N + 1 tests: "wait 2"
            // looks now and in the next two frames, and fails with what the last look found.
            if ((*left)-- <= 0) throw Failure(unmet + " after " + frames + " frames");
            return false;
        };
    });
    AddCommand("state", [](ScriptRunner& r, const Args& a, const std::string&) -> Pending {
        Need(a, 0, 0, "state");
        r.out_ << r.State().dump() << "\n";
        return nullptr;
    });
    AddCommand("log", [](ScriptRunner& r, const Args& a, const std::string&) -> Pending {
        Need(a, 0, 0, "log");
        for (auto& l : Log::TakeRecent())
            r.out_ << "[" << Log::LevelName(l.level) << "] " << l.text << "\n";
        return nullptr;
    });
    AddCommand("teleport", [](ScriptRunner& r, const Args& a, const std::string&) -> Pending {
        Need(a, 4, 5, "teleport PATH X Y Z [YAW]");
        Transform& t = r.Object(a[0]).transform();
        auto coordinate = [&](std::size_t i) {
            return static_cast<float>(Number(a[i], -kMaxCoordinate, kMaxCoordinate));
        };
        // All numbers are read before the transform is touched, so a bad yaw leaves the object
        // where it was.
        Vector3 to{coordinate(1), coordinate(2), coordinate(3)};
        float yaw = a.size() == 5 ? static_cast<float>(Number(a[4], -360000, 360000)) : 0;
        t.SetPosition(to);
        // Without a yaw the object keeps its rotation; with one, its tilt about the other two axes
        // is set to zero.
        if (a.size() == 5) t.SetRotation(Quaternion::Euler(0, yaw, 0));
        return nullptr;
    });
    AddCommand("key", [](ScriptRunner&, const Args& a, const std::string&) -> Pending {
        Need(a, 2, 2, "key NAME down|up");
        // Tested here because the call below would take any word other than "down" for "up".
        if (a[1] != "down" && a[1] != "up") throw Failure("usage: key NAME down|up");
        if (!Input::SetKey(a[0], a[1] == "down")) throw Failure("unknown key \"" + a[0] + "\"");
        return nullptr;
    });
    AddCommand("tilt", [](ScriptRunner&, const Args& a, const std::string&) -> Pending {
        Need(a, 3, 3, "tilt X Y Z");
        auto g = [&](std::size_t i) { return static_cast<float>(Number(a[i], -16, 16)); };
        Input::SetAcceleration({g(0), g(1), g(2)});
        return nullptr;
    });
    AddCommand("tap", [](ScriptRunner&, const Args& a, const std::string&) -> Pending {
        Need(a, 1, 1, "tap NAME");
        if (!Input::Tap(a[0])) throw Failure("unknown key \"" + a[0] + "\"");
        return nullptr;
    });
    AddCommand("click", [](ScriptRunner& r, const Args& a, const std::string& rest) -> Pending {
        // One path, in quotes when it has spaces.
        const bool quoted = !rest.empty() && rest.front() == '"';
        // A quoted path may be several words, so their number is checked only without quotes;
        // Object takes the quotes off.
        if (!quoted) Need(a, 1, 1, "click PATH");
        // Asked before the object is looked up, so that a build without buttons says so instead of
        // blaming the path.
        if (!ComponentRegistry::Find("Button")) throw Failure("this build has no UI buttons");
        const std::string path = quoted ? rest : a[0];
        GameObject& go = r.Object(path);
        Component& button = r.ComponentOf(go, "Button");
        // Click is invoked directly and not through the pointer, so these tests are what stops a
        // script here from pressing a button that is inactive, disabled or not interactable.
        if (!go.activeInHierarchy()) throw Failure("button \"" + path + "\" is not active");
        if (!button.enabled()) throw Failure("button \"" + path + "\" is disabled");
        if (r.Member(button, "interactable") != Json(true))
            throw Failure("button \"" + path + "\" is not interactable");
        InvokeOperation(button, "Click", Json::array());
        return nullptr;
    });
}

} // namespace furrow
