// A run of the harness end to end: flags, script, prefs and the JSON dump read back.
#include "engine/harness/Run.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/SaveNotice.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/prefs/ReadOnlyFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace zen;
using namespace zen::harness;
namespace fs = std::filesystem;

namespace {

// Records the input and application events that reach a behaviour and shows them through
// inspect(), so the tests can read them back from the JSON dump as an outside tool would.
class Probe : public Behaviour {
public:
    // The -1 marks a preference that was not set. A test that assigns probe.start thereby also
    // proves that preferences are in place before the scene starts.
    void onStart() override { start_ = Prefs::current().getInt("probe.start", -1); }
    void onUpdate() override {
        if (Input::getMouseButtonDown(0)) {
            ++presses_;
            at_ = Input::mousePosition();
        }
        if (Input::getKeyDown(KeyCode::Escape))
            ++escapes_;
        // Adds up the touches of each frame, so one finger held for three frames counts 3.
        touchesSeen_ += Input::touchCount();
    }
    void onApplicationFocus(bool hasFocus) override { appEvents_ += hasFocus ? "F" : "f"; }
    void onApplicationPause(bool paused) override { appEvents_ += paused ? "P" : "p"; }
    // The field names are the keys the tests look up in the dump, so renaming one here breaks
    // them.
    void inspect(Inspector& out) const override {
        out.field("appEvents", appEvents_);
        out.field("start", start_);
        out.field("presses", presses_);
        out.field("at", at_);
        out.field("escapes", escapes_);
        out.field("touchesSeen", touchesSeen_);
        out.field("clicks", clicks);
    }
    // Public because the button's click handler in the HarnessButtons scene raises it from
    // outside.
    int clicks = 0;

private:
    int start_ = 0, presses_ = 0, escapes_ = 0, touchesSeen_ = 0;
    std::string appEvents_; // f/F focus lost/gained, P/p paused/resumed
    vec2 at_{0.f};
};

// Each tap gives its body a push whose direction comes from the run's random stream.
class Shover : public Behaviour {
public:
    void onUpdate() override {
        if (Input::getMouseButtonDown(0))
            if (Rigidbody* body = object().get<Rigidbody>())
                body->addForce({Random::range(-3.f, 3.f), 4.f, Random::range(-3.f, 3.f)},
                               ForceMode::VelocityChange);
    }
};

// Gives each test a small scene catalogue and a directory of its own. The catalogue is shared by
// the whole process, so it is cleared before and after, and the scenes here must be registered
// again for every test.
class HarnessRun : public ::testing::Test {
protected:
    void SetUp() override {
        SceneCatalogue::clear();
        SceneCatalogue::registerScene(5, "HarnessProbe", [](Scene& s) { s.spawn("Probe").add<Probe>(); });
        // Listed in the catalogue but without a function to build it, for the test of a scene that
        // cannot be loaded yet.
        SceneCatalogue::plan(6, "Later");
        // A pile in 3D and in 2D that taps shove about: the same seed and taps must give the same pile.
        SceneCatalogue::registerScene(8, "HarnessPile", [](Scene& s) {
            s.spawn("Floor").add<BoxCollider>().setSize({20.f, 1.f, 20.f});
            s.spawn("Floor2D").add<BoxCollider2D>().setSize({20.f, 1.f});
            for (int i = 0; i < 12; ++i) {
                SceneObject& box = s.spawn("Box" + std::to_string(i));
                // Boxes start 1.1 apart in height, with sideways offsets that repeat every three
                // and every two boxes. The stack is therefore crooked and has contacts to work out
                // even before a tap.
                box.transform().setPosition(
                    {0.3f * float(i % 3), 1.f + 1.1f * float(i), 0.2f * float(i % 2)});
                box.add<BoxCollider>();
                box.add<Rigidbody>();
                box.add<Shover>();
                SceneObject& disc = s.spawn("Disc" + std::to_string(i));
                disc.transform().setPosition({0.2f * float(i % 4), 1.f + 1.1f * float(i), 0.f});
                disc.add<CircleCollider2D>();
                disc.add<Rigidbody2D>();
            }
        });
        SceneCatalogue::registerScene(7, "HarnessButtons", [](Scene& s) {
            SceneObject& canvas = ui::canvas(s, "Canvas");
            SceneObject& play = ui::button(canvas, "Play", "Play");
            play.get<RectTransform>()->place(vec2(0.5f), vec2(0.f, 200.f), vec2(320.f, 96.f));
            Probe& probe = s.spawn("Probe").add<Probe>();
            // The handler keeps a reference to the probe, which holds because both objects belong
            // to the same scene.
            play.get<Button>()->onClick += [&probe] { ++probe.clicks; };
        });
        // Process id and test name together keep parallel test runs out of each other's files.
        dir_ = fs::temp_directory_path() / ("zen-harness-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        SceneCatalogue::clear();
        fs::remove_all(dir_);
    }
    // Returns a path in the test's directory and writes the file only when there is text. Without
    // text it names an output still to be written or a file that is meant to be missing.
    std::string file(const std::string& name, const std::string& text = "") {
        const std::string path = (dir_ / name).string();
        if (!text.empty())
            std::ofstream(path) << text;
        return path;
    }
    static nlohmann::json readJson(const std::string& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
    // Returns a reference into the dump, so the dump must outlive it. Callers that pass a
    // temporary either use the result in the same expression or copy it.
    static const nlohmann::json& probeOf(const nlohmann::json& dump) {
        for (const auto& o : dump["objects"])
            if (o["path"] == "Probe")
                return o["components"][0];
        throw std::runtime_error("no Probe in the dump");
    }
    fs::path dir_;
};

} // namespace

TEST_F(HarnessRun, ScriptedRunWritesADumpThatReadsBack) {
    RunOptions options;
    options.scene = "HarnessProbe";
    options.prefAssignments = {"probe.start=i:7", "probe.name=s:ok"};
    // The press and release are on neighbouring frames, so the probe sees one button-down. The
    // quit ends the run, as no frame count is set.
    options.inputScript = file("script.txt", "2 press 100 200\n3 release\n5 key Escape\n10 quit\n");
    options.dumpPath = file("dump.json");
    harness::Run run(options);
    ASSERT_TRUE(run.ok()) << run.error()->text();
    run.runToEnd();
    // The dump file is read only after finish() has returned 0.
    EXPECT_EQ(run.finish(), 0);

    const nlohmann::json dump = readJson(options.dumpPath);
    EXPECT_EQ(dump["scene"]["name"], "HarnessProbe");
    EXPECT_EQ(dump["scene"]["index"], 5);
    EXPECT_EQ(dump["frame"], run.framesRun());
    EXPECT_EQ(run.framesRun(), 11); // frames 0..10; the quit lands in frame 10
    // Eleven frames of 1/60 s each have passed, counting the one with the quit.
    EXPECT_NEAR(dump["time"].get<double>(), 11 / 60.0, 1e-6);
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["prefs"]["probe.start"], 7);
    EXPECT_EQ(dump["prefs"]["probe.name"], "ok");
    EXPECT_TRUE(dump["log"].is_array());
    EXPECT_TRUE(dump["audio"].is_array());

