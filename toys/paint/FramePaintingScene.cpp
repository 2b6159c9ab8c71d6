// The frame painting: a picture frame on the wall with a line drawing to colour in, a colour picker
// for the brush and four frames to choose from (three behind ad locks). Painting fills the bar; at
// 96 % confetti rains and a fresh canvas comes.
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/paint/PaintBrush.h"
#include "engine/paint/PaintSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "shell/kit/VariantChooser.h"
#include "toys/paint/PaintScenes.h"
#include "toys/paint/PaintingCounter.h"
#include "toys/paint/PictureOutlines.h"

#include <string>

namespace toys::paint {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// The 8 by 9 cells divide 3.2 by 3.6 units into squares of 0.4, 72 in all. Changing the size or
// one of the cell counts alone would stretch them.
constexpr vec2 kCanvasSize{3.2f, 3.6f};
constexpr int kCellsX = 8, kCellsY = 9;
// The camera looks along +z, so a smaller z is nearer the viewer: the canvas stands in front of
// the wall at 0.2, and the bars, whose front is at -0.25, stand out before it.
constexpr float kCanvasZ = -0.05f;
constexpr int kFrames = 4;

// A frame's moulding: four bars round the canvas and a hanging cord above it.
SceneObject& frame(SceneObject& root, int k, vec4 wood, vec4 trim) {
    SceneObject& f = root.spawnChild("Frame" + std::to_string(k));
    const float w = kCanvasSize.x, h = kCanvasSize.y, t = 0.32f;
    auto mat = kit::silicone(wood, kit::kSatin);
    const auto bar = [&](const char* name, vec3 at, vec3 size) {
        kit::spawnMesh(f, name, primitives::roundedBox(size, 0.1f, 3), mat, {.position = at});
    };
    // Top and bottom span the outer width, 3.2 + 2 * 0.32 = 3.84, and so fill the corners; the
    // side bars are just as tall as the canvas and fit between them. Each bar's centre lies half a
    // bar outside the canvas edge, here at y = 1.8 + 0.16 = 1.96.
    bar("Top", {0.f, h * 0.5f + t * 0.5f, -0.1f}, {w + 2.f * t, t, 0.3f});
    bar("Bottom", {0.f, -h * 0.5f - t * 0.5f, -0.1f}, {w + 2.f * t, t, 0.3f});
    bar("Left", {-w * 0.5f - t * 0.5f, 0.f, -0.1f}, {t, h, 0.3f});
    bar("Right", {w * 0.5f + t * 0.5f, 0.f, -0.1f}, {t, h, 0.3f});
    auto gold = kit::chrome(trim);
    // The low bit of c picks the side and the high bit the height: c = 2 gives sx = -1 and sy = 1,
    // the top corner on the negative x side.
    for (int c = 0; c < 4; ++c) {
        const float sx = c % 2 ? 1.f : -1.f, sy = c / 2 ? 1.f : -1.f;
        kit::spawnMesh(f, "Corner" + std::to_string(c), primitives::sphere(0.12f, 14, 10), gold,
                       {.position = {sx * (w * 0.5f + t * 0.5f), sy * (h * 0.5f + t * 0.5f), -0.28f}});
    }
    kit::spawnMesh(f, "Nail", primitives::sphere(0.09f, 12, 8), gold,
                   {.position = {0.f, h * 0.5f + t + 0.55f, -0.05f}});
    return f;
}

} // namespace

