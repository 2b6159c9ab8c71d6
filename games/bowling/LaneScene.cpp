// The bowling lane: approach, oiled lane, gutters, pin deck, pit and pin setter, the bowlers and
// rack from their templates, the board, title card, pause and results panels. The mode the menu
// chose (the practice lane or an alley) sets the controller and the alley's colours.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/bowling/AudioHelper.h"
#include "games/bowling/AudioVolume.h"
#include "games/bowling/BowlingLook.h"
#include "games/bowling/BowlingPitTrigger.h"
#include "games/bowling/BowlingScenes.h"
#include "games/bowling/BowlingSounds.h"
#include "games/bowling/CameraFOY.h"
#include "games/bowling/Constraint.h"
#include "games/bowling/DummyScene.h"
#include "games/bowling/FollowCamera.h"
#include "games/bowling/GameScript.h"
#include "games/bowling/LaneModes.h"
#include "games/bowling/MyQualitySettings.h"
#include "games/bowling/NetworkSpawnPlayer.h"
#include "games/bowling/PausePanel.h"
#include "games/bowling/PinSetter.h"
#include "games/bowling/ResultsState.h"
#include "games/bowling/Scoreboard.h"
#include "games/bowling/ScoreboardDisplay.h"
#include "games/bowling/ScreenFade.h"
#include "games/bowling/TitleCard.h"
#include "games/bowling/TouchButton2.h"
#include "shell/kit/Spawn.h"

#include <string>

