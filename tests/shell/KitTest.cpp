// The toy kit (shell/kit): registration from the plan, the stage, press feedback and the variant
// chooser with its ad locks, each through a headless run as a player meets them.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "shell/StressMeter.h"
#include "shell/kit/Palette.h"
#include "shell/kit/PressFeedback.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "shell/kit/VariantChooser.h"
#include "tests/shell/ShellRig.h"

using namespace zen;
using shell::test::ShellTest;

namespace {

class Kit : public ShellTest {
protected:
    // Tests plan and register their toys before calling this, because the scene is looked up by
    // its full name or its bare index, such as "40" for "40.Piano". The prefs, written like
    // "key=i:1", are handed over with the run's options so that a scene can read them while it is
    // being built.
    void start(const std::string& scene, std::vector<std::string> prefs = {}) {
        harness::RunOptions o = options(scene);
        o.prefAssignments = std::move(prefs);
        run_ = std::make_unique<harness::Run>(o);
        ASSERT_TRUE(run_->ok()) << run_->error()->text();
        run_->stepFrames(2);
    }
    // The run goes first, while the base fixture is still set up. The haptic record is reached
    // through a static accessor and not through the run, so it is cleared here to let the next
    // test's pops() start from zero.
    void TearDown() override {
        run_.reset();
        Haptics::current().clearCalls();
        ShellTest::TearDown();
    }
    InputSystem& input() { return *run_->engine().system<InputSystem>(); }
    // Needs a main camera, so it can be called only after start(). The depth of the projected
    // point is dropped.
    static vec2 screenOf(vec3 world) { return vec2(Camera::main()->worldToScreenPoint(world)); }
    static int pops() {
        int n = 0;
        for (const HapticCall& c : Haptics::current().calls())
            n += c.kind == HapticKind::Pop;
        return n;
    }
    // Counts by clip name, whichever source played it, so a test must give its clip a name of its
    // own to tell sounds apart.
    static int plays(const std::string& clip) {
        int n = 0;
        for (const PlayRecord& p : AudioSystem::current()->plays())
            n += p.clip == clip;
        return n;
    }
    std::unique_ptr<harness::Run> run_;
};

// [SECTION] registration

TEST_F(Kit, ARegisteredToyTakesItsPlannedNameAndAnUnplannedIndexIsRefused) {
    SceneCatalogue::plan(40, "40.Piano");
    SceneCatalogue::plan(41, "41.LightSwitches");
    kit::registerToy(40, [](Scene& s) { s.spawn("Keys"); });
    kit::registerToy(41, [](Scene& s) { s.spawn("Switches"); }, {.landscape = true});
    // Slot 42 is registered without a plan() call on purpose: the registration must leave the
    // catalogue without an entry there.
    kit::registerToy(42, [](Scene& s) { s.spawn("Nothing"); });
    ASSERT_NE(SceneCatalogue::byIndex(40), nullptr);
    EXPECT_EQ(SceneCatalogue::byIndex(40)->name, "40.Piano");
    EXPECT_FALSE(SceneCatalogue::byIndex(40)->landscape);
    EXPECT_TRUE(SceneCatalogue::byIndex(41)->landscape);
    EXPECT_EQ(SceneCatalogue::byIndex(42), nullptr) << "a slot the plan does not name was filled";
    EXPECT_EQ(kit::plannedName(42), "");
    start("40");
    EXPECT_NE(run_->find("Keys"), nullptr);
}

TEST_F(Kit, TheMultiTouchOptionHoldsWhileItsSceneRunsAndIsPutBackAfter) {
    SceneCatalogue::plan(40, "40.Piano");
    SceneCatalogue::plan(41, "41.LightSwitches");
    // Starts at the wrong answer, so it can turn false only if the builder really ran and read the
    // switch as off.
    bool seenAtBuild = true;
    kit::registerToy(40,
                     [&seenAtBuild](Scene& s) {
                         seenAtBuild = Input::multiTouchEnabled();
                         s.spawn("Keys");
                     },
                     {.multiTouch = false});
    kit::registerToy(41, [](Scene& s) { s.spawn("Switches"); });
    start("40.Piano");
    EXPECT_FALSE(seenAtBuild) << "the builder's behaviours must see the switch already set";
    EXPECT_FALSE(Input::multiTouchEnabled());
    // Scene 41 was registered without the option, so loading it must bring multi-touch back on.
    run_->engine().loadScene("41.LightSwitches");
    run_->stepFrames(2);
    EXPECT_TRUE(Input::multiTouchEnabled());
}

// [SECTION] the stage

TEST_F(Kit, TheStageLooksAtItsTargetUnderItsKeyLightOverItsFloor) {
    SceneCatalogue::plan(40, "40.Stage");
    kit::registerToy(40, [](Scene& s) {
        kit::addStage(s, {.camera = {0.f, 3.f, -9.f},
                          .lookAt = {1.f, 0.5f, 2.f},
                          .fieldOfView = 40.f,
                          .light = {0.f, -1.f, 1.f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Desk",
                                                 .mesh = primitives::cylinder(2.f, 0.2f, 24),
                                                 .material = kit::soft(vec4(1.f)),
                                                 .pose = {.position = {0.f, -1.f, 0.f}},
                                                 .castShadows = false}});
    });
    start("40");
    ASSERT_NE(Camera::main(), nullptr);
    // The target is off centre on all three axes, so a camera that merely faced forward would
    // miss. Seen by a camera aimed at it, the point lands at (360, 640), the middle of a 720 by
    // 1280 picture.
    const vec2 centre = screenOf({1.f, 0.5f, 2.f});
    EXPECT_NEAR(centre.x, 360.f, 0.5f);
    EXPECT_NEAR(centre.y, 640.f, 0.5f);
    EXPECT_NE(run_->find("Main Camera")->get<AudioListener>(), nullptr);
    const SceneObject& light = *run_->find("Key Light");
    EXPECT_TRUE(light.get<Light>()->shadows);
    // The light's option is a direction of any length. Both vectors here have length 1, so a dot
    // product of 1 means they point the same way, here about (0, -0.71, 0.71).
    EXPECT_NEAR(glm::dot(light.transform().forward(), glm::normalize(vec3(0.f, -1.f, 1.f))), 1.f, 1e-5f);
    const SceneObject& desk = *run_->find("Desk");
    EXPECT_EQ(desk.transform().position(), vec3(0.f, -1.f, 0.f));
    EXPECT_FALSE(desk.get<MeshRenderer>()->castShadows);
}

// [SECTION] press feedback

// A toy that presses what its fingers hit: each hit switches the collider off, as a popped bubble.
class Presser : public Behaviour {
public:
    kit::PressFeedback feedback;
    bool interactable = true;
    int presses = 0, idleFrames = 0;
    void onUpdate() override {
        // poll() calls back for each hit while interactable is true, and the returned true reports
        // the press as taken. Switching the collider off inside the callback, not after the poll,
        // is what makes a second finger in the same frame miss the bubble.
        const kit::Presses p = feedback.poll(interactable, [this](const RaycastHit& hit) {
            hit.collider->setEnabled(false);
            ++presses;
            return true;
        });
        idleFrames += p.idle ? 1 : 0;
    }
};

void pressScene(Scene& s) {
    kit::addStage(s, {.camera = {0.f, 0.f, -10.f}});
    for (float x : {-1.5f, 1.5f}) {
        SceneObject& bubble = s.spawn(x < 0.f ? "Left" : "Right");
        // Must agree with the mask 1u << 8 given to the feedback below; on another layer the rays
        // would pass the bubble by.
        bubble.setLayer(8);
        bubble.transform().setPosition({x, 0.f, 0.f});
        // With centres 3 apart and a radius of 0.6, 1.8 units stay free between the bubbles, so a
        // finger aimed at one cannot hit the other.
        bubble.add<SphereCollider>().setRadius(0.6f);
    }
    SceneObject& toy = s.spawn("Toy");
    AudioSource& pop = toy.add<AudioSource>();
    pop.setClip("pop");
    Presser& p = toy.add<Presser>();
    shell::StressMeter& meter = shell::addStressMeter(ui::canvas(s, "ToyCanvas"));
    p.feedback = {.mask = 1u << 8, .multiTouch = true, .sound = pop, .meter = meter};
}

TEST_F(Kit, EachPressTakenIsAnsweredWithAPopItsSoundAndARiseOfTheMeter) {
    SceneCatalogue::plan(40, "40.Press");
    kit::registerToy(40, pressScene);
    start("40");
    Presser& toy = *run_->find("Toy")->get<Presser>();
    shell::StressMeter& meter = *run_->find("StressMeter")->get<shell::StressMeter>();
    // Read from the running meter, not assumed, because the frames stepped by start() may already
    // have changed it.
    const float rest = meter.value();
    // Two fingers on one bubble and one on the other: the first finger's press takes the collider
    // away from the second's ray, so two presses in all.
    const vec2 left = screenOf({-1.5f, 0.f, 0.f}), right = screenOf({1.5f, 0.f, 0.f});
    // All three touches are queued before one frame is stepped, so a single poll sees them
    // together. The second lies 3 pixels beside the first, still over the same bubble.
    input().push(input::TouchEvent{0, TouchPhase::Began, left});
    input().push(input::TouchEvent{1, TouchPhase::Began, left + vec2(3.f, 0.f)});
    input().push(input::TouchEvent{2, TouchPhase::Began, right});
    run_->stepFrames(1);
    EXPECT_EQ(toy.presses, 2);
    EXPECT_EQ(pops(), 2);
    EXPECT_EQ(plays("pop"), 2);
    EXPECT_NEAR(meter.value(), rest + 2.f * meter.popRise(), 1e-5f);

    for (int f = 0; f < 3; ++f)
        input().push(input::TouchEvent{f, TouchPhase::Ended, left});
    // Of these eleven frames the first still carries the releases, which leaves the ten drain
    // steps expected below.
    run_->stepFrames(11);
    EXPECT_EQ(toy.presses, 2) << "a pressed bubble was pressed again";
    EXPECT_GE(toy.idleFrames, 10);
    EXPECT_NEAR(meter.value(), rest + 2.f * meter.popRise() - 10.f * meter.DecreasePoint, 0.004f)
        << "the meter drains by its step each frame left alone";
}

TEST_F(Kit, NoFeedbackWhileNotInteractableAndNoHapticWithVibrationOff) {
    SceneCatalogue::plan(40, "40.Press");
    kit::registerToy(40, pressScene);
    start("40");
    Presser& toy = *run_->find("Toy")->get<Presser>();
    const vec2 left = screenOf({-1.5f, 0.f, 0.f}), right = screenOf({1.5f, 0.f, 0.f});
    toy.interactable = false;
    input().push(input::TouchEvent{0, TouchPhase::Began, left});
    run_->stepFrames(1);
    // The finger is lifted before the toy becomes interactable again, so the next touch is a fresh
    // press and not a held one.
    input().push(input::TouchEvent{0, TouchPhase::Ended, left});
    run_->stepFrames(1);
    EXPECT_EQ(toy.presses, 0);
    EXPECT_EQ(plays("pop"), 0);

    toy.interactable = true;
    // Only the haptic depends on this switch: the press is still taken and its sound still plays.
    shell::UIHandler::isOnVibrate = false;
    input().push(input::TouchEvent{0, TouchPhase::Began, right});
    run_->stepFrames(1);
    EXPECT_EQ(toy.presses, 1);
    EXPECT_EQ(plays("pop"), 1);
    EXPECT_EQ(pops(), 0) << "the vibration switch is off";
}

// [SECTION] the variant chooser

struct Chosen {
    std::vector<int> variants;
};

// Lays out four buttons 140 wide at a spacing of 160, centred on the canvas: x is -240, -80, 80
// and 240. A button's place in the list is its variant number. The callback writes through chosen,
// which therefore has to outlive every press made in the test.
void chooserScene(Scene& s, Chosen* chosen, kit::ChooserDef def) {
    kit::addStage(s, {});
    SceneObject& canvas = ui::canvas(s, "Canvas");
    std::vector<SceneObject*> buttons;
    for (int i = 0; i < 4; ++i)
        buttons.push_back(&ui::button(
            canvas, "Variant" + std::to_string(i),
            {.anchor = {0.5f, 0.f}, .position = {(i - 1.5f) * 160.f, 200.f}, .size = {140.f, 100.f}}, "V"));
    kit::addVariantChooser(s, buttons, def, [chosen](int v) { chosen->variants.push_back(v); });
}

TEST_F(Kit, TheChooserLocksPastTheFreeOnesAndStoredKeysOpenTheirLocks) {
    Chosen chosen;
    SceneCatalogue::plan(40, "40.Choose");
    kit::registerToy(40, [&chosen](Scene& s) {
        // Two free variants of four leave 2 and 3 locked. Their keys are numbered by lock,
        // starting at 1, and not by variant: "kit1unlock" belongs to variant 2 and "kit2unlock" to
        // variant 3.
        chooserScene(s, &chosen, {.freeVariants = 2, .unlockPrefix = "kit", .unlockSuffix = "unlock"});
    });
    start("40", {"kit2unlock=i:1"});
    const kit::VariantChooser& c = *run_->find("VariantChooser")->get<kit::VariantChooser>();
    // The lists covers and locked hold the locked variants alone, so index i stands for variant
    // freeVariants + i.
    ASSERT_EQ(c.covers.size(), 2u);
    EXPECT_EQ(c.unlockKeys, (std::vector<std::string>{"kit1unlock", "kit2unlock"}));
    EXPECT_TRUE(c.covers[0]->activeSelf());
    EXPECT_FALSE(c.locked[0]->interactable);
    EXPECT_FALSE(c.covers[1]->activeSelf()) << "the stored key did not open its lock";
    EXPECT_TRUE(c.locked[1]->interactable);

    click(*run_, "Canvas/Variant1");
    click(*run_, "Canvas/Variant2"); // the locked one: its cover takes the press
    click(*run_, "Canvas/Variant3"); // opened by its key
    EXPECT_EQ(chosen.variants, (std::vector<int>{1, 3}));
}

TEST_F(Kit, KeysSpelledOutOpenTheirLockAndAWrongVariantIsIgnored) {
    Chosen chosen;
    SceneCatalogue::plan(40, "40.Choose");
    kit::registerToy(40, [&chosen](Scene& s) {
        // The one lock left is on variant 3. A key spelled out is used as it stands, with no
        // prefix, number or suffix.
        chooserScene(s, &chosen, {.freeVariants = 3, .unlockKeys = {"fanUnlock"}});
    });
    start("40", {"fanUnlock=i:1"});
    kit::VariantChooser& c = *run_->find("VariantChooser")->get<kit::VariantChooser>();
    ASSERT_EQ(c.locked.size(), 1u);
    EXPECT_TRUE(c.locked[0]->interactable);
    // Called directly because no button carries these numbers: 7 is past the last variant, 3, and
    // -1 is below the first. Neither may reach the callback.
    c.choose(7);
    c.choose(-1);
    EXPECT_TRUE(chosen.variants.empty());
    click(*run_, "Canvas/Variant3");
    EXPECT_EQ(chosen.variants, std::vector<int>{3});
}

} // namespace
