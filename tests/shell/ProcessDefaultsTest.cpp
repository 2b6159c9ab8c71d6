// What a scene changes for the whole process is back at its default when the next scene starts,
// whichever way the player leaves (back button, random play), without the toy restoring it.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "tests/shell/ShellRig.h"

#include <sstream>

using namespace shell;
using namespace shell::test;

namespace {

// Every process-wide setting a scene can reach, as one comparable record.
struct Seen {
    // A new field needs a line in both now() and defaults(). Filled in just one of them, it
    // compares its zero from here with a real value; left out of both, it never shows a
    // difference.
    zen::vec3 gravity{0.f};
    int solver = 0;
    zen::vec2 gravity2D{0.f};
    int velocity2D = 0, position2D = 0;
    bool triggers2D = false;
    float fixedStep = 0.f, timeScale = 0.f, shadowDistance = 0.f, ambient = 0.f;
    bool input = false, multiTouch = false, gyro = false;

    // Reads the live settings. Both physics worlds are dereferenced unchecked, so a scene must be
    // up when this is called.
    static Seen now() {
        Seen s;
        zen::PhysicsWorld& w = *zen::PhysicsWorld::find();
        zen::PhysicsWorld2D& w2 = *zen::PhysicsWorld2D::current();
        s.gravity = w.gravity();
        s.solver = w.solverIterations();
        s.gravity2D = w2.gravity();
        s.velocity2D = w2.velocityIterations();
        s.position2D = w2.positionIterations();
        s.triggers2D = w2.queriesHitTriggers();
        s.fixedStep = zen::Time::fixedDeltaTime();
        s.timeScale = zen::Time::timeScale();
        s.shadowDistance = zen::RenderSettings::current().shadowDistance;
        s.ambient = zen::RenderSettings::current().ambientIntensity;
        s.input = zen::Input::enabled();
        s.multiTouch = zen::Input::multiTouchEnabled();
        s.gyro = zen::Input::gyro().enabled;
        return s;
    }
    // Most values come from freshly constructed settings structs, so a changed engine default
    // carries over by itself. The fixed step, the time scale and the three input flags are written
    // out and must be kept in step by hand.
    static Seen defaults() {
        Seen s;
        s.gravity = zen::PhysicsSettings{}.gravity;
        s.solver = zen::PhysicsSettings{}.solverIterations;
        s.gravity2D = zen::PhysicsSettings2D{}.gravity;
        s.velocity2D = zen::PhysicsSettings2D{}.velocityIterations;
        s.position2D = zen::PhysicsSettings2D{}.positionIterations;
        s.triggers2D = zen::PhysicsSettings2D{}.queriesHitTriggers;
        s.fixedStep = 0.02f;
        s.timeScale = 1.f;
        s.shadowDistance = zen::RenderSettings{}.shadowDistance;
        s.ambient = zen::RenderSettings{}.ambientIntensity;
        s.input = s.multiTouch = s.gyro = true;
        return s;
    }
    // Floats are compared exactly. That works because values are set and read back rather than
    // computed.
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print both records. Of each gravity just the y is shown, so a mismatch
// in x or z prints two lines that look alike.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "gravity " << s.gravity.y << ", solver " << s.solver << ", gravity2D " << s.gravity2D.y
               << ", iterations2D " << s.velocity2D << '/' << s.position2D << ", triggers2D " << s.triggers2D
               << ", fixed step " << s.fixedStep << ", time scale " << s.timeScale << ", shadow distance "
               << s.shadowDistance << ", ambient " << s.ambient << ", input " << s.input << ", multi-touch "
               << s.multiTouch << ", gyro " << s.gyro;
}

// A toy that turns every process-wide dial on its first frame and restores none of them; it
// remembers what it found when it was made, which is what the scene before left it.
class Dials : public zen::Behaviour {
public:
    // Static, so the readings outlive the toys that made them: each hop replaces the scene and its
    // Dials.
    static inline std::vector<Seen> arrivals;
    // The reading has to come before onStart(), or a toy would record its own dials instead of
    // what it was left.
    void onCreate() override { arrivals.push_back(Seen::now()); }
    // Each value should differ from its default, as 0.01 does from a fixed step of 0.02. The
    // test's NE checks are satisfied by one differing field, so a dial set to its default would go
    // untested unnoticed.
    void onStart() override {
        zen::PhysicsWorld::find()->setGravity({0.f, -6.f, 0.f});
        zen::PhysicsWorld::find()->setSolverIterations(3);
        zen::PhysicsWorld2D::current()->setGravity({0.f, 0.f});
        zen::PhysicsWorld2D::current()->setIterations(2, 1);
        zen::PhysicsWorld2D::current()->setQueriesHitTriggers(false);
        zen::Time::setFixedDeltaTime(0.01f);
        zen::Time::setTimeScale(0.f); // paused
        zen::RenderSettings::current().shadowDistance = 30.f;
        zen::RenderSettings::current().ambientIntensity = 0.8f;
        // The test's next press arrives with input off and time stopped, so the shell's buttons
        // have to answer in that state too.
        zen::Input::setEnabled(false); // as in the 0.1 s a collision sound blocks input
        zen::Input::setMultiTouchEnabled(false);
        zen::Input::setGyroEnabled(false);
    }
};

class ProcessDefaultsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The list is static and would otherwise carry arrivals over from an earlier test,
        // upsetting the counts.
        Dials::arrivals.clear();
        // Both toys hold the same Dials, so it does not matter which one random play opens.
        InSceneShellOptions withRandom;
        withRandom.randomPlay = true;
        for (auto [index, name] : {std::pair{5, "5.Dials"}, std::pair{6, "6.Dials"}})
            toy(
                index, name, [](zen::Scene& s) { s.spawn("Dials").add<Dials>(); }, withRandom);
    }
    // Clicks the middle of a button through an input script: down on frame 0, up on frame 1. The
    // other two of the four frames leave time for the scene to change.
    void press(zen::harness::Run& run, const char* button) {
        zen::SceneObject* b = run.find(button);
        ASSERT_NE(b, nullptr) << button;
        const zen::vec2 at = b->get<zen::RectTransform>()->screenRect().center();
        std::ostringstream s;
        s << "0 press " << at.x << ' ' << at.y << "\n1 release\n";
        // The counter gives each press its own file, even when the same button is pressed again.
        const std::string file = path(std::string(button) + std::to_string(++scripts_) + ".txt");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadScript() reads it.
        std::ofstream(file) << s.str();
        ASSERT_TRUE(run.loadScript(file).ok());
        run.stepFrames(4);
    }
};

} // namespace

