// The music toys' item buttons played as a player does: locked items, the second piano's damper,
// the telephone's colours and ring, the xylophone's models and finishes, the wind instruments.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "shell/RewardVideo.h"
#include "shell/UIHandler.h"
#include "tests/toys/ToyRig.h"
#include "toys/music/MusicScenes.h"
#include "toys/music/PlayPianoBarSound.h"

#include <gtest/gtest.h>

#include <string>

using namespace zen;
using toys::music::PlayPianoBarSound;

namespace {

// Plays the music scenes through item buttons pressed by name, then reads back which object is
// active, what colour its material has and whether its audio source is playing. A test first calls
// start(), optionally with stored values written as "key=i:1", and the helpers then look objects
// up by name or path in the running scene. Calling start() again opens the scene afresh with
// another set of stored values, which is how locked and unlocked states are compared. The kLocks
// table feeds the lock test; the remaining tests each walk through one toy.
class MusicItems : public toys::test::ToyRig {
protected:
    void registerScenes() override { toys::music::registerMusicScenes(); }

    void click(const std::string& target) { play(run(), "0 click " + target + "\n", 3); }
    // What the player sees of an item button: pressable, with no ad cover over it.
    bool open(const std::string& button) { return pressable(button) && !covered(button); }
    // A name that is not found gives false without failing the test. Only covered() records a
    // missing button as a failure, and open() reaches it only once this has returned true.
    bool pressable(const std::string& button) {
        SceneObject* b = run().engine().activeScene().findDeep(button);
        return b && b->get<Button>()->interactable;
    }
    bool covered(const std::string& button) {
        SceneObject* b = run().engine().activeScene().findDeep(button);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null case returns separately before the children are read.
        EXPECT_NE(b, nullptr) << button;
        if (!b)
            return false;
        // The name test is a prefix match, so AdLock1 counts as a cover. Only direct children are
        // looked at, and a cover hidden by itself or by a parent does not count.
        for (size_t i = 0; i < b->childCount(); ++i)
            if (b->child(i).name().rfind("AdLock", 0) == 0 && b->child(i).activeInHierarchy())
                return true;
        return false;
    }
    vec4 colourOf(const std::string& path) { return at(run(), path).get<MeshRenderer>()->material->color; }
    bool sounding(const std::string& path) {
        const Ref<AudioSource> s = *at(run(), path).get<AudioSource>();
        return s && s->isPlaying();
    }
    // The touch point moves along the key in proportion to its length: a key of length 2 is
    // touched 0.6 from its position towards negative z, one of length 1 at 0.3. The fixed 0.25
    // raises the point above that position.
    vec2 pianoKey(const std::string& path) {
        SceneObject& key = at(run(), path);
        const float length = key.get<PlayPianoBarSound>()->length;
        return screenOf(key.transform().position() + vec3(0.f, 0.25f, -0.3f * length));
    }
};

// The strings are written out in full because neither spelling nor numbering follows one pattern:
// woodwinds1Unlock has a capital U and belongs to WindButton2, while xylo1unlock belongs to
// ModelButton1.
struct Lock {
    const char* scene;
    const char* key;
    const char* button; // the item button under the lock
};
const Lock kLocks[] = {
    {"40.Piano", "piano1unlock", "PianoButton1"},
    {"43.Xylophone", "xylo1unlock", "ModelButton1"},
    {"43.Xylophone", "xylo2unlock", "ModelButton2"},
    {"64.WoodWinds", "woodwinds1Unlock", "WindButton2"},
    {"64.WoodWinds", "woodwinds2Unlock", "WindButton3"},
    {"67.Telephone", "Telephone1unlock", "PhoneColour1"},
    {"67.Telephone", "Telephone2unlock", "PhoneColour2"},
    {"67.Telephone", "Telephone3unlock", "PhoneColour3"},
    {"67.Telephone", "Telephone4unlock", "PhoneColour4"},
};

TEST_F(MusicItems, EachLockedItemOpensByItsOwnStoredKeyOnly) {
    for (const Lock& lock : kLocks) {
        SCOPED_TRACE(lock.key);
        start(lock.scene);
        EXPECT_TRUE(covered(lock.button)) << "locked with no key";
        EXPECT_FALSE(pressable(lock.button)) << "a locked button is shut under its cover too";
        click(lock.button);
        // Two is non-zero but not 1, so a lock that merely checked for a non-zero value would open
        // here and fail the test.
        start(lock.scene, {std::string(lock.key) + "=i:2"});
        EXPECT_FALSE(open(lock.button)) << "only the int 1 opens it";
        start(lock.scene, {std::string(lock.key) + "=i:1"});
        EXPECT_TRUE(open(lock.button));
        // Only rows of the same scene are compared, so xylo1unlock checks ModelButton2 and the
        // piano's single row checks nothing. The keys are compared as pointers, which works while
        // each key has one row: a row then matches only itself.
        for (const Lock& other : kLocks)
            if (std::string(other.scene) == lock.scene && other.key != lock.key)
                EXPECT_FALSE(open(other.button)) << other.key << " stays locked";
    }
}

// The closed video comes first, so the second press on AdLock1 also shows that a refused reward
// leaves the cover usable for another try.
TEST_F(MusicItems, AWatchedVideoOpensTheSecondPianoAndAClosedOneDoesNot) {
    start("40.Piano");
    toys::test::ScriptedRewards ads;
    ads.attach();
    click("PianoButton1"); // the locked button does nothing
    EXPECT_TRUE(at(run(), "Piano1").activeSelf());
    click("AdLock1");
    ads.answer(false);
    step(frames(0.3));
    EXPECT_FALSE(open("PianoButton1"));
    click("AdLock1");
    ads.answer(true);
    step(frames(0.3));
    ASSERT_TRUE(open("PianoButton1"));
    click("PianoButton1");
    EXPECT_TRUE(at(run(), "Piano2").activeSelf());
    EXPECT_FALSE(at(run(), "Piano1").activeSelf());
    EXPECT_FALSE(open("PianoButton1")) << "the piano in use sits pressed in";
    EXPECT_TRUE(open("PianoButton0"));
}

TEST_F(MusicItems, TheSecondPianosUpperKeyStopsWhatRingsAndSoundsItself) {
    start("40.Piano", {"piano1unlock=i:1"});
    click("PianoButton1");
    hold(pianoKey("Piano2/Keys/Key60"), 1);
    lift(2);
    hold(pianoKey("Piano2/Keys/Key64"), 1);
    lift(2);
    // Both notes must still ring after the finger has lifted; otherwise the silence expected after
    // the upper key would prove nothing.
    ASSERT_TRUE(sounding("Piano2/Keys/Key60"));
    ASSERT_TRUE(sounding("Piano2/Keys/Key64"));
    hold(pianoKey("Piano2/Keys/upper"), 1);
    lift(2);
    EXPECT_FALSE(sounding("Piano2/Keys/Key60"));
    EXPECT_FALSE(sounding("Piano2/Keys/Key64"));
    EXPECT_TRUE(sounding("Piano2/Keys/upper")) << "the damper key plays its own note";

    // The first piano's top key is an ordinary key: the notes ring on.
    click("PianoButton0");
    hold(pianoKey("Piano1/Keys/Key60"), 1);
    lift(2);
    hold(pianoKey("Piano1/Keys/Key84"), 1);
    lift(2);
    EXPECT_TRUE(sounding("Piano1/Keys/Key60"));
}

TEST_F(MusicItems, TheTelephoneRingsUntilTheDialIsColouredAndItsColoursChange) {
    start("67.Telephone", {"Telephone2unlock=i:1"});
    EXPECT_TRUE(sounding("Phone")) << "the phone rings as the scene opens";
    // Both colours are read before any press, as baselines for the comparisons below.
    const vec4 phone = colourOf("Phone"), wheel = colourOf("Dial/Wheel");

    click("PhoneColour3"); // still locked
    EXPECT_EQ(colourOf("Phone"), phone);
    click("PhoneColour2");
    EXPECT_NE(colourOf("Phone"), phone);
    EXPECT_EQ(colourOf("Handset/Grip"), colourOf("Phone")) << "the handset is dressed alike";
    EXPECT_TRUE(sounding("Phone")) << "the phone's own colour leaves it ringing";

    click("DialColour1");
    EXPECT_NE(colourOf("Dial/Wheel"), wheel);
    EXPECT_FALSE(sounding("Phone")) << "choosing the dial's colour answers the call";
    // The wait catches a ring that falls silent on the press but starts again later.
    step(frames(4.0));
    EXPECT_FALSE(sounding("Phone"));

    // The flag has to be off before start(), because the phone rings as the scene opens.
    shell::UIHandler::isOnSound = false;
    start("67.Telephone");
    EXPECT_FALSE(sounding("Phone")) << "no ring with sound off";
}

TEST_F(MusicItems, XylophoneModelsAndFinishesComeFromTheirButtons) {
    start("43.Xylophone", {"xylo2unlock=i:1"});
    const char* models[] = {"BigXylophone", "Marimba", "Glockenspiel"};
    click("ModelButton1"); // locked: nothing changes
    EXPECT_TRUE(at(run(), "BigXylophone").activeSelf());
    click("ModelButton2");
    for (const char* m : models)
        EXPECT_EQ(at(run(), m).activeSelf(), std::string(m) == "Glockenspiel") << m;
    // Earlier plays are dropped so that the count of exactly 1 belongs to this tap alone.
    AudioSystem::current()->clearPlays();
    tap(onScreen("Glockenspiel/Bar79"));
    EXPECT_EQ(plays("xylo:79", "Glockenspiel"), 1) << "the shown model plays";
    click("ModelButton0");
    EXPECT_TRUE(at(run(), "BigXylophone").activeSelf());

    struct Case {
        const char* button;
        const char* wearer;
    } cases[] = {{"BarMaterial1", "BigXylophone/Bar72"},
                 {"StickMaterial2", "BigXylophone/MalletLeft/Head"},
                 {"BaseMaterial1", "BigXylophone/RailFront"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Colours are read anew for every case, since finishes chosen in earlier cases stay on.
        // Bar84 is the control: the stick and base buttons must leave it alone, while the bar
        // button is exempt because it recolours all bars.
        const vec4 before = colourOf(c.wearer);
        const vec4 otherBar = colourOf("BigXylophone/Bar84");
        click(c.button);
        EXPECT_NE(colourOf(c.wearer), before);
        if (std::string(c.button) != "BarMaterial1")
            EXPECT_EQ(colourOf("BigXylophone/Bar84"), otherBar) << "one slot at a time";
    }
    EXPECT_EQ(colourOf("BigXylophone/Bar72"), colourOf("BigXylophone/Bar84")) << "every bar wears it";
}

TEST_F(MusicItems, WindItemButtonsChooseAndNextPassesOverLockedInstruments) {
    start("64.WoodWinds");
    click("Next");
    ASSERT_TRUE(at(run(), "Clarinet").activeSelf());
    // Staying on the clarinet also shows that Next does not wrap round to the instrument the scene
    // opened with.
    click("Next"); // the flute and the golden flute are locked
    EXPECT_TRUE(at(run(), "Clarinet").activeSelf());
    EXPECT_FALSE(at(run(), "Flute").activeSelf());
    EXPECT_FALSE(open("WindButton1")) << "the clarinet's button sits pressed in";

    // Only the last instrument is unlocked, which leaves the locked flute as a gap between it and
    // the clarinet for Back to pass over.
    start("64.WoodWinds", {"woodwinds2Unlock=i:1"});
    click("WindButton3");
    EXPECT_TRUE(at(run(), "GoldFlute").activeSelf());
    EXPECT_FALSE(at(run(), "Recorder").activeSelf());
    tap(onScreen("GoldFlute/Hole79"));
    EXPECT_GE(plays("flute:79", "GoldFlute"), 1);
    click("Back"); // over the locked flute to the clarinet
    EXPECT_TRUE(at(run(), "Clarinet").activeSelf());
    EXPECT_FALSE(at(run(), "Flute").activeSelf());
}

} // namespace
