/*
 * Runs a spring simulation over the mesh of its object, stepped on each physics tick. Finger
 * presses and collision contacts meet in ApplyPressure, which takes the world point into local
 * space and hands it to the springs. onStart builds soft_; without a mesh it stays null, and
 * stepping, pushing and inspecting all check for that.
 */
#include "toys/squishy/Softbody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

namespace toys::squishy {

using namespace zen;

void Softbody::onStart() {
    if (MeshRenderer* renderer = object().get<MeshRenderer>(); renderer && renderer->mesh) {
        // A copy of its own: bodies built from one shape must not dent each other.
        _originalMesh = std::make_shared<Mesh>(*renderer->mesh);
        renderer->mesh = _originalMesh;
        _originalVertices = _originalMesh->positions;
        _vCount = static_cast<int>(_originalVertices.size());
        soft_ = std::make_unique<SoftMesh>(_originalMesh);
    } else {
        ZEN_LOG_WARN("squishy", "%s: a soft body needs a MeshRenderer with a mesh; it stays rigid",
                     object().path().c_str());
    }
    // A stored 1 hides the lock and frees the button at start; a body given neither ref passes
    // through unchanged.
    if (Prefs::current().getInt("soft1unlock", 0) == 1) {
        if (Ads1)
            Ads1->setActive(false);
        if (click2)
            click2->interactable = true;
    }
}

void Softbody::onFixedUpdate() {
    if (soft_)
        soft_->step(Time::deltaTime(), bounciness, stiffness);
}

void Softbody::ApplyPressure(vec3 position, float pressure) {
    // The springs work in local units: on a body scaled by 0.25, a point 1 world unit from its
    // origin lands 4 units out.
    if (soft_)
        soft_->springs.applyPressure(transform().inverseTransformPoint(position), pressure,
                                     Time::deltaTime());
}

void Softbody::onCollisionEnter(const Collision& collision) {
    for (const ContactPoint& c : collision.contacts) {
        ZEN_LOG_DEBUG("squishy", "%s struck at (%.3f, %.3f, %.3f)", object().path().c_str(), c.point.x,
                      c.point.y, c.point.z);
        // Each contact pushes separately, so a strike at speed 3 with two contacts gives two
        // pushes of 3 * 2 = 6 at the default onCollisionForce.
        ApplyPressure(c.point, glm::length(collision.relativeVelocity) * onCollisionForce);
    }
}

void Softbody::SetMaterial(std::shared_ptr<Material> PS) {
    if (!Money || !PS)
        return;
    if (MeshRenderer* renderer = Money->get<MeshRenderer>())
        renderer->material = std::move(PS);
}

void Softbody::inspect(Inspector& out) const {
    out.field("vertices", _vCount);
    out.field("displacement", soft_ ? soft_->springs.largestDisplacement() : 0.f);
    out.field("speed", soft_ ? soft_->springs.largestSpeed() : 0.f);
}

} // namespace toys::squishy