namespace games::bowling {

namespace {

using namespace zen;
namespace palette = ui::palette;

// A box of scenery; with `solid` it also stops the ball and the pins.
SceneObject& block(Scene& scene, const std::string& name, vec3 centre, vec3 size,
                   std::shared_ptr<Material> mat, bool solid = true) {
    SceneObject& o =
        kit::spawnMesh(scene, name, primitives::cube(size), std::move(mat), {.position = centre});
    // Mesh and collider take the same size, so what is seen is what is hit. Scenery passed with
    // solid false gets no collider from here.
    if (solid)
        o.add<BoxCollider>().setSize(size);
    return o;
}

SceneObject& zone(Scene& scene, const std::string& name, vec3 centre, vec3 size, const std::string& id) {
    SceneObject& o = scene.spawn(name);
    o.transform().setPosition(centre);
    BoxCollider& c = o.add<BoxCollider>();
    c.setSize(size);
    // A trigger reports contact without stopping anything, so the ball rolls or drops through the
    // zone. The id matters: GameScript starts a throw's scoring only for one that contains "Pit".
    c.setIsTrigger(true);
    o.add<BowlingPitTrigger>().triggerID = id;
    return o;
}

// Scales the colour and leaves alpha alone. Factors above 1 brighten and nothing is clamped here,
// so a full channel at 1.25 leaves as 1.25.
vec4 shade(vec4 c, float f) {
    return vec4(vec3(c) * f, c.a);
}

void buildAlley(Scene& scene, const LaneMode& mode) {
    // z runs down the lane with the foul line at 0, and the lane strip starts behind it at -4.3 so
    // the bowler's run-up has a middle section. Boxes are placed by their centre, hence laneMid.
    const float laneStart = -4.3f, laneLength = look::kDeckEndZ - laneStart;
    const float laneMid = (laneStart + look::kDeckEndZ) * 0.5f;
    auto laneWood = look::wood(mode.wood);
    // A centre at -0.05 with a thickness of 0.1 puts the playing surface exactly at y 0, the
    // height the other parts are measured from.
    block(scene, "Lane", {0.f, -0.05f, laneMid}, {2.f * look::kLaneHalfWidth, 0.1f, laneLength}, laneWood);
    // The approach is wider than the lane and has no gutters.
    auto approachWood = look::wood(shade(mode.wood, 1.06f));
    // Each side piece spans x 0.53 to 1.47 and z -4.31 to -0.01, so it stops just short of the
    // foul line, where the gutters begin.
    for (float side : {-1.f, 1.f})
        block(scene, side < 0 ? "ApproachL" : "ApproachR", {side * 1.0f, -0.05f, laneStart * 0.5f - 0.01f},
              {0.94f, 0.1f, -laneStart}, approachWood);
    auto gutterMat = look::matte(shade(mode.walls, 0.55f));
    // Each gutter spans 0.53 to 0.80 from the centre line with its top at -0.06, below the lane
    // surface. The capping runs from 0.80 to 0.92 and so closes the outer edge without a gap;
    // moving or widening one means adjusting the other.
    for (float side : {-1.f, 1.f}) {
        SceneObject& g =
            block(scene, side < 0 ? "GutterL" : "GutterR", {side * 0.665f, -0.085f, look::kDeckEndZ * 0.5f},
                  {0.27f, 0.05f, look::kDeckEndZ}, gutterMat);
        // Only this lane's gutters carry the tag; the neighbouring ones below are scenery and go
        // without it.
        g.setTag("Gutter");
        // Adding 1 to the centre and 2 to the length keeps the near end at laneStart and carries
        // the far end 2 units past the deck, alongside the pit.
        block(scene, side < 0 ? "CappingL" : "CappingR", {side * 0.86f, 0.f, laneMid + 1.f},
              {0.12f, 0.12f, laneLength + 2.f}, look::glossy(mode.walls));
        // The kickbacks cover z 15.9 to 20.7, beside the deck and pit, and rise to 0.42. They are
        // solid, so pins and ball stay between them.
        block(scene, side < 0 ? "KickbackL" : "KickbackR", {side * 0.87f, 0.12f, 18.3f}, {0.1f, 0.6f, 4.8f},
              look::matte(shade(mode.walls, 0.8f)));
    }
    // Foul line, dots and the seven target arrows.
    block(scene, "FoulLine", {0.f, 0.001f, 0.f}, {2.f * look::kLaneHalfWidth, 0.002f, 0.025f},
          Material::unlit(ui::hex(0x3A2A1E)), false);
    auto markMat = look::matte(shade(mode.wood, 0.55f));
    auto dot = primitives::cylinder(0.012f, 0.002f, 10);
    auto arrow = look::arrowMesh(0.16f, 0.06f);
    for (int i = -3; i <= 3; ++i) {
        // i runs from -3 to 3, giving seven marks from x -0.381 to 0.381. The arrows also step
        // 0.12 further down the lane per place from the middle, from z 4.6 to 4.96, which forms a
        // V.
        const float x = static_cast<float>(i) * 0.127f;
        kit::meshOf(kit::spawnMesh(scene, "Dot", dot, markMat, {.position = {x, 0.001f, 2.1f}})).castShadows =
            false;
        kit::meshOf(
            kit::spawnMesh(scene, "Arrow", arrow, markMat,
                           {.position = {x, 0.002f, 4.6f + std::abs(i) * 0.12f}, .euler = {90.f, 0.f, 0.f}}))
            .castShadows = false;
    }
    // The pit behind the deck: a floor below the lane and a cushion at the back.
    auto dark = look::matte(ui::hex(0x2E3040));
    // The pit floor's top is at -0.42, well below the lane, and its far end at 20.7 reaches just
    // past the cushion's front face at 20.69, leaving no slit at the back.
    block(scene, "PitFloor", {0.f, -0.47f, 19.7f}, {1.9f, 0.1f, 2.f}, dark);
    block(scene, "PitCushion", {0.f, 0.05f, 20.75f}, {1.9f, 1.1f, 0.12f}, look::matte(ui::hex(0x23252F)));
    // The zone's bottom is also at -0.42, so it rests on the pit floor, and its top at 0.18
    // reaches above the lane surface. A ball leaving the deck therefore enters it whether it drops
    // at once or flies on.
    zone(scene, "BowlingPit", {0.f, -0.12f, 19.75f}, {1.7f, 0.6f, 1.8f}, "bowlingPit");
    // This zone covers z 16.2 to 16.6, ahead of the pin setter. Its id has no "Pit" in it, so
    // GameScript ignores it.
    zone(scene, "SlowZone", {0.f, 0.2f, 16.4f}, {1.6f, 0.6f, 0.4f}, "SlowZone");

    // The masking unit over the deck, in the alley's colour, and the alley around the lane.
    block(scene, "Masking", {0.f, 1.3f, 18.95f}, {2.4f, 0.75f, 0.12f}, look::glossy(mode.walls), false);
    // The stripe's back face and the masking's front face meet at z 18.89, so the stripe lies on
    // the panel instead of inside it.
    block(scene, "MaskingStripe", {0.f, 1.3f, 18.88f}, {2.4f, 0.1f, 0.02f},
          look::glossy(shade(mode.walls, 1.25f)), false);
    block(scene, "BackWall", {0.f, 2.4f, 21.f}, {16.f, 6.f, 0.2f}, look::matte(shade(mode.skyBottom, 0.8f)),
          false);
    // A width of 10.2 reaches the outer faces of the side walls, which stand at 5 with a thickness
    // of 0.2.
    block(scene, "Ceiling", {0.f, 3.4f, 8.f}, {10.2f, 0.2f, 30.f}, look::matte(shade(mode.skyTop, 0.95f)),
          false);
    for (float side : {-1.f, 1.f})
        block(scene, side < 0 ? "SideWallL" : "SideWallR", {side * 5.f, 1.5f, 8.f}, {0.2f, 4.f, 30.f},
              look::matte(shade(mode.skyBottom, 0.9f)), false);
    // The floor's top at -0.2 passes over the pit floor at -0.42. It must not be solid, or it
    // would catch the ball and pins before they drop into the pit.
    block(scene, "Floor", {0.f, -0.3f, 8.f}, {14.f, 0.2f, 30.f}, look::matte(shade(mode.skyBottom, 0.7f)),
          false);
    // Neighbouring lanes with their racks, so the alley does not end at the cappings.
    auto neighbourWood = look::wood(shade(mode.wood, 0.9f));
    auto pinMat = look::glossy(ui::hex(0xFBFAF7));
    // Everything in this loop is for show: the blocks are not solid, and each side is laid out
    // around x 1.99 with the same gutter offset of 0.665 as the real lane.
    for (float side : {-1.f, 1.f}) {
        block(scene, side < 0 ? "NeighbourLaneL" : "NeighbourLaneR", {side * 1.99f, -0.05f, laneMid},
              {2.f * look::kLaneHalfWidth, 0.1f, laneLength}, neighbourWood, false);
        block(scene, side < 0 ? "NeighbourCappingL" : "NeighbourCappingR", {side * 3.12f, 0.f, laneMid + 1.f},
              {0.12f, 0.12f, laneLength + 2.f}, look::glossy(mode.walls), false);
        for (float g : {-0.665f, 0.665f})
            block(scene, "NeighbourGutter", {side * 1.99f + g, -0.085f, look::kDeckEndZ * 0.5f},
                  {0.27f, 0.05f, look::kDeckEndZ}, gutterMat, false);
        for (int i = 0; i < 10; ++i) {
            // The pin is raised by half its height because its position is its middle, while
            // pinSpot gives a place on the deck.
            kit::spawnMesh(scene, "NeighbourPin", look::pinMesh(), pinMat,
                           {.position = look::pinSpot(i) + vec3(side * 1.99f, look::kPinHeight * 0.5f, 0.f)});
        }
    }
}

// The deck plate that comes down over the standing pins and the bar that sweeps the deck.
void buildPinSetter(Scene& scene) {
    // PinSetter holds two animators, one for the plate and one for the bar. Each animator sits on
    // a parent object and its clip moves a child by name, so a renamed child needs the same name
    // in its clip.
    SceneObject& setter = scene.spawn("PinSetter");
    PinSetter& ps = setter.add<PinSetter>();
    auto metal = Material::metal(ui::hex(0xC9CCD8));
    const vec3 deckUp(0.f, 1.12f, 17.8f), deckDown(0.f, 0.45f, 17.8f);
    SceneObject& deck = setter.spawnChild("Assembly");
    SceneObject& plate = deck.spawnChild("DeckPlate");
    plate.transform().setLocalPosition(deckUp);
    plate.add<MeshRenderer>().set(primitives::roundedBox({1.0f, 0.05f, 1.1f}, 0.02f, 2), metal);
    auto lower = std::make_shared<AnimationClip>("Set");
    // The plate comes down in 0.7 seconds, stays over the pins until 1.3 and is back up at 2.1.
    // Starting and ending at deckUp lets the clip run again without a jump.
    lower->position("DeckPlate", {{0.f, deckUp}, {0.7f, deckDown}, {1.3f, deckDown}, {2.1f, deckUp}},
                    Interpolation::Smooth);
    Animator& deckAnim = deck.add<Animator>();
    deckAnim.addState("Set", lower);
    // Without this the plate would move as soon as the scene opens; PinSetter is given the
    // animator to start it.
    deckAnim.playOnEnable = false;
    ps.assembly = deckAnim;

    // The four points form a loop: down in front of the pins, back along the deck, up behind it
    // and home overhead. Lowered, the bar's underside is at 0.01, just clear of the lane; raised,
    // its top at 1.06 passes under the raised plate at 1.095.
    const vec3 barUp(0.f, 1.0f, 16.95f), barDown(0.f, 0.07f, 16.95f), barBack(0.f, 0.07f, 18.6f),
        barBackUp(0.f, 1.0f, 18.6f);
    SceneObject& sweeper = setter.spawnChild("Sweeper");
    SceneObject& bar = sweeper.spawnChild("SweepBar");
    bar.transform().setLocalPosition(barUp);
    bar.add<MeshRenderer>().set(primitives::roundedBox({1.12f, 0.12f, 0.04f}, 0.015f, 2),
                                look::glossy(palette::kWarning));
    auto sweep = std::make_shared<AnimationClip>("Sweep");
    sweep->position("SweepBar",
                    {{0.f, barUp}, {0.35f, barDown}, {1.1f, barBack}, {1.4f, barBackUp}, {1.9f, barUp}},
                    Interpolation::Linear);
    Animator& barAnim = sweeper.add<Animator>();
    barAnim.addState("Sweep", sweep);
    barAnim.playOnEnable = false;
    ps.sweeper = barAnim;
}

// Apart from the caption, a button is told from the others only by its object name, so buttons
// with the same job share one: "II" and "Resume" are both named "Pause". Renaming one can break
// its action.
SceneObject& touchButton(SceneObject& parent, const std::string& name, const std::string& text, vec2 anchor,
                         vec2 at, vec2 size, vec4 color = palette::kPrimary) {
    SceneObject& b = ui::button(parent, name, text, size, color);
    b.get<RectTransform>()->place(anchor, at, size);
    b.add<TouchButton2>();
    return b;
}

SceneObject& landscapeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    SceneObject& c = ui::canvas(scene, name, sortOrder);
    // HUD positions and sizes are written for a 1280 by 720 screen, so the offsets in buildHud
    // only make sense against that size.
    c.get<Canvas>()->referenceResolution = {1280.f, 720.f};
    return c;
}

void buildHud(Scene& scene, const LaneMode& mode, Scoreboard& board) {
    SceneObject& canvas = landscapeCanvas(scene, "GameCanvas", 10);

    SceneObject& strip = canvas.spawnChild("ScoreStrip");
    // The offset of 170 above the top edge is more than the strip's height of 126, so it starts
    // out of sight.
    strip.add<RectTransform>().place({0.5f, 1.f}, {0.f, 170.f}, {1200.f, 126.f});
    ScoreboardDisplay& display = strip.add<ScoreboardDisplay>();
    display.board = board;
    // In practice the strip and the remaining-throws label are still built but switched off, so
    // the references to them stay valid.
    strip.setActive(!mode.practice);

    SceneObject& remaining = ui::label(canvas, "RemainingThrow", "", ui::type::kCaption, palette::kText);
    remaining.get<RectTransform>()->place({0.f, 0.f}, {24.f, 84.f}, {360.f, 40.f});
    remaining.get<Label>()->alignment = HAlign::Left;
    display.remaining = *remaining.get<Label>();
    remaining.setActive(!mode.practice);

    SceneObject& hint = ui::label(canvas, "Hint", "Swipe up to bowl  -  slide sideways to line up",
                                  ui::type::kCaption, palette::kTextSecondary);
    hint.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 84.f}, {760.f, 40.f});

    SceneObject& card = ui::panel(canvas, "TitleCard", {560.f, 112.f});
    // The card starts 1920 to the right of centre. Half the reference width is 640 and half the
    // card 280, so its left edge at 1640 is far outside the screen.
    card.get<RectTransform>()->place({0.5f, 0.62f}, {3.f * 640.f, 0.f}, {560.f, 112.f});
    SceneObject& title = ui::label(card, "Title", "", ui::type::kTitle, palette::kPrimary);
    title.get<RectTransform>()->stretch({16.f, 8.f, 16.f, 8.f});
    title.get<Label>()->face = FontFace::Bold;
    title.get<Label>()->bestFit = true;
    card.add<TitleCard>().label = *title.get<Label>();

    SceneObject& pause =
        touchButton(canvas, "Pause", "II", {1.f, 1.f}, {-60.f, -200.f}, {88.f, 88.f}, palette::kLavender);

    SceneObject& pausePanel = ui::panel(canvas, "PausePanel", {520.f, 470.f});
    // An anchor of -0.4 puts the panel's centre 512 left of the screen; with a half width of 260
    // its right edge is at -252, hidden. The pivot is set after place so that the centre is what
    // the anchor moves.
    pausePanel.get<RectTransform>()->place({-0.4f, 0.5f}, {0.f, 0.f}, {520.f, 470.f});
    pausePanel.get<RectTransform>()->pivot = {0.5f, 0.5f}; // the anchor alone slides it
    SceneObject& paused = ui::label(pausePanel, "PausedTitle", "Paused", ui::type::kHeading, palette::kText);
    paused.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -30.f}, {440.f, 56.f});
    paused.get<Label>()->face = FontFace::Bold;
    touchButton(pausePanel, "Pause", "Resume", {0.5f, 1.f}, {0.f, -110.f}, {360.f, 80.f}, palette::kSuccess);
    touchButton(pausePanel, "AudioToggle", "Sound on / off", {0.5f, 1.f}, {0.f, -200.f}, {360.f, 80.f},
                palette::kSky);
    touchButton(pausePanel, "Restart", "Restart", {0.5f, 1.f}, {0.f, -290.f}, {360.f, 80.f},
                palette::kApricot);
    touchButton(pausePanel, "Main Menu", "Main Menu", {0.5f, 1.f}, {0.f, -380.f}, {360.f, 80.f});
    // The component sits on the canvas and not on the panel, so it does not depend on the panel
    // being active. ResultsState below is arranged the same way.
    PausePanel& pp = canvas.add<PausePanel>();
    pp.pausePanel = pausePanel;

    SceneObject& over = ui::panel(canvas, "GameOverPanel", {620.f, 470.f});
    over.get<RectTransform>()->place({0.5f, 0.5f}, {0.f, -40.f}, {620.f, 470.f});
    SceneObject& winner = ui::label(over, "Winner", "", ui::type::kTitle, palette::kPrimary);
    winner.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -36.f}, {560.f, 70.f});
    winner.get<Label>()->face = FontFace::Bold;
    winner.get<Label>()->bestFit = true;
    SceneObject& p1 = ui::label(over, "Player1", "", ui::type::kHeading, palette::kText);
    p1.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -140.f}, {520.f, 56.f});
    SceneObject& p2 = ui::label(over, "Player2", "", ui::type::kHeading, palette::kText);
    p2.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -206.f}, {520.f, 56.f});
    touchButton(over, "Restart", "Play again", {0.5f, 0.f}, {-140.f, 40.f}, {250.f, 88.f}, palette::kSuccess);
    touchButton(over, "Main Menu", "Main Menu", {0.5f, 0.f}, {140.f, 40.f}, {250.f, 88.f});
    ResultsState& results = canvas.add<ResultsState>();
    results.gameoverPanel = over;
    results.winnerLabel = *winner.get<Label>();
    results.player1Label = *p1.get<Label>();
    results.player2Label = *p2.get<Label>();
    // Results gets the on-screen pause button, not the "Resume" button of the same name in the
    // pause panel.
    results.pauseButton = pause;

    // Sort order 40 against the HUD's 10 draws the veil over the HUD as well as the lane.
    SceneObject& fadeCanvas = landscapeCanvas(scene, "FadeCanvas", 40);
    SceneObject& veil = fadeCanvas.spawnChild("Fade");
    veil.add<RectTransform>().stretch();
    Image& veilImage = veil.add<Image>();
    veilImage.color = vec4(0.08f, 0.08f, 0.12f, 0.f);
    // The veil covers the whole screen even at alpha 0, so as a raycast target it would take the
    // touches meant for the buttons beneath.
    veilImage.raycastTarget = false;
    veil.add<ScreenFade>().image = veilImage;
}

} // namespace

