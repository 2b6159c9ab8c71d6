/*
 * Follows a held pointer and casts one ray from it against four layer masks in turn. A fidget hit
 * hides the loose screw and shows the hole's own screw instead, a wall hit lets the loose screw be
 * carried again, and ON and OFF hits turn a holder's Rotater. Job links the frames: once set by a
 * fidget hit it stays set until the wall ray clears it.
 */
#include "toys/workshop/ScrewTight.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "toys/workshop/ScrewHolder.h"

namespace toys::workshop {

using namespace zen;

void ScrewTight::onStart() {
    cam = Camera::main();
}

void ScrewTight::ActivateHitObject(SceneObject& obj) {
    obj.setActive(true);
}

void ScrewTight::DeactivateLastHitObject() {
    if (lastHitObject)
        lastHitObject->setActive(false);
}

ScrewHolder* ScrewTight::holderOf(SceneObject& pad) {
    SceneObject* parent = pad.parent();
    SceneObject* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? grandparent->get<ScrewHolder>() : nullptr;
}

void ScrewTight::turnFrom(SceneObject& pad, float degrees) {
    ScrewHolder* holder = holderOf(pad);
    if (holder && holder->Rotater)
        holder->Rotater->transform().rotate(vec3(0.f, 0.f, 1.f), degrees);
}

void ScrewTight::onUpdate() {
    if (!Input::getMouseButton(0) || !cam)
        return;
    const vec2 pointer = Input::mousePosition();
    if (!Job && Screw)
        Screw->transform().setPosition(cam->screenToWorldPoint(vec3(pointer, kCarryDepth)));
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world)
        return;
    const Ray ray = cam->screenPointToRay(pointer);
    RaycastHit hit;
    if (world->raycast(ray.origin, ray.direction, hit, kRayLength, fidget) && hit.object) {
        if (Screw)
            Screw->setActive(false);
        ScrewHolder* hole = hit.object->get<ScrewHolder>();
        SceneObject* shown = hole && hole->screw ? hole->screw.get() : nullptr;
        // Swaps only when the hole changes, hiding the previous screw before showing the new one.
        if (shown && shown != lastHitObject.get()) {
            DeactivateLastHitObject();
            ActivateHitObject(*shown);
            lastHitObject = *shown;
        }
        Job = true;
    } else {
        // With Job still set the loose screw stays hidden; it comes back on a later held frame,
        // after the wall ray below has cleared Job.
        if (!Job && Screw)
            Screw->setActive(true);
        DeactivateLastHitObject();
        // Forgotten so that returning to the same hole counts as a change and shows its screw
        // again.
        lastHitObject = {};
    }
    if (world->raycast(ray.origin, ray.direction, hit, kRayLength, wall))
        Job = false;
    // At 360 degrees per second a 0.02 s frame turns 7.2 degrees.
    const float step = RotationSpeed * Time::deltaTime();
    if (world->raycast(ray.origin, ray.direction, hit, kRayLength, ON) && hit.object)
        turnFrom(*hit.object, step);
    if (world->raycast(ray.origin, ray.direction, hit, kRayLength, OFF) && hit.object)
        turnFrom(*hit.object, -step);
}

void ScrewTight::inspect(Inspector& out) const {
    out.field("Job", Job);
    out.field("lastHitObject", lastHitObject ? lastHitObject->name() : std::string());
}

} // namespace toys::workshop
