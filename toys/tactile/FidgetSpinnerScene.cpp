// The fidget spinner toy: one spinner body floating before a soft plate, flicked by the finger,
// with a chooser of five models (four behind ad locks) in the bottom band.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/RewardVideo.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/VariantChooser.h"
#include "toys/tactile/Fidget.h"
#include "toys/tactile/FidgetSpinner.h"
#include "toys/tactile/RotateBlade.h"
#include "toys/tactile/SpinnerBlur.h"
#include "toys/tactile/SpinnerLook.h"
#include "toys/tactile/SpinnerScenes.h"

#include <cmath>
#include <string>

namespace toys::tactile {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

// One index ties the toy together: style i builds model i and button i, and the chooser's callback
// receives that same i. Keep the two loops over the styles in step.
void buildFidgetSpinner(Scene& scene) {
    // The plate behind the spinner catches its shadow, so it reads as floating.
    kit::addStage(scene, {.camera = {0.f, 0.7f, -9.8f},
                          .lookAt = {0.f, -0.95f, 2.09f},
                          .light = {0.35f, -0.55f, 0.75f},
                          .floor = kit::FloorDef{
                              .name = "Plate",
                              .mesh = primitives::cylinder(1.95f, 0.16f, 64),
                              .material = kit::soft(hex(0xFFF8F1)),
                              .pose = {.position = {0.05f, 0.1f, 2.62f}, .euler = {90.f, 0.f, 0.f}}}});
    // The plate is 0.16 thick about z 2.62, so its front face is at 2.54, where the rim sits with
    // the plate's own radius of 1.95.
    kit::spawnMesh(scene, "PlateRim", primitives::torus(1.95f, 0.07f, 64, 10), kit::soft(hex(0xF6DCC8)),
                   {.position = {0.05f, 0.1f, 2.54f}, .euler = {90.f, 0.f, 0.f}});

    // Beads round the plate drift slowly, so the scene feels alive between flicks.
    SceneObject& beads = scene.spawn("Beads");
    {
        // All 24 beads are merged into one mesh, so one renderer draws them and one turning object
        // moves them. They stand 15 degrees apart at radius 2.08, hugging the rim, whose outer
        // edge is at 2.02.
        auto mesh = std::make_shared<Mesh>();
        const auto bead = primitives::sphere(0.07f, 8, 5);
        for (int i = 0; i < 24; ++i) {
            const float a = 2.f * kPi * static_cast<float>(i) / 24.f;
            mesh->append(*bead, vec3(std::cos(a), std::sin(a), 0.f) * 2.08f);
        }
        beads.add<MeshRenderer>().set(mesh, kit::glossy(palette::kApricot));
    }
    beads.transform().setPosition({0.05f, 0.1f, 2.56f});
    RotateBlade& drift = beads.add<RotateBlade>();
    drift.Z = -8.f;

    // The body's forward faces the camera, so a drag up on the left turns it clockwise as seen.
    SceneObject& body = scene.spawn("FidgetSpinner");
    body.transform().setPosition(fidget::kSpinnerHome);
    body.transform().setEulerAngles({0.f, 180.f, 0.f});
    Rigidbody& rb = body.add<Rigidbody>();
    rb.setMass(1.f);
    rb.setAngularDrag(0.3f);
    // Without this the body would fall away from the plate, as the constraint below holds a
    // rotation axis and not the position.
    rb.setUseGravity(false);
    rb.setConstraints(FreezeRotationY);
    body.add<SphereCollider>().setRadius(1.f);
    AudioSource& hum = kit::addSound(body, "hum", kit::kMotorHum);
    FidgetSpinner& spinner = body.add<FidgetSpinner>();
    spinner.SpinnerSound = hum;

    fidget& chooser = scene.spawn("SpinnerChooser").add<fidget>();
    chooser.FS = spinner;
    chooser.FidgetSpinner = body;
    const auto& styles = look::spinnerStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        // The models hang under the one body, so changing model leaves the rigid body, collider
        // and hum as they are.
        SceneObject& model = look::spinnerModel(body, "Spinner" + std::to_string(i) + "Model", styles[i]);
        model.setActive(i == 0);
        chooser.Spinners.emplace_back(model);
        // Relies on each model holding an object named Blur with a MeshRenderer.
        SpinnerBlur& blur = model.find("Blur")->add<SpinnerBlur>();
        blur.disc = *model.find("Blur")->get<MeshRenderer>();
        // Every model's blur reads the same spinner, through a Ref that yields 0 once the spinner
        // is gone.
        blur.rate = [s = Ref<FidgetSpinner>(spinner)] { return s ? s->speed : 0.f; };
    }

    scene.spawn("Rewards").add<shell::RewardVideo>();
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    ui::label(canvas, "Hint", {.anchor = {0.5f, 0.f}, .position = {0.f, 404.f}, .size = {640.f, 40.f}},
              "Swipe up or down beside the spinner", ui::type::kCaption, palette::kTextSecondary);
    SceneObject& card = ui::panel(canvas, "Spinners",
                                  {.anchor = {0.5f, 0.f}, .position = {0.f, 164.f}, .size = {688.f, 212.f}});
    ui::label(card, "Caption", {.anchor = {0.5f, 1.f}, .position = {0.f, -12.f}, .size = {300.f, 32.f}},
              "Spinners", ui::type::kCaption, palette::kTextSecondary);
    std::vector<SceneObject*> buttons;
    for (size_t i = 0; i < styles.size(); ++i) {
        // Five buttons 120 wide at a pitch of 132 are centred on the third: i = 0 lands at -264
        // and i = 4 at 264, with gaps of 12.
        SceneObject& b = ui::button(card, "Spinner" + std::to_string(i),
                                    {.anchor = {0.5f, 0.f},
                                     .position = {(static_cast<float>(i) - 2.f) * 132.f, 24.f},
                                     .size = {120.f, 120.f}},
                                    "", styles[i].body);
        // Half the button's 120 makes it a disc, as 23 does for the 46 wide bearing.
        b.get<Image>()->cornerRadius = 60.f;
        SceneObject& dot = b.spawnChild("Bearing");
        dot.add<RectTransform>().place({0.5f, 0.5f}, {0.f, 0.f}, {46.f, 46.f});
        Image& d = dot.add<Image>();
        d.color = styles[i].caps;
        d.cornerRadius = 23.f;
        // The bearing lies over the middle of the button and must let presses through to it.
        d.raycastTarget = false;
        buttons.push_back(&b);
    }
    const kit::VariantChooser& locks = kit::addVariantChooser(
        scene, buttons, {.unlockPrefix = "spinner"}, zen::bound(Ref<fidget>(chooser), [](fidget& f, int i) {
            // A null entry in Spinners leaves the current model showing.
            if (const Ref<SceneObject>& model = f.Spinners[static_cast<size_t>(i)])
                f.ActiveObject(*model);
        }));
    // Entry 0 belongs to Spinner1, since the first model is free. The shorter of covers and the
    // four slots ends the loop; locked is read with the same k, so it must be as long as covers.
    for (size_t k = 0; k < locks.covers.size() && k < chooser.AdsBtn.size(); ++k) {
        chooser.AdsBtn[k] = locks.covers[k];
        chooser.Spinner[k] = locks.locked[k];
    }

    const shell::InSceneShell hud = shell::addInSceneShell(scene);
    chooser.uih = *hud.handler;
}

} // namespace toys::tactile
