// The bowling menu: a lit rack on a strip of lane behind cards for the start, the opponent and
// difficulty choices, the alley and the graphics level.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/bowling/BowlingLook.h"
#include "games/bowling/BowlingScenes.h"
#include "games/bowling/LaneModes.h"
#include "games/bowling/MainMenuState.h"
#include "games/bowling/TouchButton2.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"

#include <string>

namespace games::bowling {

namespace {

using namespace zen;
namespace palette = ui::palette;

// y is measured from the parent's top edge, negative downwards. Buttons are 84 units high, so the
// main card's steps of 96 leave gaps of 12.
SceneObject& menuButton(SceneObject& parent, const std::string& name, const std::string& text, float y,
                        vec4 color = palette::kPrimary, float width = 420.f) {
    SceneObject& b = ui::button(parent, name, text, {width, 84.f}, color);
    b.get<RectTransform>()->place({0.5f, 1.f}, {0.f, y}, {width, 84.f});
    b.add<TouchButton2>();
    return b;
}

// A card with a heading, placed on the right of the screen.
SceneObject& card(SceneObject& canvas, const std::string& name, const std::string& heading, float height) {
    // Each card takes the same anchor and offset, so two active at once would overlap.
    SceneObject& c = ui::panel(canvas, name, {500.f, height});
    c.get<RectTransform>()->place({0.74f, 0.5f}, {0.f, -10.f}, {500.f, height});
    SceneObject& h = ui::label(c, "Heading", heading, ui::type::kHeading, palette::kText);
    h.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -26.f}, {440.f, 52.f});
    h.get<Label>()->face = FontFace::Bold;
    return c;
}

// A choice row: a caption and a button whose caption shows the current option.
Ref<Label> choice(SceneObject& parent, const std::string& name, const std::string& caption, float y) {
    SceneObject& l =
        ui::label(parent, name + "Caption", caption, ui::type::kCaption, palette::kTextSecondary);
    l.get<RectTransform>()->place({0.5f, 1.f}, {0.f, y}, {420.f, 30.f});
    // The button starts without text; the returned reference lets its holder set the current
    // option later.
    SceneObject& b = menuButton(parent, name, "", y - 34.f, palette::kSky);
    // Both lookups are dereferenced unchecked, so this relies on ui::button making a child named
    // Label that carries a Label component.
    return Ref<Label>(*b.find("Label")->get<Label>());
}

void buildBackdrop(Scene& scene) {
    // The floor box is 0.1 thick and centred at y = -0.05, which puts its top at y = 0, where the
    // pins and the ball stand.
    kit::addStage(scene, {.camera = {0.55f, 0.75f, -1.7f},
                          .lookAt = {0.95f, 0.2f, 0.75f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .floor = kit::FloorDef{.name = "Lane",
                                                 .mesh = primitives::cube({1.06f, 0.1f, 4.f}),
                                                 .material = look::wood(ui::hex(0xE8C08C)),
                                                 .pose = {.position = {0.f, -0.05f, 0.6f}}}});
    auto white = look::glossy(ui::hex(0xFBFAF7));
    auto red = look::glossy(palette::kDanger);
    for (int i = 0; i < 10; ++i) {
        // Brings the rack close to the camera with its spacing unchanged: the head pin moves from
        // z = 17.4 to 0.9, and the back row lands at 0.9 + 3 * 0.264 = 1.692.
        const vec3 spot = look::pinSpot(i) - vec3(0.f, 0.f, look::kHeadPinZ - 0.9f);
        // The spot is at floor level but the mesh is centred, hence the lift of half a pin height,
        // 0.1905.
        SceneObject& pin = kit::spawnMesh(scene, "MenuPin", look::pinMesh(), white,
                                          {.position = spot + vec3(0.f, look::kPinHeight * 0.5f, 0.f)});
        // A child of its pin with no offset, since both meshes are centred on the pin's middle.
        kit::spawnMesh(pin, "Band", look::pinBandMesh(), red);
    }
    kit::spawnMesh(scene, "MenuBall", look::ballMesh(), look::glossy(palette::kSky),
                   {.position = {-0.05f, look::kBallRadius, 0.35f}});
}

} // namespace

