// Builders of the pop-it boards: the two-board pop-it (17) and the themed boards (33, 37, 38).
#include "toys/tactile/PopItScenes.h"

#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/RewardVideo.h"
#include "shell/StressMeter.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "shell/kit/VariantChooser.h"
#include "toys/tactile/AnimalFidget.h"
#include "toys/tactile/NoOfPops.h"
#include "toys/tactile/PopItAnimation.h"
#include "toys/tactile/PopItLook.h"
#include "toys/tactile/RaycastMousePopIt.h"

#include <string>
#include <vector>

namespace toys::tactile {

using namespace zen;
namespace palette = zen::ui::palette;

// The root carries the layer, pose, collider and press animation; only the drawn dome may move to
// a child. Callers that pass `domeScale` therefore keep `scale` as the root's own value.
SceneObject& spawnPopItBubble(SceneObject& parent, std::string name, vec3 at, float scale, bool depthAlongZ,
                              vec4 color, float domeScale) {
    SceneObject& b = parent.spawnChild(std::move(name));
    b.setLayer(kBubbleLayer);
    b.transform().setLocalPosition(at);
    // Turning -90 degrees about x takes the dome's +y to the parent's -z, which is up from the
    // table on a board made by spawnBoard.
    if (depthAlongZ)
        b.transform().setLocalRotation(quatFromEuler(vec3(-90.f, 0.f, 0.f)));
    b.transform().setLocalScale(vec3(scale));
    // An exact comparison is enough here, since 1 is the default argument and not a computed
    // value.
    if (domeScale == 1.f) {
        b.add<MeshRenderer>().set(domeMesh(), bubbleMaterial(color));
    } else {
        kit::spawnMesh(b, "Dome", domeMesh(), bubbleMaterial(color), {.scale = vec3(domeScale)});
    }
    SphereCollider& c = b.add<SphereCollider>();
    // The collider sits on the root, not on the scaled "Dome" child, so it has to apply
    // `domeScale` itself. For 0.58 the radius is 0.29, the same as the drawn footprint.
    c.setRadius(kDomeRadius * domeScale);
    // The offset is along the dome's own axis, as the collider shares the root's rotation, and
    // lifts the sphere towards the cap.
    c.setCenter(vec3(0.f, 0.08f * domeScale, 0.f));
    addPressAnimation(b);
    return b;
}

namespace {

// A board lying on the table: its plate (top face at local depth `surface`), a rim round the edge,
// in the board's own frame where x is right, y is up the screen and z goes into the board.
void addPlate(SceneObject& board, const std::vector<vec2>& outline, float surface, vec4 color) {
    // Local z points into the board, so the plate's middle lies half a thickness deeper than
    // `surface`.
    constexpr float kThickness = 0.22f;
    kit::spawnMesh(board, "Plate", primitives::extrude(outline, kThickness, 40.f), Material::silicone(color),
                   {.position = vec3(0.f, 0.f, surface + kThickness * 0.5f)});
    SceneObject& rim = board.spawnChild("Rim");
    auto rimMaterial = Material::silicone(glm::mix(color, vec4(1.f), 0.25f));
    rim.add<MeshRenderer>().set(rimMesh(outline, 0.1f), rimMaterial);
    // The tube's centre lies 0.02 above the plate's face, so with its radius of 0.1 the rim's
    // crest stands 0.12 above it.
    rim.transform().setLocalPosition(vec3(0.f, 0.f, surface - 0.02f));
}

// The board's frame: lying flat, its local +y pointing away from the camera (up the screen).
SceneObject& spawnBoard(SceneObject& parent, std::string name) {
    SceneObject& board = parent.spawnChild(std::move(name));
    // Takes local +y to +z and local +z to straight down, so a smaller local z is higher above the
    // table. The depths given to addPlate and the bubbles' z values rely on this.
    board.transform().setLocalRotation(quatFromEuler(vec3(90.f, 0.f, 0.f)));
    return board;
}

// `centres` and `rows` run in parallel: rows[k] is the row of centres[k]. `rowCount` is the
// divisor rowColor needs to spread the hues.
struct BubbleLayout {
    std::vector<vec2> centres;
    std::vector<int> rows;
    int rowCount = 0;
};

BubbleLayout pack(const std::vector<vec2>& outline, float spacing, float margin) {
    BubbleLayout l;
    l.centres = packBubbles(outline, spacing, margin, &l.rows);
    // packBubbles numbers its rows from 0 without gaps, so the highest number plus one is the
    // count. With no bubbles it stays 0.
    for (int r : l.rows)
        l.rowCount = std::max(l.rowCount, r + 1);
    return l;
}

// Rows of bubbles with these counts, centred, a hexagon's row step apart.
BubbleLayout rowsOf(const std::vector<int>& counts, float spacing, bool hex) {
    BubbleLayout l;
    const float step = hex ? spacing * 0.8660254f : spacing;
    // `counts` must not be empty: the size is unsigned, and 0 - 1 would wrap to a huge number.
    const float top = step * static_cast<float>(counts.size() - 1) * 0.5f;
    for (size_t r = 0; r < counts.size(); ++r)
        for (int i = 0; i < counts[r]; ++i) {
            // Each row is centred on x = 0: four bubbles at 0.92 stand at -1.38, -0.46, 0.46 and
            // 1.38. The half-step offset of a hexagonal grid comes from the counts alone, so rows
            // that differ by one interlock while two equal neighbours line up.
            l.centres.push_back(vec2((static_cast<float>(i) - (counts[r] - 1) * 0.5f) * spacing,
                                     top - static_cast<float>(r) * step));
            l.rows.push_back(static_cast<int>(r));
        }
    l.rowCount = static_cast<int>(counts.size());
    return l;
}

// [SECTION] 17: the two-board pop-it

} // namespace

// Builds both boards up front and shows only the first; the buttons then switch which one is
// active. Slot i of `Popit` and of `Flip` belongs to the same board.
void buildPopIt(Scene& scene) {
    const shell::InSceneShell shellUi = shell::addInSceneShell(scene);
    kit::addStage(scene, tableStage(vec3(0.f, 0.f, -0.9f), 16.5f, 60.f, palette::kLilacTop,
                                    palette::kLilacBottom, ui::hex(0xECE4F7)));

    SceneObject& toy = scene.spawn("PopIt");
    RaycastMousePopIt& popit = toy.add<RaycastMousePopIt>();
    // Must match the layer spawnPopItBubble sets, or presses would find no bubble.
    popit.mask = kBubbleMask;
    popit.PopItSound = kit::addSound(toy, "pop");
    popit.confetti = shell::addConfetti(scene, vec3(0.f, 0.5f, 0.f), shell::ConfettiStyle::Burst);

    struct Plan {
        const char* name;
        BoardShape shape;
        vec2 size;
        BubbleLayout layout;
        // Both are local depths, so rest below surface means the bubbles' base is raised. The
        // skirt must still reach the plate: on Board0 the base is 0.1 above it and the skirt is
        // 0.24 * 0.78 = 0.187 long; on Board1 it is 0.1 against 0.154.
        float surface, rest;
        vec4 color;
        float hue;
    };
    // rowsOf knows nothing of the outline, so counts, spacing and size have to be matched by hand.
    // Board0's outer bubbles reach 1.38 + 0.39 = 1.77 from the middle, and its plate 0.45 * 4.4 =
    // 1.98.
    Plan plans[2] = {
        {"Board0", BoardShape::RoundedSquare, vec2(4.4f, 5.6f), rowsOf({4, 4, 4, 4, 4, 4}, 0.92f, false),
         0.3f, 0.2f, ui::hex(0xFFF4E4), 0.f},
        {"Board1", BoardShape::Octagon, vec2(5.3f, 6.2f), rowsOf({4, 5, 6, 7, 7, 6, 5, 4}, 0.73f, true), 0.f,
         -0.1f, ui::hex(0xF4F0FF), 0.55f},
    };
    for (int i = 0; i < 2; ++i) {
        const Plan& p = plans[i];
        SceneObject& board = spawnBoard(scene.spawn(std::string(p.name) + "Root"), p.name);
        // Made at size 1 and then stretched per axis, because these boards have their own width
        // and height while boardOutline takes a single size.
        std::vector<vec2> outline = boardOutline(p.shape, 1.f);
        for (vec2& v : outline)
            v *= p.size;
        addPlate(board, outline, p.surface, p.color);
        const float scale = i == 0 ? 0.78f : 0.64f;
        for (size_t k = 0; k < p.layout.centres.size(); ++k) {
            const vec2 c = p.layout.centres[k];
            spawnPopItBubble(board, "Bubble" + std::to_string(k), vec3(c, p.rest), scale, true,
                             rowColor(p.layout.rows[k], p.layout.rowCount, p.hue));
        }
        popit.Popit[static_cast<size_t>(i)] = board;
        popit.Flip[static_cast<size_t>(i)] = addFlipAnimation(board);
        // Deactivated only after its bubbles and flip animation are in place.
        board.setActive(i == 0);
    }

    // Which board shows is the player's choice; the count runs on across a change.
    SceneObject& canvas = ui::canvas(scene, "ToyCanvas", 10);
    const char* names[2] = {"Squares", "Rainbow"};
    for (int i = 0; i < 2; ++i) {
        SceneObject& b = ui::button(canvas, std::string("ShowBoard") + std::to_string(i),
                                    {.anchor = vec2(0.5f, 0.f),
                                     .position = vec2(i == 0 ? -140.f : 140.f, 200.f),
                                     .size = vec2(240.f, 96.f)},
                                    names[i], i == 0 ? palette::kPink : palette::kLavender);
        // The handler keeps its own copy of the board references and of i, as the loop variable is
        // gone by the time of a click. It sets both boards on each click, so exactly the chosen
        // one shows, and it leaves the pop count alone.
        b.get<Button>()->onClick += [boards = popit.Popit, i] {
            for (int k = 0; k < 2; ++k)
                if (boards[static_cast<size_t>(k)])
                    boards[static_cast<size_t>(k)]->setActive(k == i);
        };
    }
    (void)shellUi;
}

// [SECTION] 33, 37, 38: the themed boards

namespace {

// A board is known by its place in the list: the same index serves its NoOfPops, its button, the
// `Popit` entry and the variant chooser.
struct ThemedBoard {
    const char* title;
    BoardShape shape;
    vec4 color; // the button's and the plate's tint
    float hue;  // where the rainbow of its rows starts
};

// Sets up what the themed scenes have in common. The confetti and the boards are left to the
// caller, which adds them to the component returned.
AnimalFidget& addThemedToy(Scene& scene, const shell::InSceneShell& shellUi, SceneObject& canvas) {
    SceneObject& toy = scene.spawn("AnimalFidget");
    AnimalFidget& fidget = toy.add<AnimalFidget>();
    fidget.mask = kBubbleMask;
    fidget.PopItSound = kit::addSound(toy, "pop");
    fidget.Clapping = kit::addSound(toy, "applause");
    fidget.uih = shellUi.handler;
    shell::StressMeter& meter = shell::addStressMeter(canvas);
    // The scene wires the band check to the slider, as the themed boards expect.
    meter.listen();
    fidget.meter = meter;
    return fidget;
}

// A row (or two) of boards with their choice buttons; `locked` boards come after the free ones.
void buildThemedBoards(Scene& scene, const std::vector<ThemedBoard>& boards, int freeBoards, float zPosition,
                       vec4 top, vec4 bottom, vec4 table, const char* unlockPrefix) {
    const shell::InSceneShell shellUi = shell::addInSceneShell(scene);
    kit::addStage(scene, tableStage(vec3(0.f, 0.f, 0.1f), 15.f, 60.f, top, bottom, table));
    SceneObject& canvas = ui::canvas(scene, "ToyCanvas", 10);
    AnimalFidget& fidget = addThemedToy(scene, shellUi, canvas);
    fidget.confetti = shell::addConfetti(scene, vec3(0.f, 0.5f, 0.f), shell::ConfettiStyle::Burst);

    SceneObject& root = scene.spawn("Boards");
    SceneObject& row = canvas.spawnChild("BoardButtons");
    const int perRow = 4;
    // Rounds up: 4 boards take one row, 5 to 8 take two.
    const int rows = (static_cast<int>(boards.size()) + perRow - 1) / perRow;
    // Each further row adds 104 to the height and half of that to the position, so a panel placed
    // by its centre keeps its lower edge at 98.
    row.add<RectTransform>().place(vec2(0.5f, 0.f), vec2(0.f, 150.f + 52.f * (rows - 1)),
                                   vec2(680.f, 104.f * rows));
    scene.spawn("RewardVideo").add<shell::RewardVideo>();
    std::vector<SceneObject*> buttons;

    for (size_t i = 0; i < boards.size(); ++i) {
        const ThemedBoard& t = boards[i];
        SceneObject& board = spawnBoard(root, std::string("Board") + std::to_string(i));
        std::vector<vec2> outline = boardOutline(t.shape, 5.2f);
        addPlate(board, outline, 0.f, glm::mix(t.color, vec4(1.f), 0.55f));
        // The domes are 0.58 wide, so a spacing of 0.66 leaves 0.08 between neighbours. The margin
        // of 0.42 less the dome's radius of 0.29 leaves 0.13 to the outline, just clear of the
        // rim's 0.1 tube.
        const BubbleLayout layout = pack(outline, 0.66f, 0.42f);
        NoOfPops& pops = board.add<NoOfPops>();
        pops.PopNo = static_cast<int>(i);
        // The same depth the bubbles are spawned at below; keep the two equal. Its size must stay
        // under the skirt's 0.24 * 0.58 = 0.139, or a gap shows over the plate.
        pops.ZPosition = zPosition;
        for (size_t k = 0; k < layout.centres.size(); ++k)
            pops.AllPopIts.push_back(
                spawnPopItBubble(board, "Bubble" + std::to_string(k), vec3(layout.centres[k], zPosition), 1.f,
                                 true, rowColor(layout.rows[k], layout.rowCount, t.hue), 0.58f));
        // Taken from the list because the number of bubbles that fit depends on the shape.
        pops.noofpopits = static_cast<int>(pops.AllPopIts.size());
        addFlipAnimation(board);
        fidget.Popit.push_back(board);
        board.setActive(i == 0);

        // Fills the panel from the top left, four to a row, 168 apart: board 5 gives r = 1 and c =
        // 1, so its button is at (-84, -156).
        const int r = static_cast<int>(i) / perRow, c = static_cast<int>(i) % perRow;
        SceneObject& button = ui::button(row, std::string("BoardButton") + std::to_string(i),
                                         {.anchor = vec2(0.5f, 1.f),
                                          .position = vec2((c - 1.5f) * 168.f, -52.f - 104.f * r),
                                          .size = vec2(156.f, 88.f)},
                                         t.title, t.color);
        if (SceneObject* label = button.find("Label")) {
            label->get<Label>()->color = palette::kText;
            label->get<Label>()->fontSize = ui::type::kCaption;
        }
        Button& b = *button.get<Button>();
        b.disabledColor = vec4(0.8f, 0.8f, 0.86f, 1.f); // the chosen board's button sits pressed in
        // `Btns`, `buttons` and `Popit` each gain one entry per pass and so stay in the same
        // order, which the chooser's index depends on.
        fidget.Btns.push_back(b);
        buttons.push_back(&button);
    }
    // The locked boards open again for good by their stored keys.
    kit::addVariantChooser(scene, buttons, {.freeVariants = freeBoards, .unlockPrefix = unlockPrefix},
                           zen::bound(Ref<AnimalFidget>(fidget), [](AnimalFidget& f, int i) {
                               // The index comes from `buttons` and is used on `Popit` without a
                               // range check, so the lists must be equally long. If the board is
                               // gone neither call runs and the current choice stands.
                               if (const Ref<SceneObject>& target = f.Popit[static_cast<size_t>(i)]) {
                                   f.ActiveObject(*target);
                                   f.GunNoFunction(i);
                               }
                           }));
    // Starts the toy on board 0, the one left active by the loop, once all boards and buttons have
    // been added.
    fidget.GunNoFunction(0);
}

} // namespace

// The order of the list decides what is free: with 2 free boards, Kitty and Bear are open and
// Bunny and Fish locked. The bubbles' base sits 0.13 above the plate.
void buildAnimalPopIt(Scene& scene) {
    buildThemedBoards(scene,
                      {{"Kitty", BoardShape::Cat, palette::kPink, 0.f},
                       {"Bear", BoardShape::Bear, palette::kApricot, 0.1f},
                       {"Bunny", BoardShape::Bunny, palette::kLavender, 0.6f},
                       {"Fish", BoardShape::Fish, palette::kSky, 0.45f}},
                      2, -0.13f, palette::kWarmTop, palette::kWarmBottom, ui::hex(0xF3E6D8), "animalpopit");
}

// Eight boards make two rows of buttons. Heart and Star are the free ones; putting a board before
// them would change that.
void buildToysPopIt(Scene& scene) {
    buildThemedBoards(scene,
                      {{"Heart", BoardShape::Heart, palette::kCoral, 0.9f},
                       {"Star", BoardShape::Star, palette::kButter, 0.1f},
                       {"Circle", BoardShape::Circle, palette::kMint, 0.3f},
                       {"Hexagon", BoardShape::Hexagon, palette::kSky, 0.5f},
                       {"Flower", BoardShape::Flower, palette::kPink, 0.8f},
                       {"Square", BoardShape::RoundedSquare, palette::kLavender, 0.65f},
                       {"Octagon", BoardShape::Octagon, palette::kApricot, 0.05f},
                       {"Cloud", BoardShape::Cloud, palette::kSky, 0.55f}},
                      2, -0.1f, palette::kCoolTop, palette::kCoolBottom, ui::hex(0xDCEAF6), "toyspopit");
}

// Has a single board with bubbles at fixed poses, so it needs no packing, choice buttons or
// variant chooser.
void buildKidsPopIt(Scene& scene) {
    const shell::InSceneShell shellUi = shell::addInSceneShell(scene);
    kit::addStage(scene, tableStage(vec3(0.1f, 0.f, -0.1f), 21.f, 62.f, palette::kWarmTop,
                                    palette::kWarmBottom, ui::hex(0xF6E8DA)));
    SceneObject& canvas = ui::canvas(scene, "ToyCanvas", 10);
    AnimalFidget& fidget = addThemedToy(scene, shellUi, canvas);
    fidget.confetti = shell::addConfetti(scene, vec3(0.1f, 0.5f, -0.3f), shell::ConfettiStyle::Burst);

    // The kids board lies in the table's plane: x right, z up the screen, bubbles rising along y.
    SceneObject& board = scene.spawn("KidsBoard");
    board.transform().setPosition(vec3(0.1f, 0.f, -0.35f));
    // Only the plate and rim hang under the turned "Shape" child. The board itself stays unturned,
    // so the bubbles can use the poses as they are, with y up.
    SceneObject& shape = board.spawnChild("Shape");
    shape.transform().setLocalRotation(quatFromEuler(vec3(90.f, 0.f, 0.f)));
    std::vector<vec2> outline = boardOutline(BoardShape::Teddy, 8.8f);
    // The outline's y becomes the board's z under the turned child, so this moves the plate 0.1
    // right and 0.3 down the screen beneath the bubbles.
    for (vec2& v : outline)
        v += vec2(0.1f, -0.3f);
    addPlate(shape, outline, 0.f, ui::hex(0xFFD9A8));
    NoOfPops& pops = board.add<NoOfPops>();
    const vec4 colors[] = {palette::kPink,     palette::kSky,     palette::kMint, palette::kButter,
                           palette::kLavender, palette::kApricot, palette::kCoral};
    for (int i = 0; i < NoOfPops::kKidsBubbles; ++i) {
        const NoOfPops::KidsPose& p = NoOfPops::kKidsPoses[i];
        // The colours repeat after seven, so bubble 7 is pink again; the 7 must match the length
        // of `colors`. The drawn dome is 0.52 times the pose's scale, while the root keeps that
        // scale itself.
        pops.AllPopIts.push_back(spawnPopItBubble(board, "Bubble" + std::to_string(i), p.position, p.scale,
                                                  false, colors[i % 7], 0.52f));
    }
    pops.noofpopits = NoOfPops::kKidsBubbles;
    // The only entry, at index 0; `Btns` stays empty in this scene.
    fidget.Popit.push_back(board);
    // The vector is the board's own +z, which runs up the screen here; on a board from spawnBoard
    // that direction is local +y.
    fidget.Flip.push_back(addFlipAnimation(board, vec3(0.f, 0.f, 1.f)));
}

void registerPopItScenes() {
    // Several fingers pop several bubbles; the themed boards are played with one.
    kit::registerToy(kPopItIndex, buildPopIt, {.multiTouch = true});
    kit::registerToy(kBubbleWrapIndex, buildBubbleWrap, {.multiTouch = true});
    // These three indices come from AnimalFidget's own constants, so the component and the
    // registration share one set of scene numbers.
    kit::registerToy(AnimalFidget::kKidsScene, buildKidsPopIt, {.multiTouch = false});
    kit::registerToy(AnimalFidget::kAnimalScene, buildAnimalPopIt, {.multiTouch = false});
    kit::registerToy(AnimalFidget::kToysScene, buildToysPopIt, {.multiTouch = false});
}

} // namespace toys::tactile
