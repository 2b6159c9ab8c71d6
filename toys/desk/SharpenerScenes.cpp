// The two sharpeners on the desk: a pencil in a chunky sharpener, turned by rightward swipes or by
// a dial that rides along the pencil; a ruler beside it slides as the pencil shortens.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/interact/SelectableDial.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "toys/desk/DeskLook.h"
#include "toys/desk/DeskScenes.h"
#include "toys/desk/DeskStage.h"
#include "toys/desk/KeepDepth.h"
#include "toys/desk/Pencil.h"
#include "toys/desk/PencilSharpner.h"
#include "toys/tactile/SpinnerLook.h"

#include <memory>

namespace toys::desk {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

constexpr float kPencilLength = 3.6f; // local z scale of a fresh pencil
constexpr float kMouthZ = 2.95f;      // where the pencil's sharpened end sits, inside the sharpener
constexpr float kAxisY = 0.45f;
constexpr float kRailScale = 0.36f; // the dial's stops, in its rail's units, to world units

const vec4 kWood = hex(0xF2C9A0), kPencilYellow = hex(0xFFD75E), kLead = hex(0x4A4E63);

struct PencilRig {
    SceneObject* pencil = nullptr;
    SceneObject* sharpener = nullptr;
    SceneObject* shavings = nullptr; // holds the shavings burst
    ParticleSystem* burst = nullptr;
    SceneObject* shatter = nullptr;
    SceneObject* ruler = nullptr;
};

// The sharpener on the desk with the pencil in its mouth, the shavings and shatter effects, and the
// ruler beside the pencil whose zero mark starts at the eraser.
PencilRig pencilRig(SceneObject& root, float x, vec4 sharpenerColour) {
    PencilRig rig;
    const vec3 size{1.3f, 0.92f, 1.0f};
    rig.sharpener = &kit::spawnMesh(root, "Sharpener", look::sharpenerBody(size),
                                    kit::glossy(sharpenerColour), {.position = {x, kAxisY, kMouthZ + 0.62f}});
    kit::spawnMesh(*rig.sharpener, "Blade", primitives::roundedBox({0.7f, 0.05f, 0.5f}, 0.02f, 2),
                   kit::chrome(hex(0xE9ECF5)), {.position = {0.f, size.y * 0.5f + 0.01f, 0.05f}});
    kit::spawnMesh(*rig.sharpener, "Screw", primitives::cylinder(0.07f, 0.04f, 14),
                   kit::chrome(hex(0xC9CDD9)), {.position = {0.22f, size.y * 0.5f + 0.04f, 0.05f}});
    kit::spawnMesh(*rig.sharpener, "Foot", primitives::roundedBox({1.38f, 0.1f, 1.08f}, 0.04f, 2),
                   kit::soft(glm::mix(sharpenerColour, vec4(1.f), 0.45f)), {.position = {0.f, -0.44f, 0.f}});

    // The pencil points from its tip in the mouth back toward the player.
    SceneObject& pencil = root.spawnChild("Pencil");
    kit::setPose(
        pencil,
        {.position = {x, kAxisY, kMouthZ}, .euler = {0.f, 180.f, 0.f}, .scale = {1.f, 1.f, kPencilLength}});
    pencil.add<MeshRenderer>().set(look::pencilBody(), kit::glossy(kPencilYellow));
    kit::spawnMesh(pencil, "Stripe", look::pencilStripe(), kit::soft(hex(0x5B7CFA)));
    SceneObject& tip = kit::spawnMesh(pencil, "Tip", look::pencilWood(), kit::soft(kWood));
    tip.add<KeepDepth>();
    kit::spawnMesh(tip, "Lead", look::pencilLead(), kit::glossy(kLead));
    SceneObject& end = pencil.spawnChild("End");
    end.add<KeepDepth>().atFarEnd = true;
    kit::spawnMesh(end, "Ferrule", look::pencilFerrule(), kit::chrome(hex(0xD9DCE8)));
    kit::spawnMesh(end, "Eraser", look::pencilEraser(), kit::soft(palette::kPink));
    rig.pencil = &pencil;

    rig.shavings = &root.spawnChild("ParticleSharpner");
    kit::setPose(*rig.shavings,
                 {.position = {x + 0.5f, kAxisY + 0.5f, kMouthZ + 0.4f}, .euler = {-70.f, 40.f, 0.f}});
    rig.burst = &bitsBurst(*rig.shavings, 16, kWood, vec4(vec3(kPencilYellow), 0.f), 2.6f, 0.7f);

    rig.shatter = &root.spawnChild("Shater");
    kit::setPose(*rig.shatter, {.position = {x, kAxisY + 0.2f, kMouthZ - 0.8f}, .euler = {-90.f, 0.f, 0.f}});
    ParticleSystem& chips =
        bitsBurst(*rig.shatter, 70, kPencilYellow, vec4(vec3(palette::kCoral), 0.f), 4.f, 0.9f, true);
    chips.coneAngle = 75.f;
    chips.size = {0.12f, 0.24f};
    chips.lifetime = {0.8f, 1.3f};
    chips.shapeRadius = 0.4f;
    rig.shatter->setActive(false);

    constexpr float kRulerLength = 5.f;
    rig.ruler = &kit::spawnMesh(
        root, "Ruler", look::rulerBody(kRulerLength), kit::silicone(hex(0xFFFFFF, 0.96f)),
        {.position = {x - 1.3f, 0.05f, kMouthZ - kPencilLength + kRulerLength * 0.5f - 0.4f}});
    kit::meshOf(*rig.ruler).castShadows = false;
    kit::spawnMesh(*rig.ruler, "Ticks", look::rulerTicks(kRulerLength - 0.2f, 0.2f),
                   kit::soft(palette::kTextSecondary));
    return rig;
}

// The sharpener's body gives a little turn against the pencil with each step.
void addTurnAnimator(PencilSharpner& toy, SceneObject& sharpener) {
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->eulerRotation("", {{0.f, vec3(0.f)}});
    auto turn = std::make_shared<AnimationClip>("Turn");
    turn->eulerRotation(
        "", {{0.f, vec3(0.f)}, {0.06f, {0.f, 0.f, -7.f}}, {0.16f, {0.f, 0.f, 3.f}}, {0.26f, vec3(0.f)}},
        Interpolation::Smooth);
    turn->scale("", {{0.f, vec3(1.f)}, {0.06f, {1.04f, 0.96f, 1.f}}, {0.26f, vec3(1.f)}},
                Interpolation::Smooth);
    Animator& animator = sharpener.add<Animator>();
    animator.addState("Idle", idle);
    animator.addState("Turn", turn).transitionTo("Idle").onClipEnd();
    toy.SharpenerTurn = animator;
}

} // namespace

