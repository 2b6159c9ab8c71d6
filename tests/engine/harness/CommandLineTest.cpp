// The zentovo executable's command line: exit codes and messages a script or CI depends on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The code stays -1 when the process could not be started, which matches none of the exit codes
// the tests expect.
struct Outcome {
    int code = -1;
    std::string output; // stdout and stderr together
};

// Runs the built executable through the shell and waits for it to end. The arguments go into the
// command as they are, so the shell splits them and handles quotes: '' arrives as an empty
// argument.
Outcome zentovo(const std::string& args) {
    const std::string command = std::string(ZEN_BINARY_DIR) + "/bin/zentovo " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buf{};
    size_t n = 0;
    // The output is drained to its end before pclose, so a program that prints more than the pipe
    // holds cannot stall. Only the n bytes just read are appended, since the buffer has no
    // terminator.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.output.append(buf.data(), n);
    const int status = pclose(pipe);
    // A process that did not exit normally has no exit code; 128 stands for that and still counts
    // as a failure.
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return out;
}

// The process id in the name keeps test runs going on at the same time apart. The caller removes
// the directory.
fs::path tempDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("zen-cli-" + std::to_string(::getpid()) + "-" + name);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(CommandLine, HeadlessRunGoesFromTheSplashIntoTheMainMenu) {
    const fs::path dir = tempDir("menu");
    const std::string dump = (dir / "d.json").string();
    // A first run on a new device, as ./scripts/run plays it: consent ticked and continued, then the
    // loading screen's full waits.
    const Outcome out = zentovo("--headless --frames 1500 --prefs :memory: --input " +
                                std::string(ZEN_SOURCE_DIR) + "/scripts/input/first-run.txt --dump " + dump);
    // Stops here on failure, with the program's output, because there may be no dump to parse.
    ASSERT_EQ(out.code, 0) << out.output;
    std::ifstream in(dump);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["scene"]["name"], "MainMenu");
    EXPECT_EQ(json["scene"]["index"], 1);
    fs::remove_all(dir);
}

TEST(CommandLine, BadInputExitsNonZeroSayingWhere) {
    const fs::path dir = tempDir("bad");
    const std::string script = (dir / "s.txt").string();
    std::ofstream(script) << "0 press 1 2\n\n2 press 3\n";
    struct Case {
        std::string args;
        const char* what;
    };
    // These cases demand only a non-zero code and a message naming the culprit; the exact codes of
    // usage errors are checked in the next test.
    const Case cases[] = {
        {"--headless --frames 5 --prefs :memory: --input " + script, "s.txt:3"},
        {"--headless --no-such-flag", "no-such-flag"},
        {"--headless --frames many", "--frames"},
        {"--headless --size 12by7 --prefs :memory:", "12by7"},
        {"--headless --pref volume=loud --prefs :memory:", "'volume' needs a type prefix"},
        {"--headless --scene NoSuchScene --prefs :memory:", "NoSuchScene"},
    };
    for (const Case& c : cases) {
        const Outcome out = zentovo(c.args);
        EXPECT_NE(out.code, 0) << c.args;
        EXPECT_NE(out.output.find(c.what), std::string::npos) << c.args << "\n" << out.output;
    }
    fs::remove_all(dir);
}

// Usage errors exit 2, as GNU tools do, so a script can tell them from a run that failed (1).
TEST(CommandLine, UsageErrorsExitTwoAndHelpAndVersionExitZero) {
    // The help text is recognised by its mention of --version, and the version by the program's
    // name followed by a space.
    const struct {
        const char* args;
        int code;
        const char* says;
    } cases[] = {
        {"--no-such-flag", 2, "no-such-flag"},
        {"--headless --frames", 2, "--frames"},
        {"--headless --frames -3", 2, "--frames"},
        {"--fixed-dt 7", 2, "--fixed-dt"},
        {"--headless stray-argument", 2, "stray-argument"},
        {"--help", 0, "--version"},
        {"--version", 0, "zentovo "},
    };
    for (const auto& c : cases) {
        const Outcome out = zentovo(c.args);
        EXPECT_EQ(out.code, c.code) << c.args << "\n" << out.output;
        EXPECT_NE(out.output.find(c.says), std::string::npos) << c.args << "\n" << out.output;
    }
}

TEST(CommandLine, ListScenesGivesEveryBuildIndex) {
    const Outcome out = zentovo("--list-scenes");
    ASSERT_EQ(out.code, 0);
    std::istringstream lines(out.output);
    std::string line;
    int expected = 0;
    while (std::getline(lines, line)) {
        // A line is index, tab, name, tab, yes or no. The first and last tab are the same when
        // there is only one, and both npos when there is none, so one comparison catches both.
        const auto tab1 = line.find('\t'), tab2 = line.rfind('\t');
        ASSERT_NE(tab1, tab2) << line;
        // Indices must start at 0 and rise by one. As stderr is mixed into the output, a stray
        // message would fail here too.
        EXPECT_EQ(line.substr(0, tab1), std::to_string(expected));
        const std::string exists = line.substr(tab2 + 1);
        EXPECT_TRUE(exists == "yes" || exists == "no") << line;
        ++expected;
    }
    // The number of scenes in the build order; adding or removing one means changing it.
    EXPECT_EQ(expected, 69);
    EXPECT_NE(out.output.find("0\tSplash\tyes"), std::string::npos);
    EXPECT_NE(out.output.find("1\tMainMenu\tyes"), std::string::npos);
}

TEST(CommandLine, QualityPicksTheLevelOfTheScreenshotAndRefusesAnythingElse) {
    const fs::path dir = tempDir("quality");
    // Renders a few frames of one scene at the given level and returns the bytes of the PNG. A
    // file that was never written reads as an empty string.
    auto picture = [&](const std::string& level) {
        const std::string png = (dir / (level + ".png")).string();
        const Outcome out =
            zentovo("--headless --scene DevShowcase --frames 3 --size 180x320 --prefs :memory: "
                    "--quality " +
                    level + " --screenshot " + png);
        EXPECT_EQ(out.code, 0) << out.output;
        std::ifstream in(png, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string low = picture("low"), high = picture("high");
    EXPECT_FALSE(low.empty());
    EXPECT_TRUE(low != high) << "both levels drew the same picture"; // not printed: PNG bytes
    // The match is exact: capitals, numbers and an empty value are refused, and so is medium,
    // although the renderer itself has such a level.
    for (const char* bad : {"medium", "HIGH", "1", "''"}) {
        const Outcome out = zentovo(std::string("--headless --frames 1 --prefs :memory: --quality ") + bad);
        EXPECT_EQ(out.code, 2) << bad << "\n" << out.output;
        EXPECT_NE(out.output.find("is not a quality level (expected low or high)"), std::string::npos)
            << bad << "\n"
            << out.output;
    }
    fs::remove_all(dir);
}
