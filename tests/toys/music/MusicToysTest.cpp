// The piano, xylophone and drum set played as a player does: taps, held fingers, chords, slides.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/InstrumentSynth.h"
#include "engine/core/Scene.h"
#include "engine/interact/SelectableDial.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "shell/LoadSceneSplash.h"
#include "shell/UIHandler.h"
#include "tests/toys/ToyRig.h"
#include "toys/music/KeyBoard.h"
#include "toys/music/MusicScenes.h"
#include "toys/music/PlayDrumMusic.h"
#include "toys/music/PlayPianoBarSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace zen;
using toys::music::PlayPianoBarSound;

namespace {

// Each test loads one music scene, plays it with simulated fingers, steps frames and reads the
// outcome from the audio play log, the haptic count, the scene's objects or a label's text. The
// scene has to be started first, because the screen points to press are worked out from objects in
// the running scene. Key, bar and hole numbers tie the parts together: the same number names the
// object pressed and the clip expected in the log. Since the log gathers plays across a test, a
// test either clears it between stages or counts the earlier plays in.
class MusicToys : public toys::test::ToyRig {
protected:
    void registerScenes() override { toys::music::registerMusicScenes(); }

    // Twenty-five consecutive semitones, two octaves with both end notes. Each number must match a
    // scene object, such as Key60, and a clip, such as grand:60.
    static constexpr int kPianoKeys[] = {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
                                         73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84};
    // The remainder by 12 is the place in the octave, with 0 for C: 61 leaves 1 and is black, 64
    // leaves 4 and is white.
    static bool isBlack(int midi) {
        const int s = midi % 12;
        return s == 1 || s == 3 || s == 6 || s == 8 || s == 10;
    }
    // Where a finger meets a key: a white key towards the player, where no black key covers it.
    vec2 pianoKey(int midi, float along = 0.3f) {
        SceneObject& key = at(run(), "Piano1/Keys/Key" + std::to_string(midi));
        const float length = key.get<PlayPianoBarSound>()->length;
        // The value of along runs from 0 at the player's end to 1 at the back, with 0.5 on the
        // key's own position. At 0.15 the point lies 0.35 of a length towards the player, and the
        // 0.25 lifts it above the key's origin.
        const vec3 top = key.transform().position() + vec3(0.f, 0.25f, (along - 0.5f) * length);
        return screenOf(top);
    }
    // Adds one for each root object whose name matches exactly. Children are not searched, so this
    // finds hit effects only as roots of the active scene.
    [[nodiscard]] int roots(const std::string& name) {
        int n = 0;
        const Scene& s = run().engine().activeScene();
        for (size_t i = 0; i < s.rootCount(); ++i)
            n += s.root(i).name() == name;
        return n;
    }
    [[nodiscard]] static int pops() { return haptics(HapticKind::Pop); }
};

} // namespace

TEST_F(MusicToys, EveryPianoKeyPlaysItsOwnNoteInTheFrameOfThePress) {
    start("40.Piano");
    for (int midi : kPianoKeys) {
        SCOPED_TRACE(midi);
        // A white key is pressed near the player's end, since a black key would catch the finger
        // farther back; a black key can be pressed at its middle.
        const vec2 p = pianoKey(midi, isBlack(midi) ? 0.5f : 0.15f);
        // Only one frame passes before the log is read, so a note that started a frame late would
        // fail here.
        hold(p, 1);
        EXPECT_EQ(plays("grand:" + std::to_string(midi), "Key" + std::to_string(midi)), 1);
        lift(25); // past the key's rest
    }
    // Checks the whole log once more from the other side. The text after the last "Key" in the
    // source is the note number, so a source ending in Key61 may only have played grand:61.
    for (const PlayRecord& p : AudioSystem::current()->plays())
        EXPECT_EQ(p.clip, "grand:" + p.source.substr(p.source.rfind("Key") + 3))
            << "no key sounds another's note";
}

