// The fidget spinner toy: one spinner body floating before a soft plate, flicked by the finger,
// with a chooser of five models (four behind ad locks) in the bottom band.
#include "engine/audio/AudioSource.h"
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
#include "shell/AdLock.h"
#include "shell/InSceneShell.h"
#include "shell/RewardVideo.h"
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

// The order of building matters: the body and its FidgetSpinner come first because the chooser and
// the blurs refer to them, and the models must fill chooser.Spinners before the button loop reads
// that list by the same index.
void buildFidgetSpinner(Scene& scene) {
    SceneObject& camObj = scene.spawn("Main Camera");
    camObj.setTag("MainCamera");
    camObj.add<Camera>().setPerspective(36.f).setBackgroundGradient(palette::kWarmTop, palette::kWarmBottom);
    camObj.transform().setPosition({0.f, 0.7f, -9.8f});
    camObj.transform().lookAt({0.f, -0.95f, 2.09f});
    look::keyLight(scene, {0.35f, -0.55f, 0.75f});

    // The plate behind the spinner catches its shadow, so it reads as floating.
    SceneObject& plate = scene.spawn("Plate");
    plate.add<MeshRenderer>().set(primitives::cylinder(1.95f, 0.16f, 64), look::soft(hex(0xFFF8F1)));
    plate.transform().setPosition({0.05f, 0.1f, 2.62f});
    plate.transform().setEulerAngles({90.f, 0.f, 0.f});
    SceneObject& rim = scene.spawn("PlateRim");
    rim.add<MeshRenderer>().set(primitives::torus(1.95f, 0.07f, 64, 10), look::soft(hex(0xF6DCC8)));
    // The rim's centre line is 0.08 nearer the camera than the plate's centre, half the plate's
    // 0.16 thickness, so it runs round the edge of the front face.
    rim.transform().setPosition({0.05f, 0.1f, 2.54f});
    rim.transform().setEulerAngles({90.f, 0.f, 0.f});

    // Beads round the plate drift slowly, so the scene feels alive between flicks.
    SceneObject& beads = scene.spawn("Beads");
    {
        // All 24 beads go into one mesh, 15 degrees apart on a circle of radius 2.08, so one
        // renderer draws them and one RotateBlade turns the whole ring.
        auto mesh = std::make_shared<Mesh>();
        const auto bead = primitives::sphere(0.07f, 8, 5);
        for (int i = 0; i < 24; ++i) {
            const float a = 2.f * kPi * static_cast<float>(i) / 24.f;
            mesh->append(*bead, vec3(std::cos(a), std::sin(a), 0.f) * 2.08f);
        }
        beads.add<MeshRenderer>().set(mesh, look::glossy(palette::kApricot));
    }
    beads.transform().setPosition({0.05f, 0.1f, 2.56f});
    RotateBlade& drift = beads.add<RotateBlade>();
    drift.Z = -8.f;

    // The body's forward faces the camera, so a drag up on the left turns it clockwise as seen.
    SceneObject& body = scene.spawn("FidgetSpinner");
    // The same constant is used by fidget::ActiveObject, so choosing a model returns the body to
    // exactly where it was built.
    body.transform().setPosition(fidget::kSpinnerHome);
    body.transform().setEulerAngles({0.f, 180.f, 0.f});
    Rigidbody& rb = body.add<Rigidbody>();
    rb.setMass(1.f);
    rb.setAngularDrag(0.3f);
    // With gravity off the body hangs in place, and only the angular drag slows a spin.
    rb.setUseGravity(false);
    // This is the resting constraint that the stop routine puts back, so the two places must
    // agree.
    rb.setConstraints(FreezeRotationY);
    body.add<SphereCollider>().setRadius(1.f);
    AudioSource& hum = body.add<AudioSource>();
    hum.setClip("hum");
    hum.setLoop(true);
    // The loop starts silent; FidgetSpinner sets volume and pitch from the spin rate in its
    // physics step.
    hum.setVolume(0.f);
    hum.playOnAwake = true;
    // Added after the Rigidbody because onCreate looks that component up on the same object.
    FidgetSpinner& spinner = body.add<FidgetSpinner>();
    spinner.SpinnerSound = hum;

    fidget& chooser = scene.spawn("SpinnerChooser").add<fidget>();
    chooser.FS = spinner;
    chooser.FidgetSpinner = body;
    const auto& styles = look::spinnerStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        SceneObject& model = look::spinnerModel(body, "Spinner" + std::to_string(i) + "Model", styles[i]);
        // Only the first model starts visible, which sets up the one-at-a-time state that
        // ActiveObject keeps.
        model.setActive(i == 0);
        chooser.Spinners.emplace_back(model);
        // The results of find and get are used unchecked here, so each model must have a child
        // named "Blur" that carries a MeshRenderer.
        SpinnerBlur& blur = model.find("Blur")->add<SpinnerBlur>();
        blur.disc = *model.find("Blur")->get<MeshRenderer>();
        // The closure holds a Ref and tests it, so the blur reads a rate of zero once the spinner
        // is gone.
        blur.rate = [s = Ref<FidgetSpinner>(spinner)] { return s ? s->speed : 0.f; };
    }

    shell::RewardVideo& rewards = scene.spawn("Rewards").add<shell::RewardVideo>();
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& hint = ui::label(canvas, "Hint", "Swipe up or down beside the spinner", ui::type::kCaption,
                                  palette::kTextSecondary);
    hint.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 404.f}, {640.f, 40.f});
    SceneObject& card = ui::panel(canvas, "Spinners", {688.f, 212.f});
    card.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 164.f}, {688.f, 212.f});
    SceneObject& caption =
        ui::label(card, "Caption", "Spinners", ui::type::kCaption, palette::kTextSecondary);
    caption.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -12.f}, {300.f, 32.f});
    const Ref<fidget> self(chooser);
    for (size_t i = 0; i < styles.size(); ++i) {
        SceneObject& b = ui::button(card, "Spinner" + std::to_string(i), "", {120.f, 120.f}, styles[i].body);
        // Offsets are centred for five styles: they run from -264 to 264 in steps of 132, which
        // leaves 12 between buttons 120 wide and fits 648 into the card's 688.
        b.get<RectTransform>()->place({0.5f, 0.f}, {(static_cast<float>(i) - 2.f) * 132.f, 24.f},
                                      {120.f, 120.f});
        // A radius of half the button's side makes it a circle; the bearing does the same with 23
        // of 46.
        b.get<Image>()->cornerRadius = 60.f;
        SceneObject& dot = b.spawnChild("Bearing");
        dot.add<RectTransform>().place({0.5f, 0.5f}, {0.f, 0.f}, {46.f, 46.f});
        Image& d = dot.add<Image>();
        d.color = styles[i].caps;
        d.cornerRadius = 23.f;
        // The bearing covers the middle of the button, so it must not take the touch meant for the
        // button beneath.
        d.raycastTarget = false;
        const Ref<SceneObject> model = *chooser.Spinners[i];
        b.get<Button>()->onClick += [self, model] {
            if (self && model)
                self->ActiveObject(*model);
        };
        // The first style is free. Style i uses slot i - 1, the slot that fidget::onStart pairs
        // with key i, and four slots allow no more than five styles.
        if (i == 0)
            continue;
        chooser.Spinner[i - 1] = *b.get<Button>();
        // Without a lock button the slot stays empty, which fidget::onStart allows for.
        if (Button* lock = shell::addAdLock(b, rewards))
            chooser.AdsBtn[i - 1] = lock->object();
    }

    const shell::InSceneShell hud = shell::addInSceneShell(scene);
    chooser.uih = *hud.handler;
}

} // namespace toys::tactile
