// Builder of the bubble wrap (18): a sheet of clear bubbles on a coloured backing, a few bombs
// hidden under them, the pop counter and the stress meter.
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/StressMeter.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "toys/tactile/BomberWrap.h"
#include "toys/tactile/FidgetWrap.h"
#include "toys/tactile/PopItLook.h"
#include "toys/tactile/PopItScenes.h"

#include <string>

namespace toys::tactile {

using namespace zen;
namespace palette = zen::ui::palette;

namespace {

constexpr int kColumns = 7, kRows = 10;
constexpr float kSpacing = 0.8f, kBubbleScale = 0.7f;
// Bomb bubbles, by row and column: spread so no two blasts share a neighbour.
constexpr int kBombCells[][2] = {{1, 1}, {2, 5}, {5, 3}, {7, 0}, {8, 5}};

// Lays the cells out as a honeycomb centred on the sheet. Even rows move a quarter cell left and
// odd rows a quarter right, half a cell between them, and rows are 0.8 * 0.88 = 0.704 apart. Cell
// (0, 0) lands at x = (0 - 3 - 0.25) * 0.8 = -2.6, z = 4.5 * 0.704 = 3.168, and cell (1, 0) at x =
// -2.2.
vec3 cellPosition(int row, int col) {
    const float x =
        (static_cast<float>(col) - (kColumns - 1) * 0.5f + ((row % 2) ? 0.25f : -0.25f)) * kSpacing;
    const float z = ((kRows - 1) * 0.5f - static_cast<float>(row)) * kSpacing * 0.88f;
    return vec3(x, 0.f, z);
}

// Clear plastic: a fresh bubble is glossy with a bright rim; a popped one is crumpled and dull.
std::shared_ptr<Material> clearPlastic(float alpha, vec4 tint, float gloss) {
    // The separate alpha replaces the tint's own. Gloss is meant to run from 0 to 1, which takes
    // smoothness from 0.3 to 0.9, specular from 0.1 to 1 and rim from 0.1 to 0.7.
    auto m = Material::glass(vec4(vec3(tint), alpha));
    m->smoothness = 0.3f + 0.6f * gloss;
    m->specular = 0.1f + 0.9f * gloss;
    m->rim = 0.1f + 0.6f * gloss;
    return m;
}

} // namespace

void buildBubbleWrap(Scene& scene) {
    shell::addInSceneShell(scene);
    kit::addStage(scene, tableStage(vec3(0.f, 0.f, 0.9f), 22.f, 62.f, palette::kCoolTop, palette::kCoolBottom,
                                    ui::hex(0xD9E9F5)));
    SceneObject& canvas = ui::canvas(scene, "ToyCanvas", 10);

    SceneObject& toy = scene.spawn("FidgetWrap");
    FidgetWrap& wrap = toy.add<FidgetWrap>();
    wrap.mask = kBubbleMask;
    wrap.PopItSound = kit::addSound(toy, "pop");
    wrap.meter = shell::addStressMeter(canvas);
    wrap.confetti = shell::addConfetti(scene, vec3(0.f, 0.5f, 0.f), shell::ConfettiStyle::Burst);

    // The counter: the scene's running total, under the meter.
    SceneObject& pill =
        ui::panel(canvas, "CounterPill",
                  {.anchor = vec2(0.5f, 1.f), .position = vec2(0.f, -300.f), .size = vec2(260.f, 100.f)});
    pill.get<Image>()->cornerRadius = 50.f;
    SceneObject& count = ui::label(
        pill, "TextCounter", {.anchor = vec2(0.5f), .position = vec2(-44.f, 0.f), .size = vec2(140.f, 90.f)},
        "0", ui::type::kTitle, palette::kText);
    count.get<Label>()->face = FontFace::Bold;
    count.get<Label>()->alignment = HAlign::Right;
    SceneObject& caption = ui::label(
        pill, "Caption", {.anchor = vec2(0.5f), .position = vec2(78.f, -10.f), .size = vec2(96.f, 40.f)},
        "pops", ui::type::kCaption, palette::kTextSecondary);
    caption.get<Label>()->alignment = HAlign::Left;
    wrap.TextCounter = Ref<Label>(count.get<Label>());

    SceneObject& sheet = scene.spawn("Sheet");
    // Sized from the grid, so it follows a change of rows or columns: 7 * 0.8 + 0.6 = 6.2 wide and
    // 10 * 0.704 + 0.5 = 7.54 deep. Its top lies at -0.08 + 0.06 = -0.02, just under the bubbles.
    kit::spawnMesh(sheet, "Backing",
                   primitives::roundedBox(
                       vec3(kColumns * kSpacing + 0.6f, 0.12f, kRows * kSpacing * 0.88f + 0.5f), 0.06f, 2),
                   Material::silicone(palette::kSky), {.position = vec3(0.f, -0.08f, 0.f)});

    // The looks are shared across the sheet, so changing one of these materials later would change
    // every bubble that uses it. A single bubble has its own hidden "Popped" child for its popped
    // state instead.
    auto bubbleLook = clearPlastic(0.42f, vec4(1.f), 1.f);
    auto poppedLook = clearPlastic(0.55f, vec4(0.6f, 0.72f, 0.85f, 1.f), 0.f);
    auto bombLook = Material::silicone(palette::kText);
    bombLook->smoothness = 0.7f;
    bombLook->specular = 0.5f;
    auto fuseLook = Material::silicone(palette::kApricot);
    auto sparkLook = Material::unlit(palette::kButter);
    sparkLook->emission = vec3(1.f, 0.7f, 0.2f);

    // Holds the same bubbles as wrap.BubblesWrap, but by row and column, so that the bomb cells
    // can be looked up directly.
    std::vector<std::vector<Ref<SceneObject>>> grid(kRows, std::vector<Ref<SceneObject>>(kColumns));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Numbered row by row: row 2, column 5 is 2 * 7 + 5, "Bubble19".
            SceneObject& b = sheet.spawnChild("Bubble" + std::to_string(r * kColumns + c));
            b.setLayer(kBubbleLayer);
            b.transform().setLocalPosition(cellPosition(r, c));
            b.transform().setLocalScale(vec3(kBubbleScale));
            MeshRenderer& mr = b.add<MeshRenderer>().set(domeMesh(DomeDetail::Sheet), bubbleLook);
            mr.castShadows = false;
            SphereCollider& col = b.add<SphereCollider>();
            col.setRadius(kDomeRadius);
            col.setCenter(vec3(0.f, 0.08f, 0.f));
            // Child 0: the popped bubble, a flattened crinkled dome, hidden until popped.
            SceneObject& popped = b.spawnChild("Popped");
            popped.add<MeshRenderer>().set(domeMesh(DomeDetail::Sheet), poppedLook).castShadows = false;
            popped.get<MeshRenderer>()->setBlendWeight(0, 1.f);
            popped.transform().setLocalScale(vec3(0.96f, 0.4f, 0.96f));
            popped.setActive(false);
            grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = b;
            wrap.BubblesWrap.push_back(b);
        }