TEST_F(MusicToys, AHeldPianoKeyRepeatsAtItsRestWithSoundOnOrOff) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        start("40.Piano");
        shell::UIHandler::isOnSound = sound;
        shell::UIHandler::isOnVibrate = true;
        // Pops and plays are cleared after the scene has loaded, so the counts below belong to
        // this hold alone.
        zen::Haptics::current().clearCalls();
        AudioSystem::current()->clearPlays();
        hold(pianoKey(64, 0.2f), frames(1.0)); // strikes at 0, 0.35 and 0.7 s
        // The fourth strike would come at 1.05 s, just after the hold ends. Pops are expected in
        // both passes, because the sound switch must not silence the vibration.
        EXPECT_EQ(pops(), 3) << "one pop a strike, never one a frame";
        EXPECT_EQ(plays("grand:64"), sound ? 3 : 0);
        lift(1);
    }
    // The switch is static and the last pass leaves it off, so it is turned on again for whatever
    // runs next in this process.
    shell::UIHandler::isOnSound = true;
}

TEST_F(MusicToys, EightFingersPlayAnEightVoiceChordAndTheMousePlaysOne) {
    start("40.Piano");
    // All eight are white keys, so one press position near the front suits the whole chord.
    const int chord[] = {60, 62, 64, 65, 67, 69, 71, 72};
    // The touches are all sent before the single step, so the eight fingers land in the same
    // frame.
    for (int f = 0; f < 8; ++f)
        touch(f, TouchPhase::Began, pianoKey(chord[f], 0.15f));
    step();
    for (int midi : chord)
        EXPECT_EQ(plays("grand:" + std::to_string(midi)), 1) << midi;
    EXPECT_GE(AudioSystem::current()->activeVoices(), 8);
    for (int f = 0; f < 8; ++f)
        touch(f, TouchPhase::Ended, pianoKey(chord[f], 0.15f));
    step(30);

    // With the chord's plays gone, the size of the whole log shows that one tap makes one note and
    // nothing else.
    AudioSystem::current()->clearPlays();
    tap(pianoKey(67, 0.15f));
    EXPECT_EQ(AudioSystem::current()->plays().size(), 1u);
}

TEST_F(MusicToys, AKeyStruckAtItsFrontEdgeSoundsHarderThanAtItsBack) {
    start("40.Piano");
    hold(pianoKey(65, 0.05f), 1);
    lift(25);
    // The velocity is copied out before the second press, which replaces the value held by the
    // same key.
    const float front = the<PlayPianoBarSound>("Piano1/Keys/Key65").lastVelocity();
    hold(pianoKey(65, 0.6f), 1);
    lift(25);
    const float back = the<PlayPianoBarSound>("Piano1/Keys/Key65").lastVelocity();
    EXPECT_GT(front, back + 0.2f);
}

TEST_F(MusicToys, XylophoneBarsSoundWhenTappedAndWhenSlidAcross) {
    start("43.Xylophone");
    const int scale[] = {72, 74, 76, 77, 79, 81, 83, 84};
    for (int midi : scale) {
        hold(onScreen(("BigXylophone/Bar" + std::to_string(midi)).c_str()), 1);
        EXPECT_EQ(plays("xylo:" + std::to_string(midi)), 1) << midi;
        lift(25);
    }
    // The taps above left one play for each bar; without clearing, the slide would bring every
    // count to two.
    AudioSystem::current()->clearPlays();
    std::vector<vec2> across;
    const vec2 a = onScreen("BigXylophone/Bar72"), b = onScreen("BigXylophone/Bar84");
    // Seventeen points, both ends included, cover the seven gaps between eight bars. That is more
    // than two steps a gap on average, so a bar can get several points and must still sound once.
    for (int i = 0; i <= 16; ++i)
        across.push_back(a + (b - a) * (static_cast<float>(i) / 16.f));
    drag(run(), across);
    for (int midi : scale)
        EXPECT_EQ(plays("xylo:" + std::to_string(midi)), 1) << "slid over " << midi;
    EXPECT_GT(roots("BarBurst"), 0);
}