void buildFramePainting(Scene& scene) {
    // Camera and target share x and y, so the view meets the picture square on and the frame keeps
    // its right angles. The stage's floor serves as the upright wall, set behind the backs of the
    // bars at z = 0.05.
    kit::addStage(scene, {.camera = {0.f, -0.6f, -13.6f},
                          .lookAt = {0.f, -0.6f, 0.f},
                          .fieldOfView = 36.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .light = {0.3f, -0.5f, 0.8f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Wall",
                                                 .mesh = primitives::quad({30.f, 30.f}),
                                                 .material = kit::silicone(hex(0xF4E6DA), kit::kMatte),
                                                 .pose = {.position = {0.f, 0.f, 0.2f}},
                                                 .castShadows = false}});

    // The index picks the drawing through a cast to PictureKind, so it is checked first; a value
    // outside 0 to 3 falls back to the first frame.
    const int chosen =
        PaintingCounter::FrameNo >= 0 && PaintingCounter::FrameNo < kFrames ? PaintingCounter::FrameNo : 0;
    SceneObject& root = scene.spawn("FramePainting");
    PaintingCounter& toy = root.add<PaintingCounter>();

    // The canvas: paper with the chosen frame's drawing, painted by the brush under the finger.
    SceneObject& canvasObj =
        kit::spawnMesh(root, "Canvas", primitives::quad(kCanvasSize), kit::silicone(vec4(1.f), kit::kMatte),
                       {.position = {0.f, 0.f, kCanvasZ}});
    // 512 by 576 pixels over 3.2 by 3.6 units is 160 pixels per unit both ways, so paint is not
    // stretched, and one cell covers 64 by 64 pixels.
    PaintSurface& surface = canvasObj.add<PaintSurface>().setup(512, 576, hex(0xFFFCF5));
    // The outline has to be on the canvas before keepAsBase is called, or the kept base would be
    // paper without the drawing.
    drawOutline(*surface.canvas(), static_cast<PictureKind>(chosen));
    surface.canvas()->keepAsBase();
    toy.p3d = surface;
    PaintBrush& brush = root.spawnChild("Brush").add<PaintBrush>();
    brush.surfaces = {surface};
    brush.brush = {.color = palette::kCoral, .radius = 18.f, .hardness = 0.6f};

    // The cells: invisible boxes just before the canvas that count the painted area.
    const vec2 cell = kCanvasSize / vec2(kCellsX, kCellsY);
    for (int y = 0; y < kCellsY; ++y)
        for (int x = 0; x < kCellsX; ++x) {
            SceneObject& c = root.spawnChild("Cell" + std::to_string(y * kCellsX + x));
            c.setLayer(kCellLayer);
            // Adding 0.5 gives the middle of a cell: the first lies at x = -1.6 + 0.2 = -1.4 and y
            // = -1.8 + 0.2 = -1.6. With 0.02 of thickness the box spans z from -0.08 to -0.06 and
            // stays clear of the canvas at -0.05.
            c.transform().setPosition({-kCanvasSize.x * 0.5f + cell.x * (x + 0.5f),
                                       -kCanvasSize.y * 0.5f + cell.y * (y + 0.5f), kCanvasZ - 0.02f});
            c.add<BoxCollider>().setSize({cell.x, cell.y, 0.02f});
            toy.Pops.emplace_back(c);
        }
    // The cells have a layer of their own, so this mask singles them out from the frame and the
    // canvas.
    toy.mask = 1u << kCellLayer;
    // One cell's share of the bar, 1/72 or about 0.0139. The 96 % mark takes 70 shares, since 69
    // come to about 95.8 %.
    toy.FillAmount = 1.f / static_cast<float>(kCellsX * kCellsY);

    SceneObject& frames = root.spawnChild("Frames");
    const vec4 woods[kFrames] = {hex(0xC99A6B), palette::kSky, palette::kPink, palette::kMint};
    const vec4 trims[kFrames] = {hex(0xF3D27A), hex(0xFFFFFF), hex(0xFFE3A8), hex(0xFFF4C2)};
    // All four frames are built in the same place. Index k means the same frame in woods, trims,
    // toy.Frame and the buttons below, so their orders must stay in step.
    for (int k = 0; k < kFrames; ++k)
        toy.Frame.emplace_back(frame(frames, k, woods[k], trims[k]));
    toy.SquezSound = kit::addSound(canvasObj, "soft_pop", {.volume = 0.5f});

    const shell::Confetti confetti = shell::addConfetti(scene, {0.f, 3.2f, -1.f}, shell::ConfettiStyle::Rain);
    toy.Celebrations = confetti.root;

    // The UI: the count and progress at the top, the picker and the frames at the bottom.
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& top = ui::panel(canvas, "Progress",
                                 {.anchor = {0.5f, 1.f}, .position = {0.f, -146.f}, .size = {600.f, 84.f}});
    SceneObject& count =
        ui::label(top, "Count", {.anchor = {0.f, 0.5f}, .position = {70.f, 0.f}, .size = {110.f, 64.f}}, "0",
                  ui::type::kTitle);
    count.get<Label>()->face = FontFace::Bold;
    toy.TextCounter = *count.get<Label>();
    SceneObject& bar = ui::slider(top, "FillBar", 0.f, 1.f, 0.f, {400.f, 40.f});
    bar.get<RectTransform>()->place({0.5f, 0.5f}, {90.f, 0.f}, {400.f, 40.f});
    bar.get<Slider>()->interactable = false; // the painting fills it, not the finger
    bar.find("Handle")->setActive(false);
    toy.FillBar = *bar.get<Slider>();

    SceneObject& tools =
        ui::panel(canvas, "Tools", {.anchor = {0.5f, 0.f}, .position = {0.f, 118.f}, .size = {680.f, 290.f}});
    SceneObject& picker = ui::colorPicker(tools, "Picker", palette::kCoral, {300.f, 262.f});
    picker.get<RectTransform>()->place({0.f, 0.5f}, {24.f, 0.f}, {300.f, 262.f});
    const Ref<PaintBrush> brushRef(brush);
    // The listener holds a Ref and tests it, so a colour change that comes after the brush is gone
    // does nothing.
    picker.get<ColorPicker>()->onColorChanged += [brushRef](vec4 c) {
        if (brushRef)
            brushRef->brush.color = c;
    };

    std::vector<SceneObject*> frameButtons;
    for (int k = 0; k < kFrames; ++k) {
        SceneObject& b = ui::button(tools, "FrameButton" + std::to_string(k), std::to_string(k + 1),
                                    {124.f, 124.f}, woods[k]);
        // Two columns and two rows, measured from the panel's right edge: k % 2 gives x = -174 or
        // -24, and the first two buttons go in the upper row. Steps of 150 and 132 leave gaps of
        // 26 and 8 between buttons 124 wide.
        b.get<RectTransform>()->place(
            {1.f, 0.5f}, {-174.f + 150.f * static_cast<float>(k % 2), k < 2 ? 66.f : -66.f}, {124.f, 124.f});
        frameButtons.push_back(&b);
        toy.Btns.emplace_back(*b.get<Button>());
        toy.buttons.emplace_back(*b.get<Button>());
    }
    const Ref<PaintingCounter> self(toy);
    // One free variant leaves the first frame open and the other three to be unlocked. The chosen
    // index goes straight to ResetCount, so the button order must match the frame order.
    kit::addVariantChooser(scene, frameButtons,
                           {.freeVariants = 1, .unlockPrefix = "painting", .unlockSuffix = "unlock"},
                           [self](int f) {
                               if (self)
                                   self->ResetCount(f);
                           });

    const shell::InSceneShell hud =
        shell::addInSceneShell(scene, {.timedToy = shell::TimedToy::PaintingCounter});
    toy.uih = hud.handler;
}

} // namespace toys::paint
