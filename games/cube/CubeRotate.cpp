/*
 * Turns a tap into a ray from the camera and matches the object it hits, first by layer mask and
 * then by name, to a button press, a flip of the switch or a preset tilt of the dial. The frame
 * update feeds the tap handler, and a flip also starts a short coroutine that holds the lever
 * colliders off. The other operations work straight on the component's references, so the scene
 * builder has to fill those in beforehand; null references are skipped.
 */
#include "games/cube/CubeRotate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "shell/PrefKeys.h"
#include "shell/UnlockAfterReward.h"

#include <string>

namespace games::cube {

using namespace zen;

void CubeRotate::onStart() {
    Haptics::current().initialise();
    // Replaces a camera assigned earlier; if this yields null, tapAt looks the main camera up
    // again.
    cam = Camera::main();
    RenderSettings::current().shadowDistance = 30.f;
    // Overlays and buttons are listed in the same order, so the same position in both lists
    // belongs to one variant.
    shell::applyUnlockKeys("CubeRotator", "unlock", {Ads1, Ads2, Ads3, Ads4},
                           {Button1, Button2, Button3, Button4});
}

void CubeRotate::onUpdate() {
    if (interactable && Input::getMouseButtonDown(0))
        tapAt(Input::mousePosition());
}

void CubeRotate::feedback() {
    if (As)
        As->play();
    // The settings' vibration switch; on unless the player turned it off.
    if (Prefs::current().getInt(shell::keys::Vibrate, 1) == 1)
        Haptics::current().pop();
}

// Checks interactable itself because it is public and can be called without going through
// onUpdate.
void CubeRotate::tapAt(vec2 screen) {
    if (!interactable)
        return;
    Camera* camera = cam ? cam.get() : Camera::main();
    PhysicsWorld* world = PhysicsWorld::find();
    if (!camera || !world)
        return;
    const Ray ray = camera->screenPointToRay(screen);
    // Counts a hit only when it carries an object, so the code below may use hit.object without a
    // null test.
    auto cast = [&](uint32_t mask, RaycastHit& hit) {
        return world->raycast(ray.origin, ray.direction, hit, 100.f, mask) && hit.object;
    };
    RaycastHit hit;
    if (cast(mask1, hit)) {
        const struct {
            const char* name;
            Ref<ButtonAnimation> animation;
            const char* state;
        } pushes[] = {{"1", ButtonAnimation1, "CubeRotateButton"},
                      {"2", ButtonAnimation2, "cubeRotateButton2"},
                      {"3", ButtonAnimation3, "CubeRotateButton3"},
                      {"4", ButtonAnimation4, "CubeRotateButton4"},
                      {"5", ButtonAnimation5, "CubeRotateButton5"}};
        for (const auto& p : pushes)
            if (hit.object->name() == p.name) {
                // A missing animation skips just the movement; the sound and vibration still
                // follow.
                if (p.animation)
                    p.animation->Play(p.state);
                feedback();
            }
    }
    // The scene puts the tilt arrows on this lever's layer too, so the mask is not enough and the
    // name decides.
    if (cast(mask7, hit) && hit.object->name() == "flip_switch_Off") {
        if (SwitchOff)
            SwitchOff->setActive(false);
        if (SwitchOn)
            SwitchOn->setActive(true);
        startRoutine(lockSwitch(0.1f));
        feedback();
    }
    if (cast(mask8, hit) && hit.object->name() == "flip_switch_On") {
        if (SwitchOn)
            SwitchOn->setActive(false);
        if (SwitchOff)
            SwitchOff->setActive(true);
        startRoutine(lockSwitch(0.3f));
        feedback();
    }
    if (cast(mask7, hit)) {
        const std::string& name = hit.object->name();
        SceneObject* parent = hit.object->parent();
        SelectableDial* dial = parent ? parent->get<SelectableDial>() : nullptr;
        const bool arrow = name == "Right" || name == "Left" || name == "RightBottom" || name == "LeftBottom";
        // Each arrow writes one tilt component and leaves the other, so Right followed by Left
        // gives x = 15 and z = -15 together.
        if (arrow && dial) {
            if (name == "Right")
                dial->tilt.x = 15.f;
            else if (name == "Left")
                dial->tilt.z = -15.f;
            else if (name == "RightBottom")
                dial->tilt.z = 15.f;
            else
                dial->tilt.x = -15.f;
            feedback();
        }
    }
}

Routine CubeRotate::lockSwitch(float seconds) {
    // Both positions go deaf, so the tap that flipped the switch cannot flip it straight back.
    auto setColliders = [this](bool on) {
        // Covers the hidden lever as well as the visible one, since they swap at each flip.
        for (const Ref<SceneObject>& s : {SwitchOn, SwitchOff})
            if (s)
                for (Collider* c : s->getAll<Collider>())
                    c->setEnabled(on);
    };
    setColliders(false);
    co_await WaitForSeconds{seconds};
    setColliders(true);
}

// Levels and unwinds the main dial only; the gears are reset by ResetAngle.
void CubeRotate::ResetRotation() {
    if (!L)
        return;
    L->tilt.x = 0.f;
    L->tilt.z = 0.f;
    L->setAngle(0.f);
}

void CubeRotate::ChangeXValue(float Value) {
    if (L)
        L->tilt.x = Value;
}

void CubeRotate::ChangeZValue(float Value) {
    if (L)
        L->tilt.z = Value;
}

void CubeRotate::ResetAngle() {
    for (const auto& g : Gears)
        if (g)
            g->setAngle(0.f);
}

// Returns before anything changes: the tilt colliders go off 0.1 seconds later, in the coroutine.
void CubeRotate::FalseAllCollider() {
    startRoutine(falseAllColliderAfter());
}

Routine CubeRotate::falseAllColliderAfter() {
    co_await WaitForSeconds{0.1};
    for (const auto& c : TiltButtons)
        if (c)
            c->setEnabled(false);
}

void CubeRotate::PlayRotateSound() {
    if (RotatingSound)
        RotatingSound->play();
}

void CubeRotate::PlayRotateSoundStop() {
    if (RotatingSound)
        RotatingSound->stop();
}

// The argument is the new enabled state, so true turns the colliders on and false turns them off.
void CubeRotate::MeshColliderOff(bool MEsh) {
    for (const auto& c : AllButtons)
        if (c)
            c->setEnabled(MEsh);
}

void CubeRotate::ApplyMaterial(std::shared_ptr<Material> Mat) {
    if (!cube || !Mat)
        return;
    cube->material = std::move(Mat);
    // Identity against the dial it sits on, so the body never parts from its buttons.
    cube->transform().setLocalRotation(quat(1.f, 0.f, 0.f, 0.f));
}

void CubeRotate::ColorsApply(std::shared_ptr<Material> Mat) {
    if (!Mat)
        return;
    // The pointer is copied, not moved as in ApplyMaterial, because all the caps have to share the
    // one material.
    for (const auto& b : buttons)
        if (b)
            b->material = Mat;
}

void CubeRotate::inspect(Inspector& out) const {
    out.field("interactable", interactable);
    out.field("switchOn", SwitchOn && SwitchOn->activeSelf());
}

} // namespace games::cube