    // Needs the finished grid: a blast also reaches bubbles in the next row, and "Popped" must
    // already be child 0 for the bomb to become child 1.
    for (const auto& cell : kBombCells) {
        SceneObject& b = *grid[static_cast<size_t>(cell[0])][static_cast<size_t>(cell[1])];
        // Child 1: the bomb, shown once its bubble is popped.
        SceneObject& bombObject = b.spawnChild("Bomb");
        MeshRenderer& bomb = bombObject.add<MeshRenderer>().set(primitives::sphere(0.3f, 14, 10), bombLook);
        bombObject.transform().setLocalPosition(vec3(0.f, 0.28f, 0.f));
        SceneObject& fuse =
            kit::spawnMesh(bombObject, "Fuse", primitives::cylinder(0.05f, 0.18f, 8), fuseLook,
                           {.position = vec3(0.08f, 0.3f, 0.f), .euler = vec3(0.f, 0.f, -25.f)});
        SceneObject& spark = fuse.spawnChild("Spark");
        spark.add<MeshRenderer>().set(primitives::sphere(0.06f, 8, 6), sparkLook).castShadows = false;
        spark.transform().setLocalPosition(vec3(0.f, 0.12f, 0.f));
        // Hiding the parent hides the fuse and spark with it.
        bombObject.setActive(false);

        BomberWrap& bomber = b.add<BomberWrap>();
        bomber.Bomb = bomb;
        bomber.BlastSound = kit::addSound(b, "thud", {.pitch = 0.7f});
        const vec3 at = b.transform().localPosition();
        // The reach is 0.8 * 1.2 = 0.96. Neighbours in the same row are 0.8 away and those in the
        // next rows about 0.81 (0.4 across, 0.704 along), while the next nearest are about 1.39
        // away. So an inner bomb gets its six direct neighbours, and the one at the left edge, (7,
        // 0), gets five. The bomb's own bubble is left out.
        for (const Ref<SceneObject>& other : wrap.BubblesWrap)
            if (other.get() != &b && glm::length(other->transform().localPosition() - at) < kSpacing * 1.2f)
                bomber.Wraps.push_back(Ref<MeshRenderer>(other->get<MeshRenderer>()));
        // Pushed in step with Bombs, so the same index in both lists means the same bomb.
        wrap.Bomberreset.push_back(bomber);
        wrap.Bombs.push_back(bombObject);
    }
}

} // namespace toys::tactile