void buildSwipeSharpener(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    const PencilRig rig = pencilRig(root, 0.f, palette::kCoral);

    PencilSharpner& toy = root.add<PencilSharpner>();
    toy.Pencil = *rig.pencil;
    toy.Speed = 1200.f;
    toy.PositionScale = 10.f;
    toy.SwipeValue = 60.f;
    toy.ParticleSharpner = *rig.shavings;
    toy.SharpnerParticle = *rig.burst;
    toy.Shater = *rig.shatter;
    toy.Envoiment = *rig.ruler;
    // The ruler keeps its zero at the eraser: one step at 60 frames a second takes this much off.
    toy.ZValue = toy.PositionScale / 60.f;
    toy.Timetravel = 0.25f;
    AudioSource& grind = rig.sharpener->add<AudioSource>();
    grind.setClip("grind");
    grind.setVolume(0.8f);
    toy.SharpSound = grind;
    addTurnAnimator(toy, *rig.sharpener);

    toy.Count = countCard(*parts.panel, "pencils sharpened");
    SceneObject& reset = resetButton(*parts.panel, "SwipeReset");
    reset.get<Button>()->onClick += [t = Ref<PencilSharpner>(toy)] {
        if (t)
            t->ResetCounter();
    };
    toy.Tutorial = hint(*parts.panel, "Swipe right to turn the pencil", 330.f);
}

