/*
 * Runs the command-line solver in three stages: parse all arguments, then either print random
 * states and stop, or load the tables and answer the inputs one by one. One Search object serves
 * all inputs, and the answer lambda counts errors and failed checks, which decide the exit status
 * at the end. Answers go to `out` and complaints to `err`, so the answer lines can be piped on
 * their own.
 */
#include "libs/twophase/Cli.h"

#include "libs/twophase/Facelets.h"
#include "libs/twophase/RandomCube.h"
#include "libs/twophase/Search.h"
#include "libs/twophase/Tables.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>

namespace twophase {
namespace {

constexpr const char* kUsage =
    "usage: twophase [options] [FACELETS...]\n"
    "Solves each 54-letter facelet string (faces U R F D L B), from the arguments or one per line of\n"
    "standard input, and prints one answer line each: the moves, an empty line when already solved,\n"
    "or \"Error N\".\n"
    "  --max-length N   longest acceptable solution (default 22)\n"
    "  --time-limit T   time limit in units of 1,024 ms (default 6000)\n"
    "  --cap-ms MS      wall-clock cap on one search in ms (default 10000; the library's is 300)\n"
    "  --tables DIR     table directory (default <exe dir>/../assets/twophase)\n"
    "  --verify         check that every answer solves its input; report those that do not\n"
    "  --random N       print N states drawn uniformly from all solvable cubes, then stop\n"
    "  --seed S         seed of --random (default 1)\n";

// Accepts the text only when the number uses all of it: "12x", an empty string and a value too
// large for T all give nullopt. With an unsigned T a leading minus is refused too.
template <class T> std::optional<T> number(const std::string& text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The carriage return is stripped as well, so lines with CRLF endings work. A blank line becomes
// an empty string.
std::string trim(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    int maxLength = kContractMaxDepth;
    long timeLimit = kContractTimeOut;
    // No frame waits on the tool, so its cap is long enough for every cube at --max-length 20.
    long long capMs = 10000;
    std::string tableDir;
    bool verify = false;
    std::optional<long long> randomCount;
    uint64_t seed = 1;
    std::vector<std::string> inputs;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it again as an option. It takes
        // whatever follows, even text that starts with a dash, and must be called once per option.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        auto bad = [&](const std::string& why) {
            err << "twophase: " << why << "\n" << kUsage;
            return 2;
        };
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (a == "--verify") {
            verify = true;
        } else if (a == "--max-length" || a == "--time-limit" || a == "--cap-ms" || a == "--random" ||
                   a == "--seed" || a == "--tables") {
            const std::string* v = value();
            if (!v)
                return bad(a + " needs a value");
            if (a == "--tables") {
                tableDir = *v;
                continue;
            }
            if (a == "--seed") {
                const auto s = number<uint64_t>(*v);
                if (!s)
                    return bad("--seed expects a non-negative integer, got '" + *v + "'");
                seed = *s;
                continue;
            }
            const auto n = number<long long>(*v);
            // The upper bound of 2^40 keeps the later conversion to milliseconds far from
            // overflow; the option names share this one check.
            if (!n || *n < 0 || *n > (1ll << 40))
                return bad(a + " expects a non-negative integer, got '" + *v + "'");
            // Limited while still a long long, since a value such as 5000000000 would not survive
            // the cast to int first.
            if (a == "--max-length")
                maxLength = static_cast<int>(std::min<long long>(*n, kMaxSearchDepth));
            else if (a == "--time-limit")
                timeLimit = static_cast<long>(*n);
            else if (a == "--cap-ms")
                capMs = *n;
            else
                randomCount = *n;
        } else if (a.size() > 1 && a[0] == '-') {
            return bad("unknown option '" + a + "'");
        } else {
            // A lone "-" also ends up here, as an ordinary facelet string.
            inputs.push_back(a);
        }
    }

    // Tested after the whole command line is read, so the order of --random, --seed and the rest
    // does not matter.
    if (randomCount) {
        if (!inputs.empty() || verify) {
            err << "twophase: --random prints states only; give no facelet strings or --verify with it\n";
            return 2;
        }
        Xoshiro256 rng(seed);
        for (long long i = 0; i < *randomCount; ++i)
            out << randomFacelets(rng) << '\n';
        return 0;
    }

    // Reached only when there is something to solve: --help, --random and a bad command line
    // return without needing the table directory.
    const Tables& tables =
        Tables::shared(tableDir.empty() ? defaultTableDir() : std::filesystem::path(tableDir));
    SearchOptions options;
    options.wallClockCap = std::chrono::milliseconds(capMs);
    Search search(tables, options);

    int errors = 0, failures = 0, answered = 0;
    auto answer = [&](const std::string& facelets) {
        ++answered;
        std::string info;
        const std::string text = search.solution(facelets, maxLength, timeLimit, false, info);
        out << text << '\n';
        // A prefix test. An error text is not a move list, so it leaves before the check below.
        if (text.rfind("Error ", 0) == 0) {
            ++errors;
            return;
        }
        if (verify) {
            // An empty answer parses as no moves and leaves the input as it was, so it passes only
            // for a cube that is already solved. Text that does not parse gives nullopt and counts
            // as a failure.
            const auto after = applyMoves(facelets, text);
            if (!after || *after != kSolvedFacelets) {
                ++failures;
                err << "twophase: input " << answered << ": answer '" << text << "' does not solve "
                    << facelets << '\n';
            }
        }
    };
    if (!inputs.empty()) {
        for (const std::string& f : inputs)
            answer(f);
    } else {
        std::string line;
        // Blank lines are answered too, which keeps output line n matched to input line n.
        while (std::getline(in, line))
            answer(trim(line));
    }
    // Flushed before the summary, so the answers come first when both streams reach the same
    // terminal.
    out.flush();
    if (verify)
        err << "twophase: verified " << answered - errors << " answers, " << failures
            << " do not solve their input"
            << (errors ? ", " + std::to_string(errors) + " inputs got an error" : std::string()) << '\n';
    return errors || failures ? 1 : 0;
}

} // namespace twophase