TEST_F(MusicToys, EachDrumAnswersANewPressOnlyAndItsBurstsClearAway) {
    start("44.DrumSet");
    const struct {
        const char* object;
        const char* clip;
    } drums[] = {{"Kick", "drum:kick"},      {"Snare", "drum:snare"},        {"TomHigh", "drum:tom_high"},
                 {"TomMid", "drum:tom_mid"}, {"FloorTom", "drum:tom_floor"}, {"HiHat", "drum:hihat"},
                 {"Crash", "drum:crash"},    {"Ride", "drum:ride"}};
    for (const auto& d : drums) {
        // The hi-hat is recognised by "hat" in its clip, the crash and ride by their first letter.
        // No drum in the table matches any of these, but a new entry starting with C or R would
        // count as a cymbal.
        const bool cymbal =
            std::string(d.clip).find("hat") != std::string::npos || d.object[0] == 'C' || d.object[0] == 'R';
        // Bursts from the drums struck before may still be alive, so the new one is measured
        // against the count just before the press.
        const int before = roots(cymbal ? "CymbalBurst" : "DrumBurst");
        hold(onScreen(d.object), 1);
        EXPECT_EQ(plays(d.clip, d.object), 1) << d.object;
        EXPECT_EQ(roots(cymbal ? "CymbalBurst" : "DrumBurst"), before + 1) << d.object;
        step(40); // held: no repeat
        EXPECT_EQ(plays(d.clip, d.object), 1) << d.object << " held";
        lift(1);
    }
    // No drum is struck during this wait, so even the youngest burst reaches the end of its
    // lifetime.
    step(frames(toys::music::kBurstLifetime));
    EXPECT_EQ(roots("DrumBurst") + roots("CymbalBurst"), 0) << "hit effects have a lifetime";

    shell::LoadSceneSplash::LowEndDevices = true;
    tap(onScreen("Snare"));
    // The log was not cleared: one play is from the loop above, the second from this tap.
    EXPECT_EQ(plays("drum:snare"), 2);
    EXPECT_EQ(roots("DrumBurst"), 0) << "low-end devices skip the effects";
}

TEST_F(MusicToys, AWindNoteSustainsWhileHeldAndIsReleasedByItsOwnFinger) {
    start("64.WoodWinds");
    const vec2 low = onScreen("Recorder/Hole72"), high = onScreen("Recorder/Hole84");
    touch(0, TouchPhase::Began, low);
    step();
    EXPECT_EQ(plays("recorder:72", "Hole72"), 1) << "in the frame of the press";
    // Each hole has its own audio source, which lets the two notes be followed separately while
    // both sound.
    AudioSource& lowNote = *at(run(), "Recorder/Hole72").get<AudioSource>();
    AudioSource& highNote = *at(run(), "Recorder/Hole84").get<AudioSource>();
    touch(1, TouchPhase::Began, high);
    step();
    // Both fingers are reported again in every frame, so neither note can end for want of a touch.
    for (int f = 0; f < frames(3.0); ++f) {
        touch(0, TouchPhase::Stationary, low);
        touch(1, TouchPhase::Stationary, high);
        step();
    }
    EXPECT_TRUE(lowNote.isPlaying() && lowNote.loop()) << "held for 3 s";
    EXPECT_TRUE(highNote.isPlaying());
    EXPECT_EQ(plays("recorder:72"), 1) << "sustained, not restarted";

    touch(0, TouchPhase::Ended, low);
    touch(1, TouchPhase::Stationary, high);
    step();
    // Only finger 1 is reported from here on, long enough for the first note's release to run out.
    for (int f = 0; f < frames(zen::instrument::kWindRelease + 0.05); ++f) {
        touch(1, TouchPhase::Stationary, high);
        step();
    }
    EXPECT_FALSE(lowNote.isPlaying()) << "silent within its release and 50 ms of letting go";
    EXPECT_TRUE(highNote.isPlaying()) << "the other finger still holds its note";

    // Sliding that finger off onto the release area lets its note go too.
    touch(1, TouchPhase::Moved, screenOf(at(run(), "ReleaseRight").transform().position()));
    step(frames(0.2));
    EXPECT_FALSE(highNote.isPlaying());
}

