/*
 * Checks which targets Opener hands to xdg-open and what it does with the others. A target is
 * validated first; an accepted one goes to the launcher as a single argument, a refused one never
 * reaches it. Except where the real launcher is tested, a fake takes its place, so nothing is
 * opened.
 */
#include "engine/services/Opener.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zen;

namespace {

// Records each argument list and reports success. The launcher points back at this object, which
// must therefore outlive the Opener using it.
struct Launches {
    std::vector<std::vector<std::string>> calls;
    Opener::Launcher launcher() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return true;
        };
    }
};

} // namespace

TEST(Opener, PassesAllowedTargetsAsOneArgumentAndRefusesTheRest) {
    // Schemes match in any case, but the target is passed on unchanged. Web links need // and a
    // host, file links must be local, and a plain path must be absolute and exist. Control
    // characters are refused anywhere. The case with \0 gives its length, 21, because the string
    // would otherwise end before the zero byte: 20 characters plus that byte.
    const struct {
        std::string target;
        bool allowed;
    } cases[] = {
        {"https://example.org/app?id=1&x=2", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a b", true}, // spaces stay inside the one argument
        {"mailto:hello@example.org", true},
        {"file:///tmp", true},
        {"file://localhost/tmp", true},
        {"/tmp", true},
        {"https://example.org/$(reboot);`id`", true}, // harmless: no shell ever reads it
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"data:text/html,<b>x</b>", false},
        {"-h", false},
        {"--version", false},
        {"https://example.org/\nrm", false},
        {std::string("https://example.org/\0x", 21), false},
        {"https://exa\x7fmple.org", false},
        {"", false},
        {"https:example.org", false},
        {"https:///path", false},
        {"mailto:", false},
        {"file://server/share/x", false},
        {"file:relative", false},
        {"relative/path.png", false},
        {"/no/such/file/anywhere", false},
        {"1http://x", false},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case, so the recorded calls belong to this target alone.
        Launches launches;
        Opener opener(launches.launcher());
        Status s = opener.open(c.target);
        EXPECT_EQ(s.ok(), c.allowed) << "'" << c.target << "'";
        if (c.allowed) {
            ASSERT_EQ(launches.calls.size(), 1u) << c.target;
            EXPECT_EQ(launches.calls[0], (std::vector<std::string>{"xdg-open", c.target}));
            EXPECT_EQ(opener.opened().back(), c.target);
        } else {
            EXPECT_TRUE(launches.calls.empty()) << c.target;
            EXPECT_FALSE(s.error().what.empty());
        }
    }
}

TEST(Opener, RefusalsAreLoggedAndALaunchFailureIsAnError) {
    std::vector<std::string> lines;
    int id = Log::addListener([&](const LogLine& l) { lines.push_back(Log::format(l)); });
    // This launcher would succeed, so the failure can only come from the scheme check.
    Opener refusing([](const std::vector<std::string>&) { return true; });
    EXPECT_FALSE(refusing.open("javascript:alert(1)"));
    Opener broken([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(broken.open("https://example.org"));
    // Only targets that were actually launched are listed as opened.
    EXPECT_TRUE(broken.opened().empty());
    // The listener refers to the local vector, so it is removed before that goes out of scope.
    Log::removeListener(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("refused to open 'javascript:alert(1)': scheme 'javascript' is not allowed"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("could not start xdg-open"), std::string::npos) << lines[1];
}

TEST(Opener, SpawnLauncherRunsTheProgramWithoutAShell) {
    // "true" exists everywhere; a shell-only construct as argv[0] must fail rather than be interpreted.
    auto launch = Opener::spawnLauncher();
    EXPECT_TRUE(launch({"true", "https://example.org; false"}));
    // No program has this whole text as its name, whereas a shell would have run it as two
    // commands.
    EXPECT_FALSE(launch({"true; echo hi"}));
    // An empty list has no program to run and must be reported as a failure.
    EXPECT_FALSE(launch({}));
}
