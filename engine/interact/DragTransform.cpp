/*
 * Turns a held finger into a position for the object's origin. FingerSelection decides which touch
 * holds the object, with picks as its test; DragGrab::begin then records the depth or plane and
 * the offset of the grab, and DragGrab::target applies them to later screen positions. onUpdate
 * drives this once per frame and hands the result to follow, which a subclass may override. Losing
 * the camera or being disabled also ends a drag, so listeners still get their end event.
 */
#include "engine/interact/DragTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace zen {

namespace {
// Where the ray through `screen` meets the plane; false when it runs along it or meets it behind.
bool rayMeetsPlane(const Camera& camera, vec2 screen, vec3 point, vec3 normal, vec3& hit) {
    const Ray ray = camera.screenPointToRay(screen);
    const float along = glm::dot(normal, ray.direction);
    // With unit vectors this is the sine of the angle between ray and plane. Near zero, the
    // division below would throw the hit far away.
    if (std::fabs(along) < 1e-4f)
        return false;
    // Solves for the ray parameter at the plane. From z = 10 looking along -z at the plane z = 0
    // with normal +z, along is -1 and the numerator -10, so t is 10.
    const float t = glm::dot(normal, point - ray.origin) / along;
    if (t <= 0.f)
        return false;
    hit = ray.getPoint(t);
    return true;
}
} // namespace

DragGrab DragGrab::begin(const Camera& camera, vec2 screen, vec3 origin, const vec3* picked, DragDepth mode,
                         vec3 planeNormal) {
    DragGrab g;
    // If the touched face is at depth 9 and the origin at 10, Picked keeps 9 and the other modes
    // 10. Picked without a point also falls back to the origin's depth.
    g.depth = mode == DragDepth::Picked && picked ? camera.worldToScreenPoint(*picked).z
                                                  : camera.worldToScreenPoint(origin).z;
    // The offset makes target() return the origin itself for the starting screen point, so the
    // object does not jump when taken.
    g.offset = origin - camera.screenToWorldPoint(vec3(screen, g.depth));
    vec3 hit{0.f};
    // A zero normal, or a ray that misses the plane, leaves onPlane false, and the drag then works
    // at the origin's depth as in ObjectPlane.
    const float len = glm::length(planeNormal);
    if (mode == DragDepth::WorldPlane && len > 0.f &&
        rayMeetsPlane(camera, screen, origin, planeNormal / len, hit)) {
        g.onPlane = true;
        g.planePoint = origin;
        g.planeNormal = planeNormal / len;
        g.offset = origin - hit;
        // Seeded so that a miss before the first later hit returns the origin instead of the
        // world's zero point.
        g.lastTarget = origin;
    }
    return g;
}

vec3 DragGrab::target(const Camera& camera, vec2 screen) const {
    vec3 hit{0.f};
    if (onPlane) { // a finger whose ray misses the plane leaves the object where it was last put
        if (rayMeetsPlane(camera, screen, planePoint, planeNormal, hit))
            lastTarget = hit + offset;
        return lastTarget;
    }
    return camera.screenToWorldPoint(vec3(screen, depth)) + offset;
}

bool DragTransform::picks(const Camera& camera, vec2 screen, vec3& picked, bool& hasPoint) const {
    // Set only for a collider hit. picked may already hold a point on some other object, so
    // callers must test hasPoint before using it.
    hasPoint = false;
    if (!requirePick)
        return true;
    if (layerMask) {
        // The nearest drag above the part hit takes the finger, so a handle on a dragged box moves alone.
        SceneObject* hit = pickObject(camera, screen, layerMask, &picked);
        if (hit && hit->getInParent<DragTransform>() == this) {
            hasPoint = true;
            return true;
        }
        // Without a radius a hit on something else settles it; with one, the screen distance below
        // may still accept the finger.
        if (hit && pickRadius <= 0.f)
            return false;
    }
    if (pickRadius > 0.f) {
        const vec3 at = camera.worldToScreenPoint(transform().position());
        // Depth is tested because a point behind the camera can still project to screen
        // coordinates near the finger.
        return at.z > 0.f && glm::length(vec2(at) - screen) <= pickRadius;
    }
    return false;
}

vec3 DragTransform::target() const {
    const Camera* cam = Camera::main();
    if (!finger_.held() || !cam)
        return transform().position();
    // Uses the live position, not the last polled one, so a physics step can follow input between
    // polls.
    return grab_.target(*cam, finger_.currentPosition());
}

void DragTransform::follow(vec3 to) {
    transform().setPosition(to);
}

void DragTransform::onUpdate() {
    Camera* cam = Camera::main();
    if (!cam) {
        // Released before the event, so listeners already see no held finger. The same finger
        // cannot resume the drag: poll takes only a touch in its Began phase.
        if (finger_.held()) {
            finger_.release();
            onDragEnd.invoke();
        }
        return;
    }
    vec3 picked{0.f};
    bool hasPoint = false;
    switch (finger_.poll([&](const Touch& t) { return picks(*cam, t.position, picked, hasPoint); })) {
    case FingerEvent::Began:
        // poll has just run picks for the accepted touch, so picked and hasPoint belong to it. The
        // grab is stored before the event, so a listener may call target().
        grab_ = DragGrab::begin(*cam, finger_.position(), transform().position(),
                                hasPoint ? &picked : nullptr, depth, planeNormal);
        onDragBegin.invoke();
        break;
    case FingerEvent::Held:
        follow(grab_.target(*cam, finger_.position()));
        break;
    case FingerEvent::Ended:
        // poll keeps the lifting touch's position, so the object gets its last move before the end
        // is announced.
        follow(grab_.target(*cam, finger_.position()));
        onDragEnd.invoke();
        break;
    case FingerEvent::None:
        break;
    }
}

void DragTransform::onDisable() {
    if (finger_.held()) {
        finger_.release();
        onDragEnd.invoke();
    }
}

void DragTransform::inspect(Inspector& out) const {
    out.field("fingerHeld", finger_.held());
    out.field("fingerId", finger_.fingerId());
}

} // namespace zen