TEST_F(MusicToys, NextAndBackStepThroughTheWindInstruments) {
    start("64.WoodWinds");
    EXPECT_TRUE(at(run(), "Recorder").activeSelf());
    EXPECT_FALSE(at(run(), "Clarinet").activeSelf());
    play(run(), "0 click Next\n", 3);
    EXPECT_FALSE(at(run(), "Recorder").activeSelf());
    // The tap below needs a hole on the visible instrument, so the test stops here if the clarinet
    // did not appear.
    ASSERT_TRUE(at(run(), "Clarinet").activeSelf());
    tap(onScreen("Clarinet/Hole79"));
    EXPECT_EQ(plays("clarinet:79"), 1);
    play(run(), "0 click Back\n", 3);
    EXPECT_TRUE(at(run(), "Recorder").activeSelf());
}

TEST_F(MusicToys, TheKeyboardTypesWhatThePlayerTaps) {
    start("68.TypingKeyboard");
    shell::UIHandler::isOnVibrate = true;
    // This is a reference, so each later check reads the label's current text. The trailing bar is
    // the cursor and not a typed character.
    const Label& screen = the<Label>("Canvas/Screen/Text");
    EXPECT_EQ(screen.text, "|");
    // The key is down for a single frame and then left alone for a quarter of a second, so one
    // call types one character.
    auto press = [&](const std::string& key) {
        hold(onScreen(("KeyBoard/" + key).c_str()), 1);
        lift(frames(0.25));
    };
    for (const char* key : {"h", "i", "SpaceBar", "o", "Enter", "k"})
        press(key);
    EXPECT_EQ(screen.text, "hi o\nk|");
    press("Backspace");
    press("Backspace");
    press("Fn"); // a blank key only clicks
    EXPECT_EQ(screen.text, "hi o|");
    // Four characters are left, "hi o", so the last two of these six presses find nothing to
    // delete.
    for (int i = 0; i < 6; ++i)
        press("Backspace");
    EXPECT_EQ(screen.text, "|") << "backspace on empty text leaves it empty";
    // Six typed keys, two backspaces with the blank key, and six more backspaces make 15 presses.
    EXPECT_EQ(pops(), 15) << "every key gives its feedback, the blank and the spare backspaces too";
    EXPECT_EQ(plays("soft_pop", "KeyBoardToy"), 15) << "the second key clip";

    // A finger held on a key repeats it after each wait, not every frame.
    hold(onScreen("KeyBoard/m"), frames(1.0));
    lift(1);
    // The text was empty before this hold, so everything except the cursor is a repeat of the held
    // key.
    const size_t typed = screen.text.size() - 1;
    EXPECT_GE(typed, 4u);
    EXPECT_LE(typed, 6u);
}

TEST_F(MusicToys, TheKeyboardTextIsCappedAndScrollsWithinItsBox) {
    start("68.TypingKeyboard", {}, 0.1);
    const auto& toy = the<toys::music::KeyBoard>("KeyBoardToy");
    const Label& screen = the<Label>("Canvas/Screen/Text");
    const vec2 box = screen.object().get<RectTransform>()->sizeDelta;
    // Despite its name this returns a height: the number of wrapped lines times the line advance,
    // which can be compared with the box's height. Each byte is taken as one code point, which
    // holds for the plain ASCII typed here.
    auto linesShown = [&] {
        std::vector<uint32_t> cps(screen.text.begin(), screen.text.end());
        const TextLayout layout =
            layoutText(Font::get(screen.face), cps, screen.fontSize, box.x, screen.lineSpacing);
        return static_cast<float>(layout.lines.size()) * layout.lineAdvance;
    };
    hold(onScreen("KeyBoard/Enter"), 75); // a new line every third frame: twenty-five
    lift(2);
    EXPECT_GT(std::count(toy.sentenceBuilder.begin(), toy.sentenceBuilder.end(), '\n'), 20);
    EXPECT_LE(linesShown(), box.y) << "the cursor line stays inside the screen";
    EXPECT_EQ(screen.text.back(), '|');

    hold(onScreen("KeyBoard/w"), 2000);
    lift(2);
    EXPECT_EQ(toy.sentenceBuilder.size(), toys::music::KeyBoard::kMaxLength) << "the text is capped";
    EXPECT_EQ(toy.sentenceBuilder.back(), 'w');
    EXPECT_LE(linesShown(), box.y);
    // The shown text includes the cursor and is still shorter than what was typed, so earlier
    // lines must have been left out.
    EXPECT_LT(screen.text.size(), toy.sentenceBuilder.size()) << "the screen shows the latest lines";
}

