/*
 * Looks up touches the world may see and casts picking rays; disabled input and fingers captured
 * by the UI count as absent, which makes poll end a hold.
 */
#include "engine/interact/FingerSelection.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace zen {

InputSystem* FingerSelection::worldInput() {
    InputSystem* in = Input::system();
    return in && in->enabled ? in : nullptr;
}

// The pointer refers into InputSystem's touch list, so use it at once and do not store it.
const Touch* FingerSelection::find(int fingerId) {
    InputSystem* in = worldInput();
    if (!in || in->captured(fingerId))
        return nullptr;
    for (const Touch& t : in->touches())
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

vec2 FingerSelection::currentPosition() const {
    const Touch* t = held_ ? find(fingerId_) : nullptr;
    return t ? t->position : position_;
}

SceneObject* pickObject(const Camera& camera, vec2 screen, uint32_t layerMask, vec3* hitPoint) {
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world)
        return nullptr;
    const Ray ray = camera.screenPointToRay(screen);
    RaycastHit hit;
    // Reach ends at the far clip plane. hitPoint is written only on success.
    if (!world->raycast(ray.origin, ray.direction, hit, camera.farClipPlane, layerMask) || !hit.object)
        return nullptr;
    if (hitPoint)
        *hitPoint = hit.point;
    return hit.object.get();
}

} // namespace zen
