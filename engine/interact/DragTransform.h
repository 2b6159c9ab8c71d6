// DragTransform: a finger that begins on the object drags it. The point it touched stays under the
// finger in the same frame, at the depth it was picked at (or on the plane through the object's
// origin parallel to the camera's image). DragRigidbody pulls a body the same way in the physics step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/interact/FingerSelection.h"

#include <cstdint>

namespace zen {

class Camera;

enum class DragDepth {
    Picked,      // the touched point keeps its distance from the camera
    ObjectPlane, // the object's origin keeps its distance; the grab is measured on that plane
    WorldPlane,  // the object slides on the world plane through its origin across `planeNormal` (a board)
};

// Where a finger took hold: a depth along the camera's forward and the offset from the finger's point
// at that depth to the object's origin, both kept for the whole drag.
struct DragGrab {
    float depth = 0.f;
    vec3 offset{0.f};
    bool onPlane = false; // WorldPlane: the finger's ray meets this plane
    vec3 planePoint{0.f}, planeNormal{0.f, 0.f, 1.f};
    mutable vec3 lastTarget{0.f}; // WorldPlane: where the finger last met the plane

    [[nodiscard]] static DragGrab begin(const Camera& camera, vec2 screen, vec3 origin, const vec3* picked,
                                        DragDepth mode, vec3 planeNormal = vec3(0.f, 0.f, 1.f));
    // Where the object's origin goes for the finger at `screen`.
    [[nodiscard]] vec3 target(const Camera& camera, vec2 screen) const;
};

class DragTransform : public Behaviour {
public:
    uint32_t layerMask = ~0u; // colliders (this object's or its children's) a finger must begin on
    bool requirePick = true;  // false: any finger that begins anywhere takes the object
    float pickRadius =
        0.f; // screen pixels round the origin that pick it too (for an object without colliders)
    DragDepth depth = DragDepth::Picked;
    vec3 planeNormal{0.f, 0.f, 1.f}; // WorldPlane only
    Event<> onDragBegin, onDragEnd;

    [[nodiscard]] bool fingerHeld() const { return finger_.held(); }
    [[nodiscard]] int fingerId() const { return finger_.fingerId(); }
    // Where the held finger wants the object's origin now; the present position when none is held.
    [[nodiscard]] vec3 target() const;

    void onUpdate() override;
    void onDisable() override;
    void inspect(Inspector& out) const override;

protected:
    // Moves the object for this frame's finger; a body drag leaves the moving to its physics step.
    virtual void follow(vec3 target);
    [[nodiscard]] const DragGrab& grab() const { return grab_; }
    [[nodiscard]] const FingerSelection& finger() const { return finger_; }

private:
    [[nodiscard]] bool picks(const Camera& camera, vec2 screen, vec3& picked, bool& hasPoint) const;

    FingerSelection finger_;
    DragGrab grab_;
};

} // namespace zen