namespace {
// A finger that takes digit n's hole round the dial, clockwise, by `degrees` past its rest.
std::vector<vec2> pullRound(vec2 centre, vec2 hole, float degrees) {
    // Passing x before y to atan2 measures the angle from straight up and growing clockwise: a
    // hole at (0, r) gives 0 degrees, one at (r, 0) gives 90. The sine and cosine below turn it
    // back the same way round.
    const vec2 d = hole - centre;
    const float radius = glm::length(d), from = std::atan2(d.x, d.y) * kRad2Deg;
    std::vector<vec2> path;
    // The path ends on the last multiple of 8 within the pull, so 100 degrees stops at 96. The
    // pull must not be negative, or the path would be empty when its last point is repeated.
    for (float a = 0.f; a <= degrees; a += 8.f)
        path.push_back(centre +
                       radius * vec2(std::sin((from + a) * kDeg2Rad), std::cos((from + a) * kDeg2Rad)));
    for (int i = 0; i < 3; ++i) // the finger rests against the stop
        path.push_back(path.back());
    return path;
}
} // namespace

TEST_F(MusicToys, TheTelephoneDialsTheDigitsPulledToTheStop) {
    start("67.Telephone");
    const vec2 centre = onScreen("Dial");
    auto dial = [&](int digit, float extra) {
        // Zero sits in the tenth place on the dial, so its pull is that of 10.
        const int n = digit == 0 ? 10 : digit;
        const vec2 hole = onScreen(("Dial/Hole" + std::to_string(digit)).c_str());
        drag(run(), pullRound(centre, hole, toys::music::telephonePull(n) + extra));
        step(frames(2.5)); // it runs back
    };
    // The extra 20 degrees more than cover what the 8 degree steps may leave off the end.
    for (int digit : {5, 0, 1, 7})
        dial(digit, 20.f); // dragged past the stop: the stop holds the dial
    EXPECT_EQ(the<Label>("Canvas/NumberCard/Number").text, "5017");
    EXPECT_NEAR(the<zen::SelectableDial>("Dial").angle(), 0.f, 0.5f) << "the dial ran back";

    dial(3, -60.f); // let go well short of the stop
    EXPECT_EQ(the<Label>("Canvas/NumberCard/Number").text, "5017") << "a short pull dials nothing";
}

TEST_F(MusicToys, AKeyboardWithASingleKeyClipPlaysThatOne) {
    start("68.TypingKeyboard");
    auto& toy = the<toys::music::KeyBoard>("KeyBoardToy");
    // The test before this one hears the second clip of the list; with a single entry the toy has
    // to fall back on the first.
    toy.audio = {findClip("click")}; // scene data with one clip only
    hold(onScreen("KeyBoard/a"), 1);
    lift(frames(0.25));
    EXPECT_EQ(plays("click", "KeyBoardToy"), 1);
    EXPECT_EQ(toy.sentenceBuilder, "a");
    toy.audio.clear();
    hold(onScreen("KeyBoard/b"), 1);
    lift(frames(0.25));
    EXPECT_EQ(toy.sentenceBuilder, "ab") << "no clip at all still types";
}