    const auto& obj = dump["objects"][0];
    for (const char* key : {"path", "name", "active", "activeInHierarchy", "tag", "layer", "position",
                            "rotation", "scale", "components"})
        EXPECT_TRUE(obj.contains(key)) << key;
    const auto& probe = probeOf(dump);
    EXPECT_EQ(probe["type"], "Probe");
    EXPECT_EQ(probe["start"], 7);
    EXPECT_EQ(probe["presses"], 1);
    // The script's coordinates must reach Input::mousePosition() unchanged.
    EXPECT_EQ(probe["at"], nlohmann::json::array({100.0, 200.0}));
    EXPECT_EQ(probe["escapes"], 1);
}

// A window that loses the focus or is minimised stops the game's clock; it goes on from where it
// stopped, and a press made meanwhile reaches the game only once it is back.
TEST_F(HarnessRun, FocusLossAndMinimisingSuspendTheGameAndItResumesWhereItWas) {
    RunOptions options;
    options.scene = "HarnessProbe";
    options.inputScript = file("away.txt", "10 focus off\n"
                                           "70 focus on\n"
                                           "100 minimize\n"
                                           "110 press 50 60\n"
                                           "111 release\n"
                                           "130 restore\n");
    harness::Run run(options);
    ASSERT_TRUE(run.ok()) << run.error()->text();
    const double frame = 1 / 60.0;
    // Reads the game clock from a fresh dump, the same way an outside observer would see it.
    auto time = [&] { return nlohmann::json::parse(run.dump())["time"].get<double>(); };
    run.stepFrames(10);
    // Frames 0 to 9 have run; the focus command is due in the next one.
    EXPECT_NEAR(time(), 10 * frame, 1e-6);
    run.stepFrames(60); // frame 10 runs and loses the focus; frame 70 gets it back
    EXPECT_NEAR(time(), 11 * frame, 1e-6) << "the clock ran without the focus";
    EXPECT_TRUE(run.engine().suspended());
    run.stepFrames(30);
    // Frame 70 only brings the focus back and adds no time. Frames 71 to 99 add 29, so 11 + 29 =
    // 40.
    EXPECT_NEAR(time(), 40 * frame, 1e-6);
    run.stepFrames(30); // frame 100 runs and is minimised
    EXPECT_NEAR(time(), 41 * frame, 1e-6) << "the clock ran minimised";
    auto probe = probeOf(nlohmann::json::parse(run.dump()));
    // The press at frame 110 has been played by now, but the probe must not have seen it yet.
    EXPECT_EQ(probe["presses"], 0);
    run.stepFrames(20);
    // Frame 130 only restores the window, and frames 131 to 149 add 19 to the 41.
    EXPECT_NEAR(time(), 60 * frame, 1e-6);
    probe = probeOf(nlohmann::json::parse(run.dump()));
    // Focus lost, focus gained, paused, resumed: each reported once and in that order.
    EXPECT_EQ(probe["appEvents"], "fFPp");
    EXPECT_EQ(probe["presses"], 1) << "the press made while minimised was lost";
    EXPECT_FALSE(run.engine().suspended());
}

// The script's click lands on the button's centre and the button, not the world, gets the press.
TEST_F(HarnessRun, ClickPressesAButtonByName) {
    RunOptions options;
    options.scene = "HarnessButtons";
    // The second click names an object that does not exist; the run must carry on to its quit all
    // the same.
    options.inputScript = file("click.txt", "3 click Play\n4 click Nothing\n10 quit\n");
    harness::Run run(options);
    ASSERT_TRUE(run.ok()) << run.error()->text();
    run.runToEnd();
    const auto probe = probeOf(nlohmann::json::parse(run.dump()));
    EXPECT_EQ(probe["clicks"], 1);
    EXPECT_EQ(probe["presses"], 0);
}

TEST_F(HarnessRun, SameSeedGivesTheSameMonkeyRunAndAnotherSeedAnother) {
    // Plays random input at the given rate for 300 frames. The scene is chosen by its index as
    // text, which has to work as well as the name.
    auto dumpWith = [&](uint64_t seed) {
        RunOptions options;
        options.scene = "5";
        options.seed = seed;
        options.monkeyRate = 40;
        options.frames = 300;
        harness::Run run(options);
        EXPECT_TRUE(run.ok());
        run.runToEnd();
        return nlohmann::json::parse(run.dump());
    };
    const auto a = dumpWith(11), b = dumpWith(11), c = dumpWith(12);
    // Compares the entire dumps, so anything that varies from run to run, even outside the probe,
    // would show up here.
    EXPECT_EQ(a, b);
    // Without any input the two runs would be equal for no good reason, so some must have arrived.
    EXPECT_GT(probeOf(a)["presses"].get<int>() + probeOf(a)["touchesSeen"].get<int>(), 0);
    EXPECT_NE(probeOf(a), probeOf(c));
}

TEST_F(HarnessRun, PhysicsRunsRepeatExactlyForTheSameSeedAndInput) {
    auto dumpWith = [&](uint64_t seed) {
        RunOptions options;
        options.scene = "HarnessPile";
        options.seed = seed;
        options.monkeyRate = 20;
        options.frames = 240;
        harness::Run run(options);
        EXPECT_TRUE(run.ok());
        run.runToEnd();
        auto dump = nlohmann::json::parse(run.dump());
        // The log is left out, so a and b have to agree in everything else, exact positions
        // included.
        dump.erase("log");
        return dump;
    };
    const auto a = dumpWith(3), b = dumpWith(3), c = dumpWith(4);
    EXPECT_EQ(a, b);
    // Only the objects are compared, so the difference has to lie in the pile itself.
    EXPECT_NE(a["objects"], c["objects"]);
}

TEST_F(HarnessRun, SetUpFailuresSayWhatIsWrong) {
    struct Case {
        std::string scene;
        std::vector<std::string> prefs;
        std::string script;
        const char* what;
    };
    const std::string bad = file("bad.txt", "0 press 1 2\n1 wobble\n");
    const Case cases[] = {
        {"Nowhere", {}, "", "no scene 'Nowhere' in the catalogue"},
        {"Later", {}, "", "no scene 'Later' has been built yet"},
        {"HarnessProbe", {"k=3"}, "", "value of 'k' needs a type prefix"},
        {"HarnessProbe", {}, bad, "bad.txt:2"},
        {"HarnessProbe", {}, file("missing.txt"), "missing.txt"},
    };
    // The set-up happens in the constructor: a failed run reports through ok() and error() and is
    // never stepped.
    for (const Case& c : cases) {
        RunOptions options;
        options.scene = c.scene;
        options.prefAssignments = c.prefs;
        options.inputScript = c.script;
        harness::Run run(options);
        ASSERT_FALSE(run.ok()) << c.what;
        EXPECT_NE(run.error()->text().find(c.what), std::string::npos) << run.error()->text();
    }
}

TEST_F(HarnessRun, AnUnreadablePrefsFileIsMovedAsideAndTheRunGoesOn) {
    // Plain text where a database is expected makes the store unreadable.
    const std::string path = file("prefs.db", "this is not a database, but somebody's data");
    RunOptions options;
    options.scene = "HarnessProbe";
    options.prefsPath = path;
    options.prefAssignments = {"probe.start=i:3"};
    options.frames = 2;
    {
        harness::Run run(options);
        ASSERT_TRUE(run.ok());
        run.runToEnd();
        // The assigned preference took effect, so the run had a working store in place of the bad
        // file.
        EXPECT_EQ(probeOf(nlohmann::json::parse(run.dump()))["start"], 3);
    }
    // Counts files whose name starts with prefs.db, leaving out the new store itself and the -wal
    // and -shm files SQLite may keep beside a database. What remains is the copy moved aside.
    int asides = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("prefs.db", 0) == 0 && e.path().string() != path &&
            e.path().extension() != ".db-wal" && e.path().string().find("-wal") == std::string::npos &&
            e.path().string().find("-shm") == std::string::npos) {
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            // The old contents must survive unchanged, since the user may still want to rescue
            // them.
            EXPECT_EQ(text.str(), "this is not a database, but somebody's data");
            ++asides;
        }
    EXPECT_EQ(asides, 1);
}

