// The click pen on the desk: press the pen to click its tip out and in; three pen bodies (two
// behind ad locks) and a flower pot to change beside it.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/AdLock.h"
#include "shell/RewardVideo.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "toys/desk/DeskLook.h"
#include "toys/desk/DeskScenes.h"
#include "toys/desk/DeskStage.h"
#include "toys/desk/PenAnimated.h"
#include "toys/desk/ResetPen.h"

#include <memory>
#include <string>

namespace toys::desk {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// A state's part slides from where the other state left it to its own place, with a little overshoot.
void addSnap(SceneObject& part, vec3 from, vec3 to) {
    auto clip = std::make_shared<AnimationClip>("Snap");
    // The overshoot is a quarter of the travel, past the target: a tip going from z 0.17 to 0
    // swings to -0.0425 before it settles.
    const vec3 over = to + (to - from) * 0.25f;
    clip->position("", {{0.f, from}, {0.05f, over}, {0.11f, to}}, Interpolation::Smooth);
    part.add<Animator>().addState("Snap", clip);
    // The rest pose equals the clip's last key, so the part stands in the right place whether or
    // not the clip has run.
    part.transform().setLocalPosition(to);
}

SceneObject& flower(SceneObject& root, const std::string& name, vec3 at, vec4 pot, vec4 petals, int count) {
    SceneObject& f = root.spawnChild(name);
    f.transform().setPosition(at);
    kit::spawnMesh(f, "Pot", look::flowerPot(), kit::soft(pot));
    // The disc sits just above the pot's inner floor at 0.46 and below its rim at 0.52, so it
    // reads as filled.
    kit::spawnMesh(f, "Soil", primitives::cylinder(0.27f, 0.02f, 20), kit::soft(hex(0x8A6A58)),
                   {.position = {0.f, 0.47f, 0.f}});
    kit::spawnMesh(f, "Stem", look::flowerStem(), kit::soft(hex(0x7DCB8C)));
    kit::spawnMesh(f, "Petals", look::flowerPetals(count), kit::glossy(petals));
    kit::spawnMesh(f, "Heart", look::flowerHeart(), kit::soft(palette::kButter));
    return f;
}

} // namespace

