/*
 * Each frame the button is held, a pick ray from the pointer finds the point touched, and a sphere
 * overlap there gathers colliders on the shard layers. Each one with a rigidbody is set dynamic,
 * pushed outward by an impulse and handed to the debris field to expire.
 */
#include "toys/breakables/Shoot.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

namespace toys::breakables {

using namespace zen;

void Shoot::onStart() {
    cam = Camera::main();
}

void Shoot::onUpdate() {
    if (!Input::getMouseButton(0) || !cam)
        return;
    // The aim ray goes through the finger, so the wall breaks where it is touched.
    const std::optional<RaycastHit> hit = shell::pick(*cam, Input::mousePosition(), 100.f, HitLayers);
    if (!hit)
        return;
    const vec3 at = hit->point;
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world)
        return;
    bool loosened = false;
    for (const Ref<Collider>& collider : world->overlapSphere(at, ExplosionRadius, ShardLayers)) {
        if (!collider)
            continue;
        SceneObject& shard = collider->object();
        Rigidbody* body = shard.get<Rigidbody>();
        if (!body)
            continue;
        // Must be read before the next line clears the flag. It keeps the sound for blasts that
        // free at least one kinematic shard, so holding over loose debris stays silent.
        loosened = loosened || body->isKinematic();
        body->setIsKinematic(false);
        body->addExplosionForce(ExplosionForce, at, ExplosionRadius, 0.f, ForceMode::Impulse);
        if (field)
            field->expire(shard, kShardTime);
    }
    ++blasts_;
    if (loosened && BlastSound && shell::UIHandler::isOnSound)
        BlastSound->play();
}

void Shoot::inspect(Inspector& out) const {
    out.field("blasts", blasts_);
}

} // namespace toys::breakables