void buildDialSharpener(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    const float x = -0.45f;
    const PencilRig rig = pencilRig(root, x, palette::kSky);

    Pencil& toy = root.add<Pencil>();
    toy.PencilChild = *rig.pencil;
    toy.PencilModel = *rig.pencil;
    toy.Envoiment = *rig.ruler;
    toy.Shater = *rig.shatter;
    toy.PositionScale = -0.12f; // the dial turns clockwise to sharpen: its steps are negative
    toy.ZValue = toy.PositionScale / 2.3f;
    toy.RotationSpeed = 60.f;
    toy.reset = true;
    toy.Sharpner = *rig.burst;
    SceneObject& dust = root.spawnChild("Sharpner2");
    kit::setPose(dust,
                 {.position = {x - 0.5f, kAxisY + 0.45f, kMouthZ + 0.4f}, .euler = {-70.f, -40.f, 0.f}});
    toy.Sharpner2 = bitsBurst(dust, 10, kLead, vec4(vec3(kLead), 0.f), 1.8f, 0.5f);
    AudioSource& grind = rig.sharpener->add<AudioSource>();
    grind.setClip("grind");
    grind.setVolume(0.8f);
    toy.RotateSound = grind;

    // The dial rides on a rail along the pencil: the rail's y runs from the sharpener toward the
    // player at a third of its scale, so the dial's stops fall beside the pencil.
    SceneObject& rail = root.spawnChild("DialRail");
    kit::setPose(
        rail,
        {.position = {x + 1.15f, 0.12f, kMouthZ}, .euler = {-90.f, 0.f, 0.f}, .scale = vec3(kRailScale)});
    SceneObject& knob = rail.spawnChild("Dial");
    kit::setPose(knob,
                 {.position = {0.f, 5.58f, 0.f}, .euler = {90.f, 0.f, 0.f}, .scale = vec3(1.f / kRailScale)});
    SceneObject& face =
        kit::spawnMesh(knob, "Face", primitives::cylinder(0.62f, 0.22f, 40), kit::glossy(palette::kMint));
    face.setLayer(kDialLayer);
    face.add<SphereCollider>().setRadius(0.7f);
    kit::spawnMesh(knob, "Grip", primitives::torus(0.62f, 0.06f, 40, 8), kit::soft(hex(0xFFFFFF)),
                   {.position = {0.f, 0.04f, 0.f}});
    auto ridges = std::make_shared<Mesh>();
    for (int k = 0; k < 12; ++k) {
        const float a = 30.f * static_cast<float>(k);
        tactile::look::add(
            *ridges, *primitives::roundedBox({0.06f, 0.04f, 0.3f}, 0.02f, 1),
            tactile::look::at({std::sin(a * kDeg2Rad) * 0.36f, 0.12f, std::cos(a * kDeg2Rad) * 0.36f},
                              {0.f, a, 0.f}));
    }
    kit::spawnMesh(knob, "Ridges", ridges, kit::soft(hex(0x6FCF86)));
    kit::spawnMesh(knob, "Marker", primitives::sphere(0.09f, 12, 8), kit::glossy(palette::kCoral),
                   {.position = {0.f, 0.13f, 0.46f}});
    SelectableDial& dial = knob.add<SelectableDial>();
    dial.input = DialInput::Twist;
    dial.axis = {0.f, 1.f, 0.f}; // up, toward the camera above the desk
    dial.layerMask = 1u << kDialLayer;
    dial.response = 16.f;
    toy.dial = dial;
    toy.Dial = knob;
    dial.onValueChanged += [t = Ref<Pencil>(toy)](float, float) {
        if (t)
            t->ChangeAngle();
    };

    toy.Count = countCard(*parts.panel, "pencils sharpened");
    SceneObject& reset = resetButton(*parts.panel, "DialReset");
    reset.get<Button>()->onClick += [t = Ref<Pencil>(toy)] {
        if (t)
            t->ResetCounter();
    };
    // The speed card sits right of the pencil, under the dial, so neither is covered.
    SceneObject& speedCard = ui::panel(*parts.panel, "SpeedCard", {330.f, 120.f});
    speedCard.get<RectTransform>()->place({1.f, 0.f}, {-24.f, 272.f}, {330.f, 120.f});
    SceneObject& speedText =
        ui::label(speedCard, "SpeedLabel", "Speed", ui::type::kCaption, palette::kTextSecondary);
    speedText.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -8.f}, {200.f, 36.f});
    SceneObject& slider = ui::slider(speedCard, "SpeedSlider", 0.5f, 3.f, 1.f, {280.f, 56.f});
    slider.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 14.f}, {280.f, 56.f});
    slider.get<Slider>()->onValueChanged += [t = Ref<Pencil>(toy)](float v) {
        if (t)
            t->RotatingSpeed(v);
    };
    SceneObject& turnHint = hint(*parts.panel, "Turn the dial clockwise", 700.f);
    turnHint.get<RectTransform>()->place({1.f, 0.f}, {-24.f, 700.f}, {380.f, 44.f});
}

} // namespace toys::desk
