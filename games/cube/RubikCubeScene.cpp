// The Rubik cube scene: 26 glossy pieces, the fixed ray grids, the colour map and the controls.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/cube/Automate.h"
#include "games/cube/CubeMap.h"
#include "games/cube/CubeScenes.h"
#include "games/cube/CubeState.h"
#include "games/cube/PivotRotationCube.h"
#include "games/cube/ReadCube.h"
#include "games/cube/RotateCube.h"
#include "games/cube/SelectFace.h"
#include "games/cube/SolveTwoPhase.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"

#include <cmath>
#include <string>

namespace games::cube {

using namespace zen;

namespace {

// Pieces stand one unit apart, so a side of 0.96 leaves a gap of 0.04 between neighbours.
constexpr float kBodySize = 0.96f;
// Leaves a dark border of 0.06 on each side of the sticker.
constexpr float kStickerSize = 0.84f;
constexpr float kStickerDepth = 0.04f;

// The normal decides which pieces get a sticker of this face, and the letter starts that sticker's
// name. An entry's index also selects its material.
struct FaceLook {
    char letter;
    vec3 normal; // where the face sits on the solved cube
    const char* color;
};

// Ray directions fix the faces: up +y, down -y, front -x, back +x, left +z, right -z.
constexpr FaceLook kFaces[] = {
    {'U', {0, 1, 0}, "#FFD21F"}, {'D', {0, -1, 0}, "#F7F7F2"}, {'F', {-1, 0, 0}, "#FF7A1A"},
    {'B', {1, 0, 0}, "#E0283C"}, {'L', {0, 0, 1}, "#1FB85A"},  {'R', {0, 0, -1}, "#1E6CE0"},
};

// Draws a square with rounded corners as four quarter arcs of six points each, 24 in all. The
// straight edges arise where one arc's last point joins the next arc's first.
std::shared_ptr<Mesh> stickerMesh() {
    std::vector<vec2> outline;
    const float h = kStickerSize * 0.5f, r = 0.13f;
    // The centres go counter-clockwise from the upper right, in step with the arc angles. Another
    // order would make the outline cross itself.
    const vec2 centres[] = {{h - r, h - r}, {-(h - r), h - r}, {-(h - r), -(h - r)}, {h - r, -(h - r)}};
    constexpr int kArc = 5;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= kArc; ++k) {
            // Corner c sweeps from 90c to 90c + 90 degrees. Corner 0 ends at (0.29, 0.42) and
            // corner 1 starts at (-0.29, 0.42), which gives the top edge.
            const float a = (c * 90.f + 90.f * k / kArc) * kDeg2Rad;
            outline.push_back(centres[c] + r * vec2(std::cos(a), std::sin(a)));
        }
    return primitives::extrude(outline, kStickerDepth, 40.f);
}

// Spawned in the scene and not under the cube, so the ray origins stay put while the cube turns.
SceneObject& rayTransform(Scene& scene, const char* name, vec3 at) {
    SceneObject& t = scene.spawn(name);
    t.transform().setPosition(at);
    return t;
}

// Adds the nine cells row by row from the top left. CubeMap expects them in ray order, so the
// order of creation matters.
SceneObject& mapPanel(SceneObject& parent, const char* name, vec2 at, float cell) {
    SceneObject& panel = parent.spawnChild(name);
    panel.add<RectTransform>().place({0.f, 1.f}, at, {cell * 3.f, cell * 3.f});
    for (int k = 0; k < 9; ++k) {
        SceneObject& c = panel.spawnChild(std::to_string(k));
        // Column is k % 3 and row is k / 3, with y going down, and each cell is inset by 1 on
        // every side. With cells of 24, k = 5 lands in column 2, row 1, at (49, -25).
        c.add<RectTransform>().place({0.f, 1.f}, {(k % 3) * cell + 1.f, -(k / 3) * cell - 1.f},
                                     {cell - 2.f, cell - 2.f});
        Image& img = c.add<Image>();
        img.cornerRadius = 4.f;
        img.color = ui::palette::kDisabled;
    }
    return panel;
}

} // namespace

