/*
 * Turns script text into a list of commands ordered by frame. Each line loses its comment, is
 * split into words, and has its frame number and then its verb checked; the verb's branch checks
 * the arguments and builds the action. The small lambdas inside the loop return an error or
 * nothing, and the first error ends the whole parse with the file and line it came from. Loading
 * from disk only reads the file and passes its text on.
 */
#include "engine/harness/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace zen::harness {
namespace {

// Used in error messages only; a verb added to the chain in parseInputScript has to be added here
// as well.
constexpr const char* kVerbs = "press, move, release, touch, rpress, rrelease, key, keydown, keyup, scroll, "
                               "tilt, click, focus, minimize, restore, quit";

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    // Splits on any whitespace, so tabs, repeated spaces and the carriage return of a Windows line
    // ending all vanish.
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool parseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be consumed, so "12x" fails instead of reading as 12. from_chars also
    // rejects a leading plus sign and numbers too large for an int.
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan" as floats, so the finite check is what keeps them out of
    // positions and scroll amounts.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

} // namespace

Result<std::vector<ScriptCommand>> parseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNo;
        std::string where = fileName + ":" + std::to_string(lineNo);
        // The cut is made at the first '#' wherever it stands, so a click target's name cannot
        // contain one.
        if (size_t hash = raw.find('#'); hash != std::string::npos)
            raw.resize(hash);
        auto w = splitWords(raw);
        if (w.empty())
            continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (!parseInt(w[0], cmd.frame) || cmd.frame < 0)
            return Error{"frame '" + w[0] + "' is not a whole number >= 0 (expected FRAME VERB ARGS)", where};
        if (w.size() < 2)
            return Error{"missing verb after frame " + w[0] + " (expected " + kVerbs + ")", where};
        const std::string& verb = w[1];
        const size_t args = w.size() - 2;
        // Returns nothing when the count fits. Callers write !(err = ...), which stores the result
        // and goes on only if there was no error, so a chain of these stops at its first failure.
        auto expectArgs = [&](size_t n, const char* form) -> std::optional<Error> {
            if (args != n)
                return Error{"'" + verb + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") +
                                 " (" + form + "), got " + std::to_string(args),
                             where};
            return std::nullopt;
        };
        // Argument i counts from the first word after the verb. There is no bounds check here, so
        // expectArgs has to pass before this is called.
        auto number = [&](size_t i, float& out) -> std::optional<Error> {
            if (!parseFloat(w[2 + i], out))
                return Error{"'" + w[2 + i] + "' is not a number in '" + verb + "'", where};
            return std::nullopt;
        };
        auto point = [&](size_t first, vec2& out, const char* form) -> std::optional<Error> {
            if (auto e = expectArgs(first + 2, form))
                return e;
            if (auto e = number(first, out.x))
                return e;
            return number(first + 1, out.y);
        };
        auto key = [&](KeyCode& out) -> std::optional<Error> {
            if (auto e = expectArgs(1, "NAME"))
                return e;
            auto k = parseKey(w[2]);
            if (!k)
                return Error{"unknown key '" + w[2] +
                                 "' (expected a name such as Escape, Space, A, Left, F11)",
                             where};
            out = *k;
            return std::nullopt;
        };

        std::optional<Error> err;
        if (verb == "press" || verb == "rpress") {
            vec2 p;
            if (!(err = point(0, p, "X Y")))
                cmd.action = input::Event(input::PointerDown{p, verb == "press" ? 0 : 1});
        } else if (verb == "move") {
            vec2 p;
            if (!(err = point(0, p, "X Y")))
                cmd.action = input::Event(input::PointerMove{p});
        } else if (verb == "release" || verb == "rrelease") {
            if (!(err = expectArgs(0, "no arguments")))
                cmd.action = input::Event(input::PointerUp{verb == "release" ? 0 : 1});
        } else if (verb == "touch") {
            if (!(err = expectArgs(4, "ID began|moved|stationary|ended X Y"))) {
                // The id is checked first and the phase error is set only while err is still
                // empty, so a line with several mistakes reports the leftmost. The position is
                // parsed last, from arguments 2 and 3.
                int id = 0;
                if (!parseInt(w[2], id) || id < 0)
                    err = Error{"touch id '" + w[2] + "' is not a whole number >= 0", where};
                const std::string& phase = w[3];
                TouchPhase tp = TouchPhase::Began;
                if (phase == "began")
                    tp = TouchPhase::Began;
                else if (phase == "moved")
                    tp = TouchPhase::Moved;
                else if (phase == "stationary")
                    tp = TouchPhase::Stationary;
                else if (phase == "ended")
                    tp = TouchPhase::Ended;
                else if (!err)
                    err = Error{"touch phase '" + phase + "' (expected began, moved, stationary or ended)",
                                where};
                vec2 p;
                if (!err && !(err = number(2, p.x)) && !(err = number(3, p.y)))
                    cmd.action = input::Event(input::TouchEvent{id, tp, p});
            }
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            KeyCode k = KeyCode::None;
            if (!(err = key(k))) {
                if (verb == "key")
                    cmd.action = input::Event(input::KeyTap{k});
                else if (verb == "keydown")
                    cmd.action = input::Event(input::KeyDown{k});
                else
                    cmd.action = input::Event(input::KeyUp{k});
            }
        } else if (verb == "scroll") {
            float dy = 0;
            if (!(err = expectArgs(1, "DY")) && !(err = number(0, dy)))
                cmd.action = input::Event(input::Scroll{dy});
        } else if (verb == "tilt") {
            vec3 a;
            if (!(err = expectArgs(3, "X Y Z")) && !(err = number(0, a.x)) && !(err = number(1, a.y)) &&
                !(err = number(2, a.z)))
                cmd.action = input::Event(input::Tilt{a});
        } else if (verb == "click") {
            if (args == 0)
                err = Error{"'click' takes the NAME of a button or object", where};
            else {
                // The words are joined again with single spaces, so a target whose name holds two
                // spaces in a row cannot be matched: "Play  Again" becomes "Play Again".
                std::string name = w[2];
                for (size_t i = 3; i < w.size(); ++i)
                    name += " " + w[i]; // names may hold spaces
                cmd.action = ClickCommand{name};
            }
        } else if (verb == "focus") {
            if (!(err = expectArgs(1, "on|off"))) {
                // Anything but the exact words is an error; case matters here as it does for the
                // verbs.
                if (w[2] == "on" || w[2] == "off")
                    cmd.action = AppStateCommand{AppStateCommand::What::Focus, w[2] == "on"};
                else
                    err = Error{"'focus' takes on or off, got '" + w[2] + "'", where};
            }
        } else if (verb == "minimize" || verb == "restore") {
            // Both verbs set the Pause state: minimize turns it on and restore turns it off.
            if (!(err = expectArgs(0, "no arguments")))
                cmd.action = AppStateCommand{AppStateCommand::What::Pause, verb == "minimize"};
        } else if (verb == "quit") {
            if (!(err = expectArgs(0, "no arguments")))
                cmd.action = QuitCommand{};
        } else {
            err = Error{"unknown verb '" + verb + "' (expected " + kVerbs + ")", where};
        }
        // One bad line discards the commands parsed so far, so a script runs whole or not at all.
        if (err)
            return *err;
        commands.push_back(std::move(cmd));
    }
    // Lines may be written in any frame order. The sort must be stable: a press and a release both
    // on frame 10 have to keep their order in the file, or the release would come first.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return commands;
}

Result<std::vector<ScriptCommand>> loadInputScript(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        return Error{"cannot open the input script", path};
    std::stringstream text;
    text << file.rdbuf();
    // The path doubles as the file name, so parse errors read as path:line.
    return parseInputScript(text.str(), path);
}

} // namespace zen::harness