// Builds the backdrop, then one canvas whose MainMenuState is given the option lists, the cards
// and the labels that show the choices. All four cards are built up front and three are then
// hidden, leaving the main card as the opening view.
void buildBowlingMenu(Scene& scene) {
    buildBackdrop(scene);
    SceneObject& canvas = ui::canvas(scene, "BowlingMenu", 10);
    // The positions below are meant for a landscape screen of this size, in keeping with the
    // landscape flag in registerScenes; UiSystem itself starts at 720 x 1280.
    canvas.get<Canvas>()->referenceResolution = {1280.f, 720.f};
    SceneObject& title = ui::label(canvas, "Title", "Bowling", 72.f, palette::kText);
    title.get<RectTransform>()->place({0.f, 1.f}, {60.f, -60.f}, {520.f, 90.f});
    title.get<Label>()->face = FontFace::Bold;
    title.get<Label>()->alignment = HAlign::Left;

    MainMenuState& menu = canvas.add<MainMenuState>();
    menu.aiLevels = {"Easy", "Medium", "Hard"};
    menu.enemyTextures = {"Solo", "Vs Computer", "Two Players"};
    // The names come from alleyMode, so an alley added there and counted by alleyCount is listed
    // without a change here.
    for (int a = 0; a < alleyCount(); ++a)
        menu.alleySelect.emplace_back(alleyMode(a).name);
    menu.graphicsTextures = {"Low", "High", "Ultra"};

    SceneObject& main = card(canvas, "MainPanel", "Ten-pin", 520.f);
    menuButton(main, "SinglePlayer", "Play", -100.f, palette::kSuccess);
    menuButton(main, "Practice", "Practice lane", -196.f, palette::kApricot);
    menuButton(main, "AlleySelect", "Alley", -292.f, palette::kLavender);
    menuButton(main, "Options", "Graphics", -388.f, palette::kSky);
    menu.mainPanel = main;

    SceneObject& config = card(canvas, "ConfigPanel", "New game", 560.f);
    menu.enemyButton = choice(config, "Player2Toggle", "Opponent", -92.f);
    menu.aiDifficultyButton = choice(config, "AIToggle", "Computer", -224.f);
    menuButton(config, "StartGame", "Start", -380.f, palette::kSuccess);
    menuButton(config, "ConfigBack", "Back", -470.f, palette::kTextSecondary, 240.f);
    menu.configPanel = config;

    SceneObject& alley = card(canvas, "AlleyPanel", "Alley", 400.f);
    menu.selectedAlley = choice(alley, "AlleyToggle", "Lane colours", -92.f);
    menuButton(alley, "AlleyBack", "Back", -300.f, palette::kTextSecondary, 240.f);
    menu.alleyPanel = alley;

    SceneObject& options = card(canvas, "OptionsPanel", "Graphics", 400.f);
    menu.graphicsQuality = choice(options, "GraphicsToggle", "Fog and glow", -92.f);
    menuButton(options, "OptionsBack", "Back", -300.f, palette::kTextSecondary, 240.f);
    menu.optionsPanel = options;

    // Hidden only after their contents are built and their references stored. Left active, they
    // would lie over the main card.
    config.setActive(false);
    alley.setActive(false);
    options.setActive(false);

    // Hangs on the canvas rather than on a card, so switching cards does not hide it. It does not
    // use menuButton, which anchors to the top centre, because it belongs at the bottom left.
    SceneObject& back = ui::button(canvas, "BackToMenu", "Main Menu", {260.f, 84.f}, palette::kTextSecondary);
    back.get<RectTransform>()->place({0.f, 0.f}, {170.f, 110.f}, {260.f, 84.f});
    back.add<TouchButton2>();
}

void registerScenes() {
    registerTemplates();
    // The builders are handed over as functions and not called here.
    kit::registerToy(kLaneSceneIndex, buildLane, {.landscape = true});
    kit::registerToy(kBowlingMenuIndex, buildBowlingMenu, {.landscape = true});
}

} // namespace games::bowling
