// The squish balls scene: three silicone balls on a cushion. Held on a ball, it squishes and the
// others swell; a hue slider tints them all.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/desk/DeskStage.h"
#include "toys/squishy/SquishBall.h"
#include "toys/squishy/SquishyScenes.h"
#include "toys/squishy/squishballscale.h"

#include <glm/geometric.hpp>

namespace toys::squishy {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

constexpr float kBallRadius = 0.55f;
// The slider changes hue alone; these two stay fixed, so every tint is equally soft and bright.
constexpr float kHueSaturation = 0.55f, kHueValue = 0.97f;

// A ball whose blend shape 0 squashes it onto its base: lower by 40 %, wider to keep its volume.
std::shared_ptr<Mesh> squishBallMesh() {
    auto mesh = primitives::sphere(kBallRadius, 40, 28);
    // 1.29 * 0.6 * 1.29 is about 0.998, which is what keeps the volume.
    const vec3 scale{1.29f, 0.6f, 1.29f};
    MorphTarget squish{.name = "squish", .positionDeltas = {}, .normalDeltas = {}};
    for (size_t v = 0; v < mesh->positions.size(); ++v) {
        const vec3 p = mesh->positions[v];
        vec3 q = p * scale;
        // The lowest point, at -0.55, scales to -0.33; adding 0.55 * (0.6 - 1) = -0.22 takes it
        // back to -0.55.
        q.y += kBallRadius * (scale.y - 1.f); // the base stays on the cushion
        // Stored as an offset from the round shape, so weight 0 leaves the ball as modelled and
        // 0.5 moves each vertex half way.
        squish.positionDeltas.push_back(q - p);
        // The sphere is centred on its origin, so a vertex's own direction can stand in for a
        // missing normal.
        const vec3 n = mesh->normals.empty() ? glm::normalize(p) : mesh->normals[v];
        // Normals divide by the scale where positions multiply, which keeps them perpendicular to
        // the squashed surface; reusing the position scale would tilt the shading the wrong way.
        squish.normalDeltas.push_back(glm::normalize(n / scale) - n);
    }
    mesh->morphTargets.push_back(std::move(squish));
    return mesh;
}

} // namespace

void buildSquishBalls(Scene& scene) {
    kit::addStage(scene, {.camera = kit::orbit(vec3(0.f, -0.4f, 0.f), 10.5f, 26.f),
                          .lookAt = {0.f, -0.4f, 0.f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Cushion",
                                                 .mesh = primitives::roundedBox({4.6f, 0.4f, 3.2f}, 0.2f, 4),
                                                 .material = kit::silicone(hex(0xF3E3D0), kit::kMatte),
                                                 .pose = {.position = {0.f, -1.f, 0.f}}}});
    SquishBall& toy = scene.spawn("SquishBall").add<SquishBall>();
    // A mask has one bit per layer, so layer 9 becomes 1 << 9 = 512. It must match the layer set
    // on each ball below, or the pick finds none of them.
    toy.mask = 1u << kBallLayer;
    toy.As = kit::addSound(toy.object(), "soft_pop", {.volume = 0.8f, .pitch = 0.6f});
    // The balls share this one material, so a single colour change in onUpdate tints them all. The
    // pink lasts only until the first update, when picker's colour replaces it.
    toy.Mat = kit::silicone(palette::kPink, kit::kGlossy);
    // One mesh can serve all the balls because the blend weight is set on each renderer, not on
    // the mesh.
    const auto mesh = squishBallMesh();
    // Two in front, one behind: room for each to swell without touching the next.
    const vec2 places[] = {{-0.88f, -0.45f}, {0.f, 0.85f}, {0.88f, -0.45f}};
    for (int i = 0; i < 3; ++i) {
        // The cushion's top is at -1 + 0.4 / 2 = -0.8, so a centre one radius higher, at -0.25,
        // rests the ball on it.
        SceneObject& ball = kit::spawnMesh(scene, "Ball" + std::to_string(i + 1), mesh, toy.Mat,
                                           {.position = {places[i].x, -0.8f + kBallRadius, places[i].y}});
        ball.setLayer(kBallLayer);
        ball.add<SphereCollider>().setRadius(kBallRadius);
        ball.add<squishballscale>();
        toy.skr.emplace_back(*ball.get<MeshRenderer>());
    }

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& card = ui::panel(canvas, "Picker",
                                  {.anchor = {0.5f, 0.f}, .position = {0.f, 190.f}, .size = {640.f, 120.f}});
    SceneObject& swatch = ui::panel(card, "Selector", {.position = {-250.f, 0.f}, .size = {80.f, 80.f}});
    swatch.get<Image>()->cornerRadius = 40.f;
    SceneObject& hue = ui::slider(card, "Hue", 0.f, 1.f, 0.95f, {440.f, 56.f});
    hue.get<RectTransform>()->place({0.5f, 0.5f}, {50.f, 0.f}, {440.f, 56.f});
    toy.buttonselector = *swatch.get<Image>();
    if (SceneObject* knob = hue.find("Handle"))
        toy.Knob = *knob->get<Image>();
    // Called on every update, so it holds a Ref and checks it; if the slider is gone, the hue
    // falls back to 0.95, the slider's starting value.
    toy.picker = [slider = Ref<Slider>(*hue.get<Slider>())] {
        return colorFromHsv(slider ? slider->value() : 0.95f, kHueSaturation, kHueValue);
    };
    SceneObject& hint = desk::hint(canvas, "Hold a ball to squish it", 330.f);
    (void)hint;
    shell::addInSceneShell(scene);
}

} // namespace toys::squishy
