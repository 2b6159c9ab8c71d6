// The zipper: a denim pouch with a long brass zip down its middle. The pull tab is dragged down and
// the tapes part in a V above it; at the bottom the unzip is counted and the pouch closes again.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/interact/DragRigidbody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/workshop/WorkshopLook.h"
#include "toys/workshop/WorkshopScenes.h"
#include "toys/workshop/ZipAnimationController.h"
#include "toys/workshop/ZipperLook.h"

#include <string>
#include <vector>

namespace toys::workshop {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

constexpr float kZipTop = 5.2f; // world y of the zipper's local origin

// 21 bands from just below the rest height to beyond the bottom stop, so a tab held at the stop is
// in the last band; the speed factor never falls deeper down, so the opening only grows with the pull.
void fillBands(ZipAnimationController& zip) {
    for (int i = 0; i < ZipAnimationController::kBands; ++i) {
        const float t = static_cast<float>(i) / 19.f;
        zip.zipperValues.push_back(i < 20 ? -0.55f - t * (9.6f - 0.55f) : -10.3f);
        zip.changedValues.push_back(i < 5 ? 0.40f + 0.01f * static_cast<float>(i) : 0.45f);
    }
    zip.SmoothFactor = 0.45f;
}

SceneObject& half(SceneObject& zipper, const char* name, int side, const std::shared_ptr<Material>& cloth,
                  const std::shared_ptr<Material>& metal, const std::shared_ptr<AnimationClip>& clip) {
    SceneObject& h = zipper.spawnChild(name);
    kit::spawnMesh(h, "Tape", zipper::tape(side), cloth);
    kit::spawnMesh(h, "Teeth", zipper::teeth(side), metal);
    Animator& anim = h.add<Animator>();
    anim.addState(ZipAnimationController::kState, clip);
    anim.playOnEnable = false;
    return h;
}

} // namespace

void buildZipper(Scene& scene) {
    kit::addStage(scene, {.camera = kit::orbit({0.f, -1.5f, 0.f}, 27.5f, 12.f),
                          .lookAt = {0.f, -1.5f, 0.f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom});

    // The pouch: denim all round, a warm lining that shows where the zip is open.
    const auto denim = look::fabric(hex(0x7E9CCF), 5.f);
    kit::spawnMesh(scene, "Pouch", primitives::roundedBox({6.6f, 12.8f, 0.5f}, 0.45f, 5), denim,
                   {.position = {0.f, -0.1f, 0.45f}});
    kit::spawnMesh(scene, "Lining", primitives::quad({5.f, 10.8f}), look::fabric(hex(0xFFB86B), 6.f),
                   {.position = {0.f, kZipTop - 5.25f, 0.15f}});
    for (float x : {-2.75f, 2.75f}) // the seams the tapes are sewn on
        kit::spawnMesh(scene, "Seam", primitives::roundedBox({0.05f, 11.2f, 0.03f}, 0.01f, 1),
                       kit::soft(hex(0xF4D58D)), {.position = {x, kZipTop - 5.35f, 0.1f}});

    SceneObject& zipper = scene.spawn("Zipper");
    zipper.transform().setPosition({0.f, kZipTop, 0.f});
    const auto clip = zipper::openingClip(ZipAnimationController::kState);
    const auto cloth = look::fabric(hex(0x7E9CCF), 1.f);
    const auto metal = look::brass();
    SceneObject& left = half(zipper, "ZipperLeft", -1, cloth, metal, clip);
    SceneObject& right = half(zipper, "ZipperRight", 1, cloth, metal, clip);
    kit::spawnMesh(zipper, "TopStop", primitives::roundedBox({0.5f, 0.18f, 0.16f}, 0.05f, 2), metal,
                   {.position = {0.f, zipper::kTapeTop - 0.1f, -0.05f}});
    kit::spawnMesh(zipper, "BottomStop", primitives::roundedBox({0.7f, 0.3f, 0.18f}, 0.06f, 2), metal,
                   {.position = {0.f, -10.75f, -0.05f}});

    // The tab: the slider on the teeth and the pull hanging from it, one body the finger drags.
    SceneObject& tab = zipper.spawnChild("Zip");
    tab.transform().setLocalPosition({0.f, ZipAnimationController::kTop, -0.12f});
    kit::spawnMesh(tab, "Slider", primitives::roundedBox({0.74f, 0.86f, 0.3f}, 0.14f, 3), look::steel());
    kit::spawnMesh(tab, "Pull", primitives::roundedBox({0.46f, 1.3f, 0.08f}, 0.12f, 3), look::steel(),
                   {.position = {0.f, -0.95f, -0.2f}});
    kit::spawnMesh(tab, "Grip", primitives::roundedBox({0.3f, 0.5f, 0.1f}, 0.08f, 2),
                   kit::soft(palette::kCoral), {.position = {0.f, -1.2f, -0.22f}});
    BoxCollider& pick = tab.add<BoxCollider>();
    // The tab, and the closed teeth below it: a finger anywhere on the closed zip pulls the tab.
    pick.setSize({2.f, 11.2f, 0.6f});
    pick.setCenter({0.f, -5.1f, -0.1f});
    Rigidbody& body = tab.add<Rigidbody>();
    body.setUseGravity(false);
    body.setDrag(12.f);
    body.setConstraints(FreezeRotation | FreezePositionX | FreezePositionZ);
    DragRigidbody& drag = tab.add<DragRigidbody>();
    drag.depth = DragDepth::WorldPlane; // the tab slides on the pouch
    AudioSource& zipSound = tab.add<AudioSource>();
    zipSound.setClip("zip");

    ZipAnimationController& zip = zipper.add<ZipAnimationController>();
    zip.ZipperLeft = *left.get<Animator>();
    zip.ZipperRight = *right.get<Animator>();
    zip.Zip = tab;
    zip.zip = body;
    zip.drag = drag;
    zip.ZipSound = zipSound;
    fillBands(zip);

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& card = ui::panel(canvas, "CounterCard", {320.f, 96.f});
    card.get<RectTransform>()->place({0.5f, 0.f}, {-150.f, 150.f}, {320.f, 96.f});
    SceneObject& caption = ui::label(card, "Caption", "Unzips", ui::type::kBody, palette::kTextSecondary);
    caption.get<RectTransform>()->place({0.f, 0.5f}, {24.f, 0.f}, {150.f, 48.f});
    SceneObject& counter = ui::label(card, "Counter", "0", ui::type::kHeading, palette::kText);
    counter.get<RectTransform>()->place({1.f, 0.5f}, {-24.f, 0.f}, {130.f, 60.f});
    zip.Counter = *counter.get<Label>();
    SceneObject& reset = ui::button(canvas, "Reset", "Reset", {240.f, 96.f}, palette::kPrimary);
    reset.get<RectTransform>()->place({0.5f, 0.f}, {170.f, 150.f}, {240.f, 96.f});
    reset.get<Button>()->onClick +=
        bound(Ref<ZipAnimationController>(zip), &ZipAnimationController::ResetValue);
    look::hintCard(canvas, "Pull the tab down to unzip; push it up to close", 262.f);

    shell::addInSceneShell(scene);
}

} // namespace toys::workshop
