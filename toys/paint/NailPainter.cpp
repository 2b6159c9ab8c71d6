/*
 * Passes the picker's colour on each frame and runs the reset through the Reset flag. While the
 * flag is up, onUpdate starts glides; the first to finish puts the tools exactly home, lowers the
 * flag and clears the nails. The two small classes act on a single tool, one placing it when
 * shown, the other moving it with the pointer.
 */
#include "toys/paint/NailPainter.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace toys::paint {

using namespace zen;

void NailPainter::onStart() {
    // Home is wherever the tools stand when this runs, in world space.
    if (objectToToggle1)
        initialPosition = objectToToggle1->transform().position();
    if (objectToToggle2)
        initialPosition2 = objectToToggle2->transform().position();
}

void NailPainter::onUpdate() {
    if (picker) {
        const vec4 c = picker->color();
        if (mat)
            mat->color = c;
        if (nob)
            nob->color = c;
        if (buttonselector)
            buttonselector->color = c;
        for (const auto& b : brushes)
            if (b)
                b->brush.color = c;
    }
    // A new glide every frame the flag stays up: together they bring the tools home faster.
    if (Reset)
        startRoutine(glideBack());
}

Routine NailPainter::glideBack() {
    float e = 0.f;
    while (e < resetTime) {
        // The first glide home ends them all: a stale one would keep pulling the tools back and
        // wiping the polish painted after the wipe.
        if (!Reset)
            co_return;
        // Each step blends from the current position, not from a fixed start, so the pull grows: 1
        // s into a 2 s glide, t = 0.5 halves the distance left in a single frame. A resetTime of 0
        // skips the loop and the tools jump home.
        const float t = clamp01(e / resetTime);
        if (objectToToggle1)
            objectToToggle1->transform().setPosition(
                glm::mix(objectToToggle1->transform().position(), initialPosition, t));
        if (objectToToggle2)
            objectToToggle2->transform().setPosition(
                glm::mix(objectToToggle2->transform().position(), initialPosition2, t));
        e += Time::deltaTime();
        co_await NextFrame{};
    }
    if (objectToToggle1)
        objectToToggle1->transform().setPosition(initialPosition);
    if (objectToToggle2)
        objectToToggle2->transform().setPosition(initialPosition2);
    Reset = false;
    for (const auto& nail : inkreset)
        if (nail)
            nail->reset();
}

void NailPainter::ButtonChange() {
    if (!objectToToggle1 || !objectToToggle2) {
        ZEN_LOG_WARN("nails", "both tools must be assigned to switch between them");
        return;
    }
    // Each tool flips its own state, so they take turns only if exactly one was active to begin
    // with.
    objectToToggle1->setActive(!objectToToggle1->activeSelf());
    objectToToggle2->setActive(!objectToToggle2->activeSelf());
}

void NailPainter::inspect(Inspector& out) const {
    out.field("Reset", Reset);
    out.field("color", picker ? picker->color() : vec4(0.f));
}

void NailPainterResetBrush::onEnable() {
    transform().setPosition({x, Y, Z});
}

void ToolFollow::onUpdate() {
    Camera* cam = Camera::main();
    if (!cam || !Input::getMouseButton(0) || Input::isPointerOverUI())
        return;
    const Ray ray = cam->screenPointToRay(Input::mousePosition());
    // A ray almost level with the plane would make the division below blow up.
    if (std::abs(ray.direction.y) < 1e-4f)
        return;
    // Solves origin.y + d * direction.y = height. From y = 5 with direction.y = -0.5 and height
    // 0.75, d is 8.5; a d of zero or less puts the plane behind the ray's start, and the tool
    // stays put.
    const float d = (height - ray.origin.y) / ray.direction.y;
    if (d > 0.f)
        transform().setPosition(ray.origin + ray.direction * d - tipOffset);
}

} // namespace toys::paint