void buildLane(Scene& scene) {
    // The bowling sounds must be in the clip library before the lookups for AudioHelper further
    // down. With no audio system both steps are skipped and the lane still opens.
    if (AudioSystem* audio = AudioSystem::current())
        sounds::addTo(audio->clips());
    // A missing preference opens the practice lane, and so does a number that no row of the mode
    // table has.
    const LaneMode& mode = laneMode(Prefs::current().getInt("LaneMode", practiceMode().mode));
    RenderSettings::current().shadowDistance = 12.f;

    SceneObject& rig = scene.spawn("CameraRig");
    // The rig starts level with the resting ball and the camera hangs 4.2 behind and 1.25 above
    // it. Moving the rig along the lane keeps that view, and the constraint holds its z between -1
    // and 40.
    rig.transform().setPosition({0.f, 0.f, look::kBallRestZ});
    rig.add<FollowCamera>();
    Constraint& clamp = rig.add<Constraint>();
    clamp.constraintZ = true;
    clamp.zAxis = {-1.f, 40.f};
    SceneObject& camObj = rig.spawnChild("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setLocalPosition({0.f, 1.25f, -4.2f});
    camObj.transform().setLocalEulerAngles({11.f, 0.f, 0.f});
    camObj.add<Camera>().setPerspective(45.f, 0.1f, 60.f).setBackgroundGradient(mode.skyTop, mode.skyBottom);
    camObj.add<CameraFOY>();
    camObj.add<AudioListener>();
    PostEffects& fx = camObj.add<PostEffects>();
    fx.fog.color = mode.fog;
    fx.fog.start = 6.f;
    fx.fog.end = 34.f;
    camObj.add<MyQualitySettings>();
    camObj.add<SetFramerate>();

    SceneObject& sun = scene.spawn("Key Light");
    sun.add<Light>().shadows = true;
    sun.transform().setRotation(lookRotation(vec3(-0.4f, -0.85f, 0.45f)));

    buildAlley(scene, mode);
    buildPinSetter(scene);

    // One controller runs the lane, never both, so a practice lane has no GameScript for other
    // code to find.
    if (mode.practice)
        scene.spawn("DummyScene").add<DummyScene>();
    else
        scene.spawn("GameScript").add<GameScript>();
    // The board is spawned in practice too, because buildHud takes it by reference. In a match,
    // GameScript looks it up by type in onStart.
    SceneObject& boardObj = scene.spawn("Scoreboard");
    Scoreboard& board = boardObj.add<Scoreboard>();
    scene.spawn("Spawner").add<NetworkSpawnPlayer>().practice = mode.practice;

    SceneObject& audioObj = scene.spawn("AudioHelper");
    audioObj.add<AudioSource>();
    audioObj.add<AudioVolume>();
    AudioHelper& helper = audioObj.add<AudioHelper>();
    if (AudioSystem* audio = AudioSystem::current()) {
        ClipLibrary& lib = audio->clips();
        // The empty first entry makes the index equal the pin count: entry 7 is the clip for seven
        // pins. Without it each count would play the next one's clip.
        helper.onPinKnockDownAC.push_back(nullptr);
        for (int n = 1; n <= 10; ++n)
            helper.onPinKnockDownAC.push_back(lib.find(sounds::countName(n)));
        helper.onGutterAC = lib.find(sounds::kGutter);
        helper.onStrikeAC = lib.find(sounds::kStrike);
        helper.onSpareAC = lib.find(sounds::kSpare);
        helper.onFireBallAC = lib.find("whoosh");
        helper.onKnockDownAC = lib.find(sounds::kKnock);
    }

    buildHud(scene, mode, board);
}

} // namespace games::bowling
