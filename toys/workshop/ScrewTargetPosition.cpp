/*
 * Turns a controller's button flags into the travel of a screw along world z. A tagged object
 * staying in the trigger zone is snapped to the screw and sets Job; while Job holds, onUpdate
 * answers a flag raised in ST with one step of both screw and carrier, then lowers the flag so the
 * controller must raise it again. Leaving the zone lowers the flags, clears Job and puts the
 * driver's resting values back.
 */
#include "toys/workshop/ScrewTargetPosition.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Haptics.h"
#include "toys/workshop/ScrewDriver.h"
#include "toys/workshop/ScrewTighter.h"

namespace toys::workshop {

using namespace zen;

namespace {
constexpr float kEngagedPos2 = -1.03f, kEngagedPos = -5.03f;
constexpr float kRestingPos2 = -0.49f, kRestingPos = -0.6f;

// The carrier's driver: its first child carries the ScrewDriver.
ScrewDriver* driverOf(SceneObject& carrier) {
    if (carrier.childCount() > 0)
        if (ScrewDriver* d = carrier.child(0).get<ScrewDriver>())
            return d;
    return carrier.get<ScrewDriver>();
}
} // namespace

void ScrewTargetPosition::onEnable() {
    vec3 p = transform().localPosition();
    p.z = kEnabledLocalDepth;
    transform().setLocalPosition(p);
    // Read after the local move, so it is the world depth this showing starts from and the one
    // driven() compares with.
    shownDepth_ = transform().position().z;
    Job = false;
    if (BoxCollider* box = object().get<BoxCollider>())
        box->setEnabled(true);
}

void ScrewTargetPosition::onStart() {
    if (object().childCount() > 0)
        ScrewPosition = object().child(0);
    Haptics::current().initialise();
    if (PhysicsWorld* world = PhysicsWorld::find())
        world->ignoreLayerCollision(1, 1);
}

bool ScrewTargetPosition::driven() const {
    // Half a step of slack: one step of 0.01 passes the 0.005 margin, while float rounding in the
    // position does not.
    return transform().position().z > shownDepth_ + kStep * 0.5f;
}

void ScrewTargetPosition::onUpdate() {
    if (!ST)
        return;
    const float depth = transform().position().z;
    if (ST->Farward && Job && depth <= Z) {
        transform().rotate(vec3(0.f, 0.f, 1.f), kTurn);
        transform().translate(vec3(0.f, 0.f, kStep), Space::World);
        // The carrier moves with the screw, which keeps the tip on it between trigger calls.
        if (Screw)
            Screw->transform().translate(vec3(0.f, 0.f, kStep), Space::World);
        ST->Farward = false; // one step per frame in which the button was seen held
        if (transform().position().z > kSeatedDepth)
            Complete = true;
    }
    if (ST->BackWard && Job && depth >= ResetPosition) {
        transform().rotate(vec3(0.f, 0.f, 1.f), kTurn);
        transform().translate(vec3(0.f, 0.f, -kStep), Space::World);
        if (Screw)
            Screw->transform().translate(vec3(0.f, 0.f, -kStep), Space::World);
        ST->BackWard = false;
        Complete = false;
    }
}

void ScrewTargetPosition::onTriggerStay(const Trigger& other) {
    if (!other.object || !other.object->compareTag("toy"))
        return;
    SceneObject& tip = *other.object;
    if (ScrewPosition)
        tip.transform().setPosition(ScrewPosition->transform().position());
    Job = true;
    Screw = tip;
    if (ScrewDriver* d = driverOf(tip)) {
        d->ScrewRotator = true;
        d->Pos2 = kEngagedPos2;
        d->Pos = kEngagedPos;
    }
    // Stay calls repeat while the tip is in the zone; this latch plays the sound once per visit
    // and onTriggerExit rearms it.
    if (!PlayAudio) {
        PlayAudio = true;
        if (AS)
            AS->play();
    }
}

void ScrewTargetPosition::onTriggerExit(const Trigger& other) {
    if (!other.object || !other.object->compareTag("toy"))
        return;
    if (ST) {
        ST->Farward = ST->BackWard = false;
        ST->setScrewSound(false);
    }
    // Screw keeps its last carrier, but onUpdate reads it only under Job.
    Job = false;
    if (ScrewDriver* d = driverOf(*other.object)) {
        d->ScrewRotator = false;
        d->Pos2 = kRestingPos2;
        d->Pos = kRestingPos;
    }
    PlayAudio = false;
}

void ScrewTargetPosition::inspect(Inspector& out) const {
    out.field("depth", transform().position().z);
    out.field("Job", Job);
    out.field("Complete", Complete);
}

} // namespace toys::workshop
