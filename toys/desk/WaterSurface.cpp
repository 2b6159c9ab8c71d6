#include "toys/desk/WaterSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace toys::desk {

using namespace zen;

void WaterSurface::onTriggerEnter(const Trigger& trigger) {
    if (!trigger.object)
        return;
    Rigidbody* body = trigger.object->get<Rigidbody>();
    if (!body)
        return;
    body->setDrag(drag);
    body->setAngularDrag(angularDrag);
    // Only a body falling in throws up spray; one resting in the water from the start does not.
    if (spray && body->velocity().y < -1.f) {
        const vec3 at = trigger.object->transform().position();
        spray->transform().setPosition({at.x, surfaceY, at.z});
        spray->emit(sprayCount);
    }
}

void WaterSurface::onTriggerExit(const Trigger& trigger) {
    if (!trigger.object)
        return;
    if (Rigidbody* body = trigger.object->get<Rigidbody>()) {
        body->setDrag(airDrag);
        body->setAngularDrag(airAngularDrag);
    }
}

} // namespace toys::desk
