/*
 * Builds the maze's scenes in code: the generated maze, the result, the menu, the intro and the
 * two scenes with fixed boards. Each builder sets up a camera stage, spawns its objects and then
 * fills the reference fields of the behaviours with what it has just made; from there the
 * behaviours run the scene. registerScenes() ties the builders to scene numbers, after registering
 * the templates that floors and walls are instantiated from. Control::MazeBallNo lives outside any
 * scene and decides which board the camera frames.
 */
#include "games/maze/MazeScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "games/maze/BannerSafeArea.h"
#include "games/maze/BoardFraming.h"
#include "games/maze/CF.h"
#include "games/maze/CameraFocus.h"
#include "games/maze/CameraHandler.h"
#include "games/maze/Control.h"
#include "games/maze/GameUI.h"
#include "games/maze/IntroVideo.h"
#include "games/maze/LevelDetailsText.h"
#include "games/maze/MazeSpawner.h"
#include "games/maze/MazeTemplates.h"
#include "games/maze/TiltLean.h"
#include "games/maze/UI.h"
#include "games/maze/UIGameOver.h"
#include "games/maze/UnderGameOver.h"
#include "games/maze/Util.h"
#include "shell/Comfort.h"
#include "shell/InSceneShell.h"
#include "shell/ShellUi.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"