// Builds the visible cube first, then the map and controls, then the logic components, which are
// wired to one another and to the objects already made. The positions of the faces, the ray
// origins and the map panels have to agree, or a reading would end up under the wrong face.
void buildRubikCube(Scene& scene) {
    RenderSettings::current().shadowDistance = 30.f;

    kit::addStage(scene, {.camera = {-11.4f, 9.4f, -11.4f},
                          .lookAt = {0.f, -0.35f, 0.f},
                          .fieldOfView = 38.f,
                          .nearPlane = 0.3f,
                          .skyTop = ui::palette::kCoolTop,
                          .skyBottom = ui::palette::kCoolBottom,
                          .light = {0.75f, -1.1f, 0.2f},
                          .floor = kit::FloorDef{.name = "Stand",
                                                 .mesh = primitives::cylinder(2.5f, 0.16f, 48),
                                                 .material = Material::silicone(colorFromHex("#C9D8EE")),
                                                 .pose = {.position = {0.f, -2.55f, 0.f}}}});

    // The cube root and its resting orientation.
    SceneObject& target = scene.spawn("CubeTarget");
    SceneObject& root = scene.spawn("RubikCube");
    RotateCube& swing = root.add<RotateCube>();
    // The target is a separate object, not a parent: the swing eases the cube towards its
    // orientation.
    swing.target = target;

    auto body = primitives::roundedBox(vec3(kBodySize), 0.14f, 3);
    auto bodyMat = std::make_shared<Material>();
    bodyMat->color = colorFromHex("#17181D");
    bodyMat->smoothness = 0.8f;
    bodyMat->specular = 0.55f;
    // Dark core: plugs the gaps where four rounded corners meet, as the mechanism of a real cube does.
    // It stays inside every layer's sweep (its corners reach 1.42, a turning layer covers 1.48).
    SceneObject& core = root.spawnChild("Core");
    core.add<MeshRenderer>().set(primitives::cube(vec3(2.f)), bodyMat).castShadows = false;
    auto sticker = stickerMesh();
    // One material per face colour, shared by the nine stickers that show it.
    std::shared_ptr<Material> stickerMats[6];
    for (int f = 0; f < 6; ++f) {
        stickerMats[f] = std::make_shared<Material>();
        stickerMats[f]->color = colorFromHex(kFaces[f].color);
        stickerMats[f]->smoothness = 0.82f;
        stickerMats[f]->specular = 0.5f;
    }
    int stickerCount = 0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (x == 0 && y == 0 && z == 0)
                    continue; // the hidden core is never seen, read or turned
                const vec3 at{float(x), float(y), float(z)};
                // The name shifts each coordinate from -1..1 to 0..2, so the piece at (-1, 0, 1)
                // is "Cube 012".
                SceneObject& piece = kit::spawnMesh(
                    root, "Cube " + std::to_string(x + 1) + std::to_string(y + 1) + std::to_string(z + 1),
                    body, bodyMat, {.position = at});
                // Counts the stickers on the piece: one means a face centre, two an edge and three
                // a corner.
                int outside = 0;
                for (int f = 0; f < 6; ++f) {
                    const vec3 n = kFaces[f].normal;
                    // The dot product is -1, 0 or 1 here, so the test keeps just the faces this
                    // piece lies on. The piece at (-1, 1, 0) passes for U and F.
                    if (glm::dot(n, at) < 0.5f)
                        continue;
                    ++outside;
                    std::string stickerName(1, kFaces[f].letter); // appended: GCC 12 -O3 misreads a + here
                    // The number runs on over all the faces, which keeps the names unique. The
                    // first piece, at (-1, -1, -1), gets D1, F2 and R3.
                    stickerName += std::to_string(++stickerCount);
                    SceneObject& s = piece.spawnChild(stickerName);
                    s.setLayer(kStickerLayer);
                    // The offset comes to 0.495, which sinks the sticker's back 0.005 into the
                    // body, so no gap shows and the surfaces do not coincide.
                    s.transform().setLocalPosition(n * (kBodySize * 0.5f + kStickerDepth * 0.5f - 0.005f));
                    // The up vector must not be parallel to the normal, so the top and bottom
                    // faces use z in place of y.
                    s.transform().setLocalRotation(
                        lookRotation(n, std::abs(n.y) > 0.5f ? vec3(0, 0, 1) : vec3(0, 1, 0)));
                    MeshRenderer& mr = s.add<MeshRenderer>().set(sticker, stickerMats[f]);
                    mr.castShadows = false;
                    // This thin box on the sticker layer is what the reading rays hit.
                    s.add<BoxCollider>().setSize(vec3(kStickerSize, kStickerSize, kStickerDepth));
                }
                // A piece with a single sticker is a face centre. These six carry the component
                // that turns a layer.
                if (outside == 1)
                    piece.add<PivotRotationCube>();
            }

    // The colour map, an unfolded net: U above F, then L F R B, then D below F.
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    constexpr float kCell = 24.f;
    // A dark card, so the white face shows.
    SceneObject& card = ui::panel(
        canvas, "CubeMapCard",
        {.anchor = {0.5f, 1.f}, .position = {0.f, -112.f}, .size = {12 * kCell + 32.f, 9 * kCell + 32.f}},
        colorFromHex("#34374C"));
    // The net is four faces wide and three high, with a margin of 16 all round. Back starts at x =
    // 16 + 216 = 232 and ends at 304 on a card 320 wide.
    const float ox = 16.f, oy = -16.f, face = 3 * kCell;
    CubeMap& map = card.add<CubeMap>();
    map.up = mapPanel(card, "Up", {ox + face, oy}, kCell);
    map.left = mapPanel(card, "Left", {ox, oy - face}, kCell);
    map.front = mapPanel(card, "Front", {ox + face, oy - face}, kCell);
    map.right = mapPanel(card, "Right", {ox + 2 * face, oy - face}, kCell);
    map.back = mapPanel(card, "Back", {ox + 3 * face, oy - face}, kCell);
    map.down = mapPanel(card, "Down", {ox + face, oy - 2 * face}, kCell);

    SceneObject& error = ui::label(canvas, "ErrorMessage",
                                   {.anchor = {0.5f, 0.f}, .position = {0.f, 372.f}, .size = {640.f, 48.f}},
                                   "", ui::type::kBody, ui::palette::kDanger);
    SceneObject& field = ui::inputField(canvas, "ShuffleSize", "Moves", {200.f, 96.f});
    field.get<RectTransform>()->place({0.5f, 0.f}, {-170.f, 270.f}, {200.f, 96.f});
    InputField& input = *field.get<InputField>();
    input.contentType = ContentType::IntegerNumber;
    // Six characters still admit numbers above kMaxShuffle, so this limits the typing and not the
    // shuffle's range.
    input.characterLimit = 6;
    // The starting value lies above kMinShuffle, since a length of exactly 10 would be ignored.
    input.setText("20");
    SceneObject& shuffle =
        ui::button(canvas, "Shuffle",
                   {.anchor = {0.5f, 0.f}, .position = {90.f, 270.f}, .size = {300.f, 96.f}}, "Shuffle");
    SceneObject& solve =
        ui::button(canvas, "Solve", {.anchor = {0.5f, 0.f}, .position = {0.f, 160.f}, .size = {520.f, 96.f}},
                   "Solve", ui::palette::kSuccess);

    // The cube's logic.
    SceneObject& logic = scene.spawn("CubeLogic");
    AudioSource& turnSound = kit::addSound(logic, "click");
    CubeState& state = logic.add<CubeState>();
    state.AS = turnSound;
    // Set only now because the map is built before the state exists.
    map.cubeState = state;
    ReadCube& read = logic.add<ReadCube>();
    // The origins stand 3 units out along the face normals. That is beyond the resting stickers at
    // about 1.515 and beyond the cube's corners, which stay under 2.63 however it is turned.
    read.tUp = rayTransform(scene, "tUp", {0.f, 3.f, 0.f});
    read.tDown = rayTransform(scene, "tDown", {0.f, -3.f, 0.f});
    read.tLeft = rayTransform(scene, "tLeft", {0.f, 0.f, 3.f});
    read.tRight = rayTransform(scene, "tRight", {0.f, 0.f, -3.f});
    read.tFront = rayTransform(scene, "tFront", {-3.f, 0.f, 0.f});
    read.tBack = rayTransform(scene, "tBack", {3.f, 0.f, 0.f});
    read.cubeState = state;
    read.cubeMap = map;
    SelectFace& select = logic.add<SelectFace>();
    select.cubeState = state;
    select.readCube = read;
    // Selection, shuffling and solving share this one swing, whose atRest tells when layers may
    // turn and the cube may be read.
    select.rotateCube = swing;
    Automate& automate = logic.add<Automate>();
    automate.cubeState = state;
    automate.readCube = read;
    automate.rotateCube = swing;
    automate.inShuffleSize = input;
    // The solver gets the same label below, so there is room for one message at a time.
    automate.txtErrorMessage = *error.get<Label>();
    SolveTwoPhase& solver = logic.add<SolveTwoPhase>();
    solver.readCube = read;
    solver.cubeState = state;
    solver.rotateCube = swing;
    solver.txtErrorMessage = *error.get<Label>();

    shuffle.get<Button>()->onClick += zen::bound(Ref<Automate>(automate), &Automate::Shuffle);
    solve.get<Button>()->onClick += zen::bound(Ref<SolveTwoPhase>(solver), &SolveTwoPhase::Solver);
    shell::addInSceneShell(scene);
}

} // namespace games::cube
