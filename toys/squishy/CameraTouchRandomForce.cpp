/*
 * On the frame the pointer goes down, picks the object under it and pushes its rigid body once;
 * holding adds nothing more.
 */
#include "toys/squishy/CameraTouchRandomForce.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "shell/PointerPick.h"

#include <limits>

namespace toys::squishy {

using namespace zen;

void CameraTouchRandomForce::onUpdate() {
    Camera* cam = Camera::main();
    if (!cam || !Input::getMouseButtonDown(0))
        return;
    const auto hit = shell::pick(*cam, Input::mousePosition(), std::numeric_limits<float>::max());
    Rigidbody* body = hit ? hit->rigidbody.get() : nullptr;
    if (!body)
        return;
    // Each axis is drawn separately, so the total can exceed force: with 6, a corner draw reaches
    // about 10.4.
    body->addForce(
        vec3(Random::range(-force, force), Random::range(-force, force), Random::range(-force, force)),
        ForceMode::Force);
    ++shoves_;
}

void CameraTouchRandomForce::inspect(Inspector& out) const {
    out.field("shoves", shoves_);
}

} // namespace toys::squishy
