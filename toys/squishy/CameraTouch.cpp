/*
 * Turns a held pointer into pressure on squishy bodies, and item button choices into a callback.
 * onUpdate does the pressing each frame, while GunNoFunction runs separately and shares no state
 * with it.
 */
#include "toys/squishy/CameraTouch.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "toys/squishy/Squishy.h"

#include <limits>

namespace toys::squishy {

using namespace zen;

void CameraTouch::onStart() {
    // The mouse is touch 0 in this engine, so touches already act as the mouse.
    Haptics::current().initialise();
}

void CameraTouch::onUpdate() {
    Camera* cam = Camera::main();
    if (!cam || !Input::getMouseButton(0))
        return;
    const vec2 at = Input::mousePosition();
    // Repeated every frame while held, so pressure is applied per frame and is not scaled by frame
    // time here.
    if (const auto hit = shell::pick(*cam, at, std::numeric_limits<float>::max()); hit && hit->object)
        if (Squishy* body = squishyOf(*hit->object))
            body->press(hit->point, pressure);
    // Outside the pick test: a press that meets no body still counts, spawns the template and
    // hides the hint.
    if (Input::getMouseButtonDown(0)) {
        ++presses_;
        if (!pressTemplate.empty())
            Resources::instantiate(pressTemplate, cam->transform().position(), quat(1.f, 0.f, 0.f, 0.f));
        if (Text)
            Text->setActive(false);
    }
}

void CameraTouch::GunNoFunction(int gunno) {
    if (gunno < 0 || gunno >= static_cast<int>(Btns.size()))
        return;
    globe = gunno;
    // Every button is enabled before the chosen one is disabled, which frees the previous choice
    // without having to remember it.
    for (const Ref<Button>& b : Btns)
        if (b)
            b->interactable = true;
    if (Btns[static_cast<size_t>(gunno)])
        Btns[static_cast<size_t>(gunno)]->interactable = false;
    if (AS)
        AS->play();
    if (onItem)
        onItem(gunno);
}

void CameraTouch::inspect(Inspector& out) const {
    out.field("globe", globe);
    out.field("presses", presses_);
}

} // namespace toys::squishy