namespace games::maze {

using namespace zen;

namespace {

constexpr vec2 kLandscape{1280.f, 720.f};
// Where the plan puts the maze's own scenes (the boards' two are the ball's to know).
constexpr int kGameScene = 2, kResultScene = 3, kMenuScene = 4, kIntroScene = 5;
constexpr float kMenuCardTop = 120.f; // under the title, from the top of the safe area

// Sets 1280 x 720 as the reference resolution, the units in which the builders below write their
// offsets and sizes. A canvas made another way would need its own numbers.
SceneObject& landscapeCanvas(Scene& scene, const char* name) {
    SceneObject& canvas = ui::canvas(scene, name);
    canvas.get<Canvas>()->referenceResolution = kLandscape;
    return canvas;
}

// Everything a player taps hangs in this: the canvas less the bottom banner's strip.
SceneObject& safeArea(SceneObject& canvas) {
    SceneObject& area = canvas.spawnChild("SafeArea");
    area.add<RectTransform>().stretch();
    area.add<BannerSafeArea>().canvas = canvas.get<Canvas>();
    return area;
}

// Places a rect that is already there: an object fresh from spawnChild needs its RectTransform
// added first. The anchor is a fraction of the parent with y pointing up, so {0, 1} is the
// top-left corner and a negative y offset moves down from the top.
RectTransform& at(SceneObject& o, vec2 anchor, vec2 position, vec2 size) {
    return o.get<RectTransform>()->place(anchor, position, size);
}

// Expects a child named "Label" that carries a Label, as the buttons made here have.
Label& labelOf(SceneObject& button) {
    return *button.find("Label")->get<Label>();
}

// The round back button in the top-left corner, where the shell puts its own in the toy scenes.
Button& cornerBackButton(SceneObject& canvas) {
    SceneObject& b = shell::glyphButton(canvas, "BackButton", shell::glyph::kBack, {0.f, 1.f}, {72.f, -66.f});
    return *b.get<Button>();
}

// The maze's stage: a wide camera over the cool sky facing +z from `at` (until its follower or the
// board's framing takes over) and the key light; the flat card scenes cast no shadows.
Camera& stage(Scene& scene, vec3 at = vec3(0.f), bool shadows = true) {
    // The point looked at is the position plus 1 in z, so moving the camera does not turn it: from
    // {0, 16, -5} it looks at {0, 16, -4}.
    return *kit::addStage(scene, {.camera = at,
                                  .lookAt = at + vec3(0.f, 0.f, 1.f),
                                  .fieldOfView = 64.f,
                                  .nearPlane = 0.3f,
                                  .farPlane = 300.f,
                                  .skyTop = ui::palette::kCoolTop,
                                  .skyBottom = ui::palette::kCoolBottom,
                                  .shadows = shadows})
                .camera;
}

// Under everything: the ball falling off or through a hole lands here.
UnderGameOver& catcher(Scene& scene, vec3 center) {
    SceneObject& under = scene.spawn("UnderGameOver");
    under.transform().setPosition(center);
    auto& box = under.add<BoxCollider>();
    // The slab reaches 200 units to each side of its centre. A row of 30 cells, each 4 wide and
    // starting at the origin, ends at 118, so even the largest maze lies over it. As a trigger it
    // reports the ball without holding it up.
    box.setSize({400.f, 1.f, 400.f});
    box.setIsTrigger(true);
    return under.add<UnderGameOver>();
}

SceneObject& ball(Scene& scene, vec3 start) {
    SceneObject& b = spawnBall(scene.spawn("Ball"));
    auto& control = b.add<Control>();
    // The same point goes to Control and to the transform below, so the ball begins exactly where
    // its recorded start is.
    control.StartPosition = start;
    control.PlayBallRollerSound = &kit::addSound(b, "hum", kit::kMotorHum); // the roll sets its volume
    b.transform().setPosition(start);
    return b;
}

} // namespace

void buildGame(Scene& scene) {
    // The camera starts 16 up and 5 back, about 16.8 units from the origin, which leaves the floor
    // around the ball well inside this range.
    RenderSettings::current().shadowDistance = 40.f;
    SceneObject& cam = stage(scene, {0.f, 16.f, -5.f}).object();
    auto& spawner = scene.spawn("MazeSpawner").add<MazeSpawner>();
    SceneObject& b = ball(scene, {0.f, 1.6f, 0.f});
    // The camera follows a focus that keeps to the ball within the maze, so a small maze sits whole
    // in the middle of the screen and a large one never shows more background than maze.
    SceneObject& focus = scene.spawn("CameraFocus");
    auto& aim = focus.add<CameraFocus>();
    auto& follow = cam.add<CF>();
    // The links run both ways: the focus holds the follower, and the follower's target is the
    // focus object, not the ball. Pointing the target at the ball would bypass the limits the
    // focus keeps.
    aim.ball = &b;
    aim.spawner = &spawner;
    aim.follow = &follow;
    follow.target = &focus;
    follow.distance = 5.f;
    follow.height = 16.f;
    follow.heightDamping = 3.f;
    // Shares the camera object with the follower. GameUI::help() switches this behaviour on and
    // off and does not touch the follower.
    auto& helpCamera = cam.add<CameraHandler>();
    catcher(scene, {0.f, -8.f, 0.f});

    SceneObject& canvas = landscapeCanvas(scene, "Canvas");
    // The time card and the three play buttons hang under this one object, so GameUI hides or
    // shows them in a single call. The back panel hangs from the canvas instead; as a child of
    // this object it would vanish the moment back() opens it.
    SceneObject& details = canvas.spawnChild("PlayDetails");
    details.add<RectTransform>().stretch();
    SceneObject& timeCard = shell::calmHidden(ui::panel(details, "TimeCard", {300.f, 76.f}));
    at(timeCard, {0.5f, 1.f}, {0.f, -58.f}, {300.f, 76.f});
    SceneObject& time = ui::label(timeCard, "Time", "0 : 0 . 000", ui::type::kHeading);
    time.get<RectTransform>()->stretch();
    time.add<LevelDetailsText>().levelDetailsText = time.get<Label>();
    SceneObject& pause = ui::button(details, "Pause", "Pause?", {200.f, 88.f});
    at(pause, {1.f, 1.f}, {-130.f, -58.f}, {200.f, 88.f});
    // While paused the text becomes the two lines "Game" and "Paused!", so the label is set small
    // and allowed to wrap.
    labelOf(pause).fontSize = ui::type::kCaption;
    labelOf(pause).wrap = true;
    SceneObject& help = ui::button(details, "Help", "Help", {200.f, 88.f}, ui::palette::kSuccess);
    at(help, {1.f, 1.f}, {-130.f, -160.f}, {200.f, 88.f});
    SceneObject& back = ui::button(details, "Back", "Back", {200.f, 88.f}, ui::palette::kApricot);
    at(back, {0.f, 1.f}, {130.f, -58.f}, {200.f, 88.f});

    SceneObject& backPanel = ui::panel(canvas, "BackPanel", {560.f, 300.f});
    at(backPanel, {0.5f, 0.5f}, {0.f, 0.f}, {560.f, 300.f});
    at(ui::label(backPanel, "Question", "Leave this maze?", ui::type::kHeading), {0.5f, 1.f}, {0.f, -60.f},
       {500.f, 64.f});
    SceneObject& ok = ui::button(backPanel, "BackPanelOK", "Leave", {220.f, 96.f}, ui::palette::kDanger);
    at(ok, {0.5f, 0.f}, {-125.f, 44.f}, {220.f, 96.f});
    SceneObject& cancel = ui::button(backPanel, "Cancel", "Stay", {220.f, 96.f});
    at(cancel, {0.5f, 0.f}, {125.f, 44.f}, {220.f, 96.f});

    // Added last, as it refers to the objects made above. It sits on the canvas, which it does not
    // deactivate, rather than on the details or the panel, which it does. The panel is left active
    // here; GameUI::onStart() hides it.
    auto& gameUi = canvas.add<GameUI>();
    gameUi.pausePlayButton = pause.get<Button>();
    gameUi.pausePlayButtonText = &labelOf(pause);
    gameUi.backPlayButton = back.get<Button>();
    gameUi.helpButton = help.get<Button>();
    gameUi.backPanelOkButton = ok.get<Button>();
    gameUi.backPanelCancelButton = cancel.get<Button>();
    gameUi.playDetails = &details;
    gameUi.backPanel = &backPanel;
    gameUi.ball = &b;
    gameUi.helpCamera = &helpCamera;
}

void buildResult(Scene& scene) {
    // The stage comes with the cool sky, so the gradient is replaced at once with the lilac pair
    // that the canvas background uses too.
    stage(scene, vec3(0.f), false).setBackgroundGradient(ui::palette::kLilacTop, ui::palette::kLilacBottom);
    SceneObject& canvas = landscapeCanvas(scene, "Canvas");
    ui::background(canvas, ui::palette::kLilacTop, ui::palette::kLilacBottom);
    SceneObject& area = safeArea(canvas);

    SceneObject& shot = ui::panel(area, "SSImageObj", {560.f, 330.f});
    // Picture and card stand side by side: measured from the middle, the picture's panel spans x
    // from -570 to -10 and the card from 80 to 520, which leaves 90 between them. Widening either
    // means moving both.
    at(shot, {0.5f, 0.5f}, {-290.f, 40.f}, {560.f, 330.f});
    SceneObject& picture = shot.spawnChild("SSImage");
    // A margin of 12 on each side leaves 536 x 306 of the 560 x 330 panel for the picture.
    picture.add<RectTransform>().stretch(vec4(12.f));
    Image& image = picture.add<Image>();
    image.cornerRadius = 14.f;

    SceneObject& card = ui::panel(area, "ResultCard", {440.f, 440.f});
    at(card, {0.5f, 0.5f}, {300.f, 40.f}, {440.f, 440.f});
    SceneObject& result = ui::label(card, "ResultText", "", ui::type::kBody);
    at(result, {0.5f, 1.f}, {0.f, -24.f}, {400.f, 240.f});
    result.get<Label>()->face = FontFace::Bold;
    at(shell::calmHidden(
           ui::label(card, "TableHeading", "Top three", ui::type::kCaption, ui::palette::kTextSecondary)),
       {0.5f, 0.f}, {0.f, 150.f}, {400.f, 36.f});
    SceneObject& table =
        shell::calmHidden(ui::label(card, "HScores", "", ui::type::kBody, ui::palette::kTextSecondary));
    at(table, {0.5f, 0.f}, {0.f, 20.f}, {400.f, 130.f});
    SceneObject& ok = ui::button(area, "BackToMenu", "OK", {260.f, 96.f});
    at(ok, {0.5f, 0.f}, {0.f, 4.f}, {260.f, 96.f});
    auto& lean = canvas.add<TiltLean>();
    lean.cards = {shot.get<RectTransform>(), card.get<RectTransform>()};

    auto& over = canvas.add<UIGameOver>();
    over.gameOverOK = ok.get<Button>();
    // The picture and the panel around it are handed over separately, so the frame can be treated
    // apart from its image.
    over.SSImage = &image;
    over.SSImageObj = &shot;
    over.resultText = result.get<Label>();
    over.HScores = table.get<Label>();
    over.resultCard = card.get<RectTransform>();
}

void buildMenu(Scene& scene) {
    stage(scene, vec3(0.f), false);
    SceneObject& canvas = landscapeCanvas(scene, "Canvas");
    ui::background(canvas, ui::palette::kCoolTop, ui::palette::kCoolBottom);
    // at() returns the rect, so the chain goes back through its object to reach the Label.
    at(ui::label(canvas, "Title", "Maze", ui::type::kTitle), {0.5f, 1.f}, {0.f, -26.f}, {600.f, 90.f})
        .object()
        .get<Label>()
        ->face = FontFace::Bold;
    // The component is added first and its references are filled in while the cards are made, so
    // it is complete only when this function returns. A new panel or button has to be assigned
    // here as well as spawned.
    auto& menu = canvas.add<UI>();
    // The banner's strip is at the bottom, so this top corner needs no safe area and the button
    // hangs from the canvas itself.
    menu.backToMenuButton = &cornerBackButton(canvas);
    SceneObject& area = safeArea(canvas);
    // The cards hang from one line under the title, so the tallest still ends above the banner.
    auto card = [&](const char* name, float height) -> SceneObject& {
        // All five cards share this width and top line and so lie over one another. The tallest,
        // at 444, ends 120 + 444 = 564 below the top of the safe area; a taller one has to be
        // checked against the banner.
        SceneObject& p = ui::panel(area, name, {620.f, height});
        at(p, {0.5f, 1.f}, {0.f, -kMenuCardTop}, {620.f, height});
        return p;
    };
    auto button = [](SceneObject& parent, const char* name, const char* text, float y,
                     vec4 color = ui::palette::kPrimary) -> Button& {
        // Buttons are 88 high, so rows set 100 apart, as in the main card, leave a gap of 12. The
        // Button is returned rather than its object so that the call can be assigned straight to a
        // field of the menu.
        SceneObject& b = ui::button(parent, name, text, {400.f, 88.f}, color);
        at(b, {0.5f, 1.f}, {0.f, y}, {400.f, 88.f});
        return *b.get<Button>();
    };

    SceneObject& main = card("MenuPanel", 444.f);
    menu.menuPanel = &main;
    menu.playButton = &button(main, "Play", "Play", -28.f);
    menu.hScoreButton = &button(main, "HighScores", "Top three", -128.f, ui::palette::kSuccess);
    shell::calmHidden(menu.hScoreButton->object());
    menu.settingsButton = &button(main, "Settings", "Maze size", -228.f, ui::palette::kApricot);
    menu.exitButton = &button(main, "Exit", "Exit", -328.f, ui::palette::kDanger);

    SceneObject& play = card("PlayPanel", 250.f);
    menu.playPanel = &play;
    menu.timeTrialPlayButton = &button(play, "TimeTrial", "Time trial", -36.f);
    menu.playButtonBack = &button(play, "Back", "Back", -130.f, ui::palette::kTextSecondary);

    SceneObject& scores = card("HScorePanel", 400.f);
    menu.hScorePanel = &scores;
    at(ui::label(scores, "Heading", "Top three", ui::type::kHeading), {0.5f, 1.f}, {0.f, -60.f},
       {500.f, 60.f});
    SceneObject& table = ui::label(scores, "HScores", "", ui::type::kHeading);
    at(table, {0.5f, 0.5f}, {0.f, 10.f}, {500.f, 180.f});
    menu.HScores = table.get<Label>();
    menu.hScoreButtonBack = &button(scores, "Back", "Back", -288.f, ui::palette::kTextSecondary);

    SceneObject& settings = card("SettingsPanel", 400.f);
    menu.settingsPanel = &settings;
    // The two rows differ only in name, height and the menu fields they fill, so the table holds
    // the addresses of those fields and the loop writes through them. Another slider needs a row
    // here, its own pair of fields and room above the OK button.
    const struct {
        const char* name;
        const char* caption;
        float y;
        Ref<Slider>* slider;
        Ref<Label>* text;
    } sliders[] = {{"Rows", "Rows", -80.f, &menu.rowSlider, &menu.rowText},
                   {"Columns", "Columns", -190.f, &menu.columnSlider, &menu.columnText}};
    for (const auto& s : sliders) {
        at(ui::label(settings, std::string(s.name) + "Caption", s.caption), {0.f, 1.f}, {36.f, s.y - 7.f},
           {150.f, 50.f});
        // The range 3 to 30 repeats kMinMazeDimension and kMaxMazeDimension, to which
        // mazeDimension() clamps a stored size. Change them together, or the slider will offer
        // sizes that the clamp then alters.
        SceneObject& slider =
            ui::slider(settings, std::string(s.name) + "Slider", 3.f, 30.f, 3.f, {290.f, 64.f});
        at(slider, {0.f, 1.f}, {200.f, s.y}, {290.f, 64.f});
        // A grid dimension is an integer, so the slider must not stop between two values.
        slider.get<Slider>()->wholeNumbers = true;
        *s.slider = slider.get<Slider>();
        SceneObject& value = ui::label(settings, std::string(s.name) + "Text", "3", ui::type::kHeading);
        at(value, {1.f, 1.f}, {-36.f, s.y - 2.f}, {80.f, 60.f});
        *s.text = value.get<Label>();
    }
    menu.settingsButtonOk = &button(settings, "OK", "OK", -288.f, ui::palette::kSuccess);

    SceneObject& exit = card("ExitPanel", 340.f);
    menu.exitPanel = &exit;
    at(ui::label(exit, "Question", "Back to the main menu?", ui::type::kHeading), {0.5f, 1.f}, {0.f, -60.f},
       {560.f, 60.f});
    menu.exitButtonOk = &button(exit, "OK", "Leave", -130.f, ui::palette::kDanger);
    menu.exitButtonBack = &button(exit, "Back", "Back", -235.f, ui::palette::kTextSecondary);

    SceneObject& loading = area.spawnChild("LoadingPanel");
    loading.add<RectTransform>().stretch();
    menu.loadingPanel = &loading;
    SceneObject& text = ui::label(loading, "LoadingText", "Loading...", ui::type::kHeading);
    at(text, {0.5f, 0.5f}, {0.f, 0.f}, {800.f, 70.f});
    menu.loadingText = text.get<Label>();
    SceneObject& bar = loading.spawnChild("LoadingImage");
    RectTransform& barRect = bar.add<RectTransform>();
    // Anchors and pivot all sit in the bottom-left corner and the width starts at 0, so raising
    // sizeDelta.x makes the bar grow to the right with its left end fixed. That is why the menu
    // receives the rect below and not the Image.
    barRect.anchorMin = barRect.anchorMax = barRect.pivot = vec2(0.f, 0.f);
    barRect.anchoredPosition = vec2(0.f, 8.f);
    barRect.sizeDelta = vec2(0.f, 30.f);
    Image& barImage = bar.add<Image>();
    barImage.color = ui::palette::kPrimary;
    barImage.cornerRadius = 15.f;
    menu.loadingImage = &barRect;
}

void buildIntro(Scene& scene) {
    stage(scene, vec3(0.f), false);
    SceneObject& canvas = landscapeCanvas(scene, "Canvas");
    ui::background(canvas, ui::palette::kCoolTop, ui::palette::kCoolBottom);
    SceneObject& title = ui::label(canvas, "Title", "Maze", ui::type::kTitle * 1.2f);
    title.get<Label>()->face = FontFace::Bold;
    at(title, {0.5f, 1.f}, {0.f, -58.f}, {600.f, 90.f});
    // The clip plays inside a card, so it reads as a film of the game rather than the game itself;
    // the hint under it is all the card shows while the clip loads, or when it cannot be played.
    constexpr vec2 kCard{880.f, 511.f}; // a 16:9 picture inside the padding
    SceneObject& card = ui::panel(canvas, "VideoCard", kCard);
    at(card, {0.5f, 0.5f}, {0.f, -54.f}, kCard);
    at(ui::label(card, "Hint", "Tilt to roll the ball to the goal", ui::type::kHeading,
                 ui::palette::kTextSecondary),
       {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 60.f});
    SceneObject& picture = card.spawnChild("RawImage");
    picture.add<RectTransform>().stretch(vec4(16.f));
    Image& image = picture.add<Image>();
    image.cornerRadius = 12.f;
    picture.setActive(false); // shown with the clip's first frame

    // The player and its behaviour get an object of their own: the behaviour is what switches the
    // picture on, so it cannot live on the picture, which starts inactive.
    SceneObject& video = scene.spawn("IntroVideo");
    auto& player = video.add<VideoPlayer>();
    player.url = assetDir() + "/video/maze-intro.mp4";
    auto& intro = video.add<IntroVideo>();
    // Each of the three may stay empty: IntroVideo then skips the step that uses it and still
    // opens the menu after its wait.
    intro.rawImage = &image;
    intro.introVideo = &player;
    intro.backButton = &cornerBackButton(canvas);
    canvas.add<TiltLean>().cards = {card.get<RectTransform>()};
}

// The boards are small fixed mazes, each made from its own seed, with the hole in the far corner.
namespace {

// Size is the number of cells along each side. Size and seed together fix the maze, so changing
// either one gives a different board.
struct BoardPlan {
    int size;
    uint64_t seed;
};
// Keep one entry for each board. Raising kBoardCount alone would still compile, but the added
// entries would be zero-filled and give size 0.
constexpr BoardPlan kBoards[UnderGameOver::kBoardCount] = {{3, 11}, {4, 23}, {5, 37}};

// Carves one board from its plan and instantiates it under a root of its own, so the whole board
// can be handled as one object. Unlike layOutMaze it rolls no dice for holes or power-ups: the
// only hole is in the far corner. The index must be below kBoardCount.
SceneObject& board(Scene& scene, int index) {
    const BoardPlan& plan = kBoards[index];
    SceneObject& root = scene.spawn("Board" + std::to_string(index));
    RecursiveTreeMazeGenerator maze(plan.size, plan.size);
    // A local stream with the plan's seed makes the carving the same on each run and leaves the
    // engine's shared stream where it was.
    RandomStream random(plan.seed);
    maze.GenerateMaze(random);
    const float cell = static_cast<float>(Util::rowColumnHeightWidth);
    const float half = cell / 2.f;
    for (int r = 0; r < plan.size; ++r)
        for (int c = 0; c < plan.size; ++c) {
            // Columns run along x and rows along z. Cell (0, 0) is centred on the origin, so the
            // board begins half a cell before it.
            const vec3 p(cell * static_cast<float>(c), 1.f, cell * static_cast<float>(r));
            const bool hole = r == plan.size - 1 && c == plan.size - 1;
            // One material serves the tile and the walls of a cell. Its hue follows the diagonal:
            // cell (1, 2) on the 4 x 4 board gets (1 + 2) / (4 + 4) = 0.375.
            auto material = Material::silicone(cellColor(r, c, plan.size, plan.size));
            // The holed tile is turned over about z and set at -1.16, the same turn and height
            // that layOutMaze gives holed floors when yOffset is 1.
            SceneObject* tile = hole ? Resources::instantiate(kFloorWithHoleTemplate, {p.x, -1.16f, p.z},
                                                              quatFromEuler({0, 0, 180.f}), &root)
                                     : Resources::instantiate(kFloorTemplate, p, quat(1, 0, 0, 0), &root);
            if (tile)
                paintTree(*tile, material);
            const MazeCell& m = maze.GetMazeCell(r, c);
            // The same offsets and turns as in layOutMaze. The 0.2 taken off the wall height below
            // matches its 0.1 plus the default wallOffset of -0.1, so a change to either place
            // should be made in both.
            const struct {
                bool closed;
                float dx, dz, yaw;
            } sides[] = {{m.WallRight, half, 0.f, 90.f},
                         {m.WallFront, 0.f, half, 0.f},
                         {m.WallLeft, -half, 0.f, 270.f},
                         {m.WallBack, 0.f, -half, 180.f}};
            for (const auto& s : sides)
                if (s.closed)
                    if (SceneObject* w = Resources::instantiate(
                            kWallTemplate, {p.x + s.dx, kWallTemplatePosition.y - 0.2f, p.z + s.dz},
                            quatFromEuler({0.f, s.yaw, 0.f}), &root))
                        paintTree(*w, material);
        }
    // The same point that both board builders pass to ball(); keep them equal.
    root.add<MazeBallStartPosition>().V3 = {0.f, 1.6f, 0.f};
    return root;
}

// The board whole between the banner's strip and the shell's bar.
void boardCamera(SceneObject& cam, int index, const shell::InSceneShell& shellUi) {
    const float cell = static_cast<float>(Util::rowColumnHeightWidth);
    // The distance between the first and last cell centres. With cells of 4, the 3 x 3 board gives
    // 2 * 4 = 8, and half a cell more at each end makes the framed box run from -2 to 10 in x and
    // z.
    const float extent = static_cast<float>(kBoards[index].size - 1) * cell;
    auto& framing = cam.add<BoardFraming>();
    framing.boardMin = vec3(-cell / 2.f, 1.f, -cell / 2.f);
    framing.boardMax = vec3(extent + cell / 2.f, kWallTemplatePosition.y + 0.3f, extent + cell / 2.f);
    // The canvas and its bar are both optional; without them topBar keeps its default.
    if (shellUi.canvas)
        if (SceneObject* bar = shellUi.canvas->find("ShellBar"))
            framing.topBar = bar->get<RectTransform>();
    // Comes last, once the box and the bar are set.
    framing.fit();
}

// The boards are toy scenes: the shell's back button (and back key) returns to the menu and resets
// the ball's carried-over time.
shell::InSceneShell boardShell(Scene& scene) {
    shell::InSceneShellOptions options;
    options.timedToy = shell::TimedToy::MazeBall;
    return shell::addInSceneShell(scene, options);
}

// Makes the two parts of the finish, sparks in the world and a line of text on the canvas. The
// sparks are returned and the text comes back through the last parameter. Both are left inactive,
// so neither shows until something activates it.
SceneObject& celebration(Scene& scene, SceneObject& canvas, vec3 where, SceneObject*& shatter) {
    SceneObject& sparks = scene.spawn("PArticles");
    sparks.transform().setPosition(where);
    // Turning by -90 degrees about x points the object's +z axis straight up.
    sparks.transform().setEulerAngles({-90.f, 0.f, 0.f});
    // One burst of sparks as the board is done.
    addBurst(sparks, {.count = 80,
                      .duration = 5.f,
                      .coneAngle = 50.f,
                      .lifetime = {1.f, 1.5f},
                      .gravityModifier = 0.5f,
                      .startColor = ui::palette::kButter});
    sparks.setActive(false);
    shatter = &ui::label(canvas, "CompleteShatter", "Board done!", ui::type::kTitle, ui::palette::kPrimary);
    shatter->get<Label>()->face = FontFace::Bold;
    at(*shatter, {0.5f, 0.5f}, {0.f, 0.f}, {700.f, 90.f}); // clear of the shell's bar
    shatter->setActive(false);
    return sparks;
}

} // namespace

void buildBoards(Scene& scene) {
    SceneObject& cam = stage(scene).object();
    // The number outlives the scene and may have run past the last board; the remainder starts
    // over, so with three boards 3 becomes 0. This has to come before the number is used as an
    // index into kBoards, for the camera and again for the sparks.
    Control::MazeBallNo = Control::MazeBallNo % UnderGameOver::kBoardCount;
    // The shell is built as an argument, so its bar already exists when boardCamera looks for it.
    boardCamera(cam, Control::MazeBallNo, boardShell(scene));
    std::vector<Ref<SceneObject>> boards;
    // The boards are all built from the same origin, and the list keeps them in index order for
    // Control.
    for (int i = 0; i < UnderGameOver::kBoardCount; ++i)
        boards.emplace_back(&board(scene, i));
    SceneObject& b = ball(scene, {0.f, 1.6f, 0.f});
    b.get<Control>()->Boards = boards;
    SceneObject& canvas = landscapeCanvas(scene, "Canvas");
    auto& under = catcher(scene, {0.f, -8.f, 0.f});
    under.object().add<AudioSource>();
    SceneObject* shatter = nullptr;
    // The sparks stand over the hole in the far corner: for the 4 x 4 board that is 3 * 4 = 12 in
    // both x and z. The 4 here must agree with the cell size used in board().
    const float extent = static_cast<float>(kBoards[Control::MazeBallNo].size - 1) * 4.f;
    under.PArticles = &celebration(scene, canvas, {extent, 1.5f, extent}, shatter);
    under.CompleteShatter = shatter;
}

// Always board 0. Control gets no list of boards and the catcher no sparks or text, so those
// fields keep their defaults here.
void buildSingleBoard(Scene& scene) {
    SceneObject& cam = stage(scene).object();
    boardCamera(cam, 0, boardShell(scene));
    board(scene, 0);
    ball(scene, {0.f, 1.6f, 0.f});
    catcher(scene, {0.f, -8.f, 0.f});
}

void registerScenes() {
    // Goes first, so that the templates are known before any builder instantiates them.
    registerMazeTemplates();
    constexpr kit::ToyOptions wide{.landscape = true};
    kit::registerToy(kGameScene, buildGame, wide);
    kit::registerToy(kResultScene, buildResult, wide);
    kit::registerToy(kMenuScene, buildMenu, wide);
    kit::registerToy(kIntroScene, buildIntro, wide);
    kit::registerToy(Control::kBoardsScene, buildBoards, wide);
    kit::registerToy(Control::kSingleBoardScene, buildSingleBoard, wide);
}

} // namespace games::maze
