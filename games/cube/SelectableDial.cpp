#include "games/cube/SelectableDial.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace games::cube {

using namespace zen;

void SelectableDial::onStart() {
    base_ = transform().localRotation();
}

quat SelectableDial::goal() const {
    return base_ * quatFromEuler(vec3(tilt.x, 0.f, tilt.z)) * angleAxis(angle, vec3(0.f, 1.f, 0.f));
}

void SelectableDial::onUpdate() {
    if (layerMask && Input::getMouseButtonDown(0)) {
        Camera* cam = Camera::main();
        PhysicsWorld* world = PhysicsWorld::find();
        RaycastHit hit;
        if (cam && world) {
            const Ray ray = cam->screenPointToRay(Input::mousePosition());
            // The nearest dial above the part hit takes the press, so a gear on the cube turns alone.
            if (world->raycast(ray.origin, ray.direction, hit, 100.f, layerMask) && hit.object &&
                hit.object->getInParent<SelectableDial>() == this) {
                dragging_ = true;
                lastX_ = Input::mousePosition().x;
                onDragBegin.invoke();
            }
        }
    }
    if (dragging_) {
        const float x = Input::mousePosition().x;
        // Dragging right turns the near side right, as a finger on a real cube would.
        angle -= (x - lastX_) * degreesPerPixel;
        lastX_ = x;
        if (!Input::getMouseButton(0)) {
            dragging_ = false;
            onDragEnd.invoke();
        }
    }
    const float k = 1.f - std::exp(-response * Time::deltaTime());
    transform().setLocalRotation(glm::slerp(transform().localRotation(), goal(), k));
}

void SelectableDial::inspect(Inspector& out) const {
    out.field("tilt", tilt);
    out.field("angle", angle);
    out.field("dragging", dragging_);
}

} // namespace games::cube