// A store the run may read but not write: the game starts from the saved values, the player is told
// once that changes will not be kept, and the card goes after a few seconds.
TEST_F(HarnessRun, AReadOnlyPrefsFileKeepsItsSavedValuesAndThePlayerIsToldOnce) {
    const std::string path = file("prefs.db");
    {
        // The inner block closes the store before the file is made read-only, so the value is
        // saved and no writable handle is left.
        auto prefs = Prefs::open(path);
        ASSERT_TRUE(prefs.ok());
        prefs.value()->setInt("probe.start", 9);
    }
    // Makes the file writable again on every way out, including the skip and a failed assertion.
    // It is declared before the run, so it acts after the run has been destroyed.
    struct Restore {
        std::string path;
        ~Restore() { zen::test::makeWritable(path); }
    } restore{path};
    if (!zen::test::makeReadOnly(path))
        GTEST_SKIP() << "cannot make a file read-only here";
    RunOptions options;
    options.scene = "HarnessProbe";
    options.prefsPath = path;
    harness::Run run(options);
    ASSERT_TRUE(run.ok()) << run.error()->text();
    // Returns the text of the card while it is showing, or an empty string when it is missing or
    // inactive. Checking activeInHierarchy also covers a card hidden through its parent.
    auto noticeText = [&]() -> std::string {
        const nlohmann::json dump = nlohmann::json::parse(run.dump());
        for (const auto& o : dump["objects"])
            if (o["path"] == "SaveNotice/Card/Text" && o["activeInHierarchy"] == true)
                for (const auto& c : o["components"])
                    if (c.contains("text"))
                        return c["text"];
        return "";
    };
    run.stepFrames(3);
    EXPECT_EQ(probeOf(nlohmann::json::parse(run.dump()))["start"], 9) << "the saved value was not used";
    EXPECT_EQ(noticeText(), SaveNotice::kMessage);
    run.engine().loadScene("HarnessButtons"); // the card stays over the next scene
    run.stepFrames(3);
    EXPECT_EQ(noticeText(), SaveNotice::kMessage);
    // Converts the display time to frames at 60 a second. The card has already been up for several
    // frames, so this is enough to take it past its end.
    run.stepFrames(int(SaveNotice::kShowSeconds * 60));
    EXPECT_EQ(noticeText(), "") << "the card stayed";
    Prefs::current().setInt("probe.start", 4); // refused again: no second card
    run.stepFrames(3);
    EXPECT_EQ(noticeText(), "");
    // The new value holds for the rest of the run although it cannot be written to the file.
    EXPECT_EQ(Prefs::current().getInt("probe.start"), 4);
}
