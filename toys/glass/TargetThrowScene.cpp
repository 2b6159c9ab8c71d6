// The target throw: a pyramid of tin cans on a table; each tap throws a ball at them, and the
// reset button stacks them up again.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/glass/BallThrow.h"
#include "toys/glass/GlassScenes.h"

#include <string>

namespace toys::glass {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// The table's foot, at floor level: the floor is 0.4 thick and centred at y -0.2, so its top is at
// 0.
constexpr vec3 kTable{0.f, 0.f, 9.f};
constexpr float kTableTop = 1.6f;
constexpr float kCanRadius = 0.32f, kCanHeight = 0.78f;
constexpr float kBallRadius = 0.25f;

// A pyramid of cans, rows of 4, 3, 2 and 1, standing on the table top (the stack's origin).
BallThrow::Template canStack() {
    // One mesh and four materials serve every can of every rebuilt stack; the closure holds them
    // between calls.
    const auto can = primitives::cylinder(kCanRadius, kCanHeight, 28);
    const vec4 colours[] = {hex(0xFF6B6B), hex(0xFFC94D), hex(0x59C3FF), hex(0x7EDB8A)};
    std::vector<std::shared_ptr<Material>> looks;
    for (vec4 c : colours)
        looks.push_back(kit::glossy(c));
    return [can, looks](Scene& scene) -> SceneObject& {
        SceneObject& stack = scene.spawn("Targets");
        int n = 0;
        for (int row = 0; row < 4; ++row) {
            // Row 0 is the bottom one with four cans, and each row above has one fewer, ten in
            // all. The row also picks the colour.
            const int cans = 4 - row;
            for (int k = 0; k < cans; ++k, ++n) {
                // Centres the row on x 0 with 0.68 between cans, which is the 0.64 diameter plus a
                // gap of 0.04. The bottom row stands at -1.02, -0.34, 0.34 and 1.02, the next at
                // -0.68, 0 and 0.68, so each can rests over the gap between two below.
                const float x = (static_cast<float>(k) - static_cast<float>(cans - 1) * 0.5f) *
                                (2.f * kCanRadius + 0.04f);
                // Heights count from the floor, since the stack is placed at kTable with y 0; that
                // is why kTableTop is added. Row 0 is centred at 1.99 and row 1 at 2.775. The
                // extra 0.005 per row leaves a sliver of air, so the colliders do not start out
                // overlapping and push the pyramid apart.
                const float y = kTableTop + kCanHeight * (0.5f + static_cast<float>(row)) + 0.005f * row;
                SceneObject& c = kit::spawnMesh(stack, "Can" + std::to_string(n), can,
                                                looks[static_cast<size_t>(row)], {.position = {x, y, 0.f}});
                // A box gives the can a flat base to stand on. It is 0.576 wide, a little less
                // than the can's 0.64, so neighbours do not touch.
                c.add<BoxCollider>().setSize({kCanRadius * 1.8f, kCanHeight, kCanRadius * 1.8f});
                // Lighter than the ball's 1, so a hit knocks cans away easily.
                c.add<Rigidbody>().setMass(0.4f);
            }
        }
        return stack;
    };
}

// Unlike the glass breaker's ball, this one has no contact behaviour: the physics alone knocks the
// cans over.
BallThrow::Template ballTemplate() {
    const auto mesh = primitives::sphere(kBallRadius, 22, 16);
    const auto look = kit::glossy(hex(0xF2F2F2));
    return [mesh, look](Scene& scene) -> SceneObject& {
        SceneObject& b = kit::spawnMesh(scene, "Ball", mesh, look);
        b.add<SphereCollider>().setRadius(kBallRadius);
        b.add<Rigidbody>().setMass(1.f);
        return b;
    };
}

} // namespace

void buildTargetThrow(Scene& scene) {
    kit::addStage(scene, {.camera = {0.f, 3.f, -10.f},
                          .lookAt = {0.f, 3.f, 0.f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .light = {-0.35f, -0.8f, 0.5f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Floor",
                                                 .mesh = primitives::roundedBox({30.f, 0.4f, 40.f}, 0.1f, 2),
                                                 .material = kit::silicone(hex(0xC8E6C9), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.2f, 5.f}},
                                                 .castShadows = false,
                                                 .colliderSize = {30.f, 0.4f, 40.f}}});
    // Raised by half its height, to y 0.8, so that it stands on the floor and its top is at
    // kTableTop.
    SceneObject& table = kit::spawnMesh(
        scene, "Table", primitives::roundedBox({4.2f, kTableTop, 2.2f}, 0.06f, 2),
        kit::silicone(hex(0xB98B5E), kit::kSatin), {.position = kTable + vec3(0.f, kTableTop * 0.5f, 0.f)});
    table.add<BoxCollider>().setSize({4.2f, kTableTop, 2.2f});
    // An empty marker: spawnStack reads its position for the first stack and for each rebuild.
    // Raising it to the table top would lift the cans by kTableTop a second time.
    SceneObject& place = scene.spawn("StackPlace");
    place.transform().setPosition(kTable);

    SceneObject& root = scene.spawn("TargetThrow");
    BallThrow& toy = root.add<BallThrow>();
    toy.ball = ballTemplate();
    // Container and the marker have to be set before onStart runs, because the first stack is
    // spawned there.
    toy.Container = canStack();
    toy.ContainerInstantiate = Ref<SceneObject>(place);
    // Lowest height for a throw. A ball of radius 0.25 starting just above 0.4 clears the floor by
    // about 0.15.
    toy.ZPosition = 0.4f;
    toy.As = kit::addSound(root, "whoosh", {.volume = 0.7f});
    toy.Shater = shell::addConfetti(scene, {0.f, 5.f, 8.f}, shell::ConfettiStyle::Burst, "Shater").root;
    // Hidden until a reset, when rebuild shows it for the length of the change.
    toy.Shater->setActive(false);

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    shell::addInSceneShell(scene);
    SceneObject& reset =
        ui::button(canvas, "ResetBtn",
                   {.anchor = {0.5f, 0.f}, .position = {0.f, 150.f}, .size = {300.f, 96.f}}, "Reset");
    Button& btn = *reset.get<Button>();
    // The handler holds a reference it can test, so a click after the toy is gone does nothing.
    // Clicks during a rebuild are turned away by RestartButton itself.
    btn.onClick += [t = Ref<BallThrow>(toy)] {
        if (t)
            t->RestartButton();
    };
    toy.ResetBtn = btn;
}

} // namespace toys::glass