TEST_F(ProcessDefaultsTest, EverySceneStartsOnTheDefaultsAfterRandomPlayOrBack) {
    zen::harness::Run run(options("5.Dials"));
    run.stepFrames(2);
    // Without this check the comparisons below could pass with nothing ever having been changed.
    ASSERT_NE(Seen::now(), Seen::defaults()) << "the toy turned its dials";

    for (int hop = 0; hop < 3; ++hop) {
        press(run, "RandomButton");
        // The starting toy made the first arrival, so hop 0 expects 2 and hop 2 expects 4. It must
        // stop here on failure, as back() would then be an old reading.
        ASSERT_EQ(Dials::arrivals.size(), static_cast<size_t>(hop + 2)) << "random play opened a toy";
        // Uses the recorded arrival rather than now(), because the new toy has already turned its
        // dials during the frames press() ran.
        EXPECT_EQ(Dials::arrivals.back(), Seen::defaults()) << "arriving in " << sceneName(run);
        EXPECT_NE(Seen::now(), Seen::defaults()) << "and the toy's own dials hold while it runs";
    }

    press(run, "BackButton");
    ASSERT_EQ(sceneName(run), "MainMenu");
    // The menu holds no Dials, so here the live values can be read directly.
    EXPECT_EQ(Seen::now(), Seen::defaults());
}