// Builds the 3D pen and flowers under parts.root and the cards under parts.panel; both pointers
// must be set, as they are dereferenced unchecked. PenAnimated is added only after the pen's parts
// exist, because it is wired to them by reference, and the button handlers come last because they
// call into it.
void buildClickPen(Scene& scene, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    const vec4 bodies[] = {palette::kPink, palette::kSky, palette::kLavender};
    auto body1 = kit::glossy(bodies[0]), body2 = kit::glossy(bodies[1]), body3 = kit::glossy(bodies[2]);

    // The pen lies across the desk, writing end toward the player.
    SceneObject& pen = root.spawnChild("Pen");
    const vec3 penAt{-0.35f, look::kPenRadius + 0.05f, 1.05f};
    const quat penTurn = quatFromEuler({0.f, 14.f, 0.f});
    pen.transform().setPosition(penAt);
    pen.transform().setRotation(penTurn);
    pen.setLayer(kPenLayer);
    // The press target is more generous than the pen: radius 0.36 against the barrel's 0.2, and
    // 0.6 longer than kPenLength. Its centre is half way along because the pen's origin is at the
    // writing end, not the middle.
    CapsuleCollider& grip = pen.add<CapsuleCollider>();
    grip.setDirection(2);
    grip.setRadius(0.36f);
    grip.setHeight(look::kPenLength + 0.6f);
    grip.setCenter({0.f, 0.f, look::kPenLength * 0.5f});
    ResetPen& home = pen.add<ResetPen>();
    // The same values as the transform set above; change both together, or the stored home pose
    // will differ from where the pen is built.
    home.Position = penAt;
    home.rotation = penTurn;

    SceneObject& barrel = kit::spawnMesh(pen, "Barrel", look::penBarrel(), body1);
    kit::spawnMesh(pen, "Grip", look::penGrip(), kit::soft(hex(0xF2F0F7)));
    kit::spawnMesh(pen, "Clip", look::penClip(), kit::chrome(hex(0xE9ECF5)));
    const auto tip = look::penTip();
    const auto plunger = look::penPlunger();
    auto metal = kit::chrome(hex(0xD9DCE8));
    auto button = kit::glossy(hex(0xFFFFFF));
    // The plunger's base rests at 3.26, just inside the barrel, whose end is at 3.32.
    const float top = look::kPenLength - 0.14f;
    // Each state of the pen is a pair of objects that share meshes and materials: TipOut with
    // PlungerDown, TipIn with PlungerUp. Every part's snap starts where its counterpart rests, so
    // swapping the active pair looks like one part moving. The point reaches z = -0.2 when out;
    // shifted by 0.17, only 0.03 of it still shows.
    SceneObject& tipOut = kit::spawnMesh(pen, "TipOut", tip, metal);
    addSnap(tipOut, {0.f, 0.f, 0.17f}, vec3(0.f));
    SceneObject& plungerDown = kit::spawnMesh(pen, "PlungerDown", plunger, button);
    addSnap(plungerDown, {0.f, 0.f, top + 0.22f}, {0.f, 0.f, top});
    SceneObject& tipIn = kit::spawnMesh(pen, "TipIn", tip, metal);
    addSnap(tipIn, vec3(0.f), {0.f, 0.f, 0.17f});
    SceneObject& plungerUp = kit::spawnMesh(pen, "PlungerUp", plunger, button);
    addSnap(plungerUp, {0.f, 0.f, top}, {0.f, 0.f, top + 0.22f});
    // The pen starts with its tip out, so the other pair is hidden.
    tipIn.setActive(false);
    plungerUp.setActive(false);

    PenAnimated& toy = root.add<PenAnimated>();
    // A mask with the pen's layer bit alone, which must match the setLayer call on the pen above.
    toy.mask = 1u << kPenLayer;
    toy.object0 = tipOut;
    toy.object01 = plungerDown;
    toy.object1 = tipIn;
    toy.object2 = plungerUp;
    toy.PenATexture = barrel;
    // The second body's button below passes no material to ApplyMaterial; its material is the one
    // stored here.
    toy.PenABodyChange = body2;
    toy.uih = parts.handler;
    AudioSource& click = pen.add<AudioSource>();
    click.setClip("click");
    toy.PlaySwitchButton = click;
    SceneObject& sparkA = pen.spawnChild("ClickSpark");
    kit::setPose(sparkA, {.position = {0.f, 0.1f, top + 0.3f}, .euler = {-60.f, 0.f, 0.f}});
    toy.ParticlePen[0] = bitsBurst(sparkA, 12, palette::kButter, vec4(vec3(palette::kPink), 0.f), 2.f, 0.2f);
    SceneObject& sparkB = pen.spawnChild("TipSpark");
    kit::setPose(sparkB, {.position = {0.f, 0.1f, -0.25f}, .euler = {-60.f, 180.f, 0.f}});
    toy.ParticlePen[1] = bitsBurst(sparkB, 10, palette::kSky, vec4(vec3(palette::kMint), 0.f), 1.6f, 0.2f);

    SceneObject& flowers = root.spawnChild("Flowers");
    // All three pots stand on the same spot, so just one may be active at a time; the loop below
    // hides the rest.
    toy.Flowers = {flower(flowers, "Flower0", {1.2f, 0.f, 1.35f}, palette::kApricot, palette::kPink, 6),
                   flower(flowers, "Flower1", {1.2f, 0.f, 1.35f}, palette::kSky, palette::kLavender, 8),
                   flower(flowers, "Flower2", {1.2f, 0.f, 1.35f}, palette::kMint, palette::kCoral, 5)};
    for (size_t i = 1; i < toy.Flowers.size(); ++i)
        toy.Flowers[i]->setActive(false);

    // The pens card: three bodies (two locked) and the flower to change.
    SceneObject& panel = *parts.panel;
    toy.Count = countCard(panel, "clicks");
    SceneObject& reset = resetButton(panel, "PenReset");
    // The handlers capture this reference by value and test it before use, since the local `toy`
    // is gone by the time a button is pressed.
    const Ref<PenAnimated> self(toy);
    reset.get<Button>()->onClick += [self] {
        if (self)
            self->ResetButtons();
    };
    // Spawned in the scene rather than under this toy's root, so switching the root off does not
    // deactivate it.
    shell::RewardVideo& rewards = scene.spawn("Rewards").add<shell::RewardVideo>();
    SceneObject& card = ui::panel(panel, "Pens", {560.f, 150.f});
    card.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 356.f}, {560.f, 150.f});
    const std::shared_ptr<Material> mats[] = {body1, body2, body3};
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = ui::button(card, "Pen" + std::to_string(i + 1), "", {104.f, 104.f}, bodies[i]);
        // A pitch of 124 for buttons 104 wide leaves gaps of 20; the corner radius of 52 below is
        // half the width, which makes them round.
        b.get<RectTransform>()->place({0.f, 0.5f}, {24.f + 124.f * static_cast<float>(i), 0.f},
                                      {104.f, 104.f});
        b.get<Image>()->cornerRadius = 52.f;
        // The material is copied into the handler as a shared pointer because `mats` is a local
        // array.
        b.get<Button>()->onClick += [self, i, mat = mats[i]] {
            if (!self)
                return;
            self->PenNo(i + 1);
            if (i != 1)
                self->ApplyMaterial(mat);
        };
        // The first body is free, so it gets no lock and no Pen or AdsBtn reference.
        if (i == 0)
            continue;
        // The lock may come back null; then the matching AdsBtn stays unset, while the pen button
        // itself is still stored.
        Button* lock = shell::addAdLock(b, rewards);
        (i == 1 ? toy.Pen2 : toy.Pen3) = *b.get<Button>();
        if (lock)
            (i == 1 ? toy.AdsBtn1 : toy.AdsBtn2) = lock->object();
    }
    SceneObject& decor = ui::button(card, "FlowerButton", "Flower", {148.f, 88.f}, palette::kMint);
    decor.get<RectTransform>()->place({1.f, 0.5f}, {-24.f, 0.f}, {148.f, 88.f});
    decor.get<Button>()->onClick += [self] {
        if (!self || self->Flowers.empty())
            return;
        // Finds the flower now showing and steps to the next, wrapping round: with three pots,
        // index 2 leads to (2 + 1) % 3 = 0. If none is active, `shown` stays 0 and the second pot
        // comes up.
        size_t shown = 0;
        for (size_t i = 0; i < self->Flowers.size(); ++i)
            if (self->Flowers[i] && self->Flowers[i]->activeSelf())
                shown = i;
        if (const Ref<SceneObject> next = self->Flowers[(shown + 1) % self->Flowers.size()])
            self->SetActive(*next);
    };
    hint(panel, "Press the pen to click it", 520.f);
}

} // namespace toys::desk
