// The stress meter's bands and bursts.
#include "shell/StressMeter.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiFactory.h"
#include "shell/LoadSceneSplash.h"
#include "tests/shell/ShellRig.h"

using namespace shell;
using namespace shell::test;

namespace {

// The smallest scene a meter can live in: a camera and a canvas holding it.
void meterToy(zen::Scene& s) {
    s.spawn("Camera").add<zen::Camera>().setPerspective(40.f);
    addStressMeter(zen::ui::canvas(s, "ToyCanvas"));
}

class MeterTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        toy(60, "60.Meter", meterToy);
        // A process-wide flag that one test turns on. It is cleared before and after each test, so
        // neither a test that stops early nor one run earlier can pass it on.
        LoadSceneSplash::LowEndDevices = false;
    }
    void TearDown() override {
        LoadSceneSplash::LowEndDevices = false;
        ShellTest::TearDown();
    }
    static StressMeter& meter(zen::harness::Run& run) { return *run.find("StressMeter")->get<StressMeter>(); }
};

// Walks the meter through values; each step says which face shows, whether confetti flies, and
// the flags afterwards.
struct Step {
    float value;
    int face;
    bool burst;
    // A 1 means the band is armed and will burst when next entered; a 0 means its burst is spent.
    // "10111" is a meter that has just entered band 2.
    const char* flags; // bar1..bar5, 1 true
};

std::string flagsOf(const StressMeter& m) {
    std::string s;
    for (bool f : {m.bar1, m.bar2, m.bar3, m.bar4, m.bar5})
        s += f ? '1' : '0';
    return s;
}

void walk(StressMeter& m, const std::vector<Step>& steps) {
    for (const Step& st : steps) {
        // Clears the confetti of the step before, as isPlaying() would otherwise still report the
        // earlier burst.
        m.PS->stop(true);
        // The value is set without raising the slider's event, so the check is run by hand on the
        // next line.
        m.StressBar->setValue(st.value, false);
        m.ValueChangeCheck();
        EXPECT_EQ(m.Knob->texture, m.Emojis[st.face]) << "face at " << st.value;
        EXPECT_EQ(m.PS->isPlaying(), st.burst) << "burst at " << st.value;
        EXPECT_EQ(flagsOf(m), st.flags) << "flags at " << st.value;
    }
}

} // namespace

TEST_F(MeterTest, EachBandShowsItsFaceAndBurstsOnlyOnEntering) {
    zen::harness::Run run(options("60.Meter"));
    run.stepFrames(2);
    // Band 1 starts out spent, which is why a meter at rest shows no burst at 0.
    EXPECT_EQ(flagsOf(meter(run)), "01111");
    // Each row starts from the flags the row before left, so rows cannot be reordered. Entering
    // bands 2 to 5 arms the other four: 0.8 spends band 4 and gives "11101". Coming down from 0.5
    // to 0.1 spends band 1 and arms band 2, but band 3 stays spent, giving "01011".
    walk(meter(run), {
                         {0.f, 0, false, "01111"},  // at rest: no burst
                         {0.2f, 0, false, "01111"}, // a boundary belongs to the lower band
                         {0.3f, 1, true, "10111"},
                         {0.4f, 1, false, "10111"},
                         {0.41f, 2, true, "11011"},
                         {0.6f, 2, false, "11011"},
                         {0.8f, 3, true, "11101"},
                         {0.81f, 4, true, "11110"},
                         {1.f, 4, false, "11110"},
                         {0.5f, 2, true, "11011"},
                         {0.1f, 0, true, "01011"}, // band 1 re-arms band 2 only
                         {0.15f, 0, false, "01011"},
                         {0.7f, 3, true, "11101"},
                     });
}

TEST_F(MeterTest, EndValueReArmsTheUpperBandsAndLowEndDevicesGetNoConfetti) {
    zen::harness::Run run(options("60.Meter"));
    run.stepFrames(2);
    StressMeter& m = meter(run);
    walk(m, {{0.3f, 1, true, "10111"}});
    // Arms band 2 again while the value is still inside it, so 0.35 bursts although 0.3 already
    // did.
    m.endvalue();
    EXPECT_EQ(flagsOf(m), "11111");
    walk(m, {{0.35f, 1, true, "10111"}});
    LoadSceneSplash::LowEndDevices = true;
    // Faces and flags still follow the value on a low-end device; just the confetti is missing.
    walk(m, {{0.9f, 4, false, "11110"}, {0.5f, 2, false, "11011"}});
}

TEST_F(MeterTest, TheSliderClampsAndItsEventRunsTheCheck) {
    zen::harness::Run run(options("60.Meter"));
    run.stepFrames(2);
    StressMeter& m = meter(run);
    m.listen();
    m.listen(); // once per meter
    int checks = 0;
    m.StressBar->onValueChanged += [&](float) { ++checks; };
    for (int i = 0; i < 30; ++i)
        m.raise(m.popRise());
    // Twenty of the thirty raises fill the meter. The other ten leave it at 1 and raise no event,
    // which is why the count below is 20.
    EXPECT_FLOAT_EQ(m.value(), 1.f);
    EXPECT_EQ(m.Knob->texture, m.Emojis[4]);
    EXPECT_EQ(checks, 20) << "a full meter does not change";
    // Far more than the meter holds, yet it stops at 0 and counts as a single change, the 21st.
    // Draining the empty meter afterwards adds none.
    m.drain(5.f);
    EXPECT_FLOAT_EQ(m.value(), 0.f);
    EXPECT_EQ(m.Knob->texture, m.Emojis[0]);
    m.drain(0.01f);
    EXPECT_EQ(checks, 21);
}

TEST_F(MeterTest, ComfortSettingsHoldBackTheMetersConfetti) {
    const struct {
        const char* pref;
        bool firstBursts, secondBursts;
    } cases[] = {
        {"ReducedMotion=i:1", false, false}, // no flying paper at all
        {"FlashLimit=i:1", true, false},     // one burst, then none until a second has passed
        {"CalmMode=i:0", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pref);
        zen::harness::RunOptions o = options("60.Meter");
        o.prefAssignments = {c.pref};
        zen::harness::Run run(o);
        run.stepFrames(2);
        StressMeter& m = meter(run);
        // No frame passes between the two steps, so the second burst falls within the flash
        // limit's second. The faces and flags are the same for each setting: a burst held back
        // still spends its band.
        walk(m, {{0.3f, 1, c.firstBursts, "10111"}, {0.41f, 2, c.secondBursts, "11011"}});
    }
    // Calm mode keeps the whole meter off screen.
    zen::harness::RunOptions o = options("60.Meter");
    // The object is still found, so calm mode hides the meter rather than leaving it out of the
    // scene.
    o.prefAssignments = {"CalmMode=i:1"};
    zen::harness::Run run(o);
    run.stepFrames(2);
    EXPECT_FALSE(run.find("StressMeter")->activeInHierarchy());
}
