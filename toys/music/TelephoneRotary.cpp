/*
 * Follows one pull of the dial from frame to frame. The hole under the finger sets how far the
 * dial may turn; while it is held, the hole and the furthest angle are remembered. On letting go,
 * released() decides whether a digit was dialled, and the dial then eases back to zero. Drag
 * events switch between the pulling and returning sounds, apart from that per-frame work.
 */
#include "toys/music/TelephoneRotary.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"
#include "toys/music/DailerValue.h"

#include <algorithm>

namespace toys::music {

using namespace zen;

void TelephoneRotary::onStart() {
    if (Dailer) {
        Dailer->onDragBegin.subscribe([this] { PlayAgaWalaSound(); });
        Dailer->onDragEnd.subscribe([this] { PlayPichaWalaSound(); });
    }
    if (Number)
        Number->text = "";
    if (PhoneCall && shell::UIHandler::isOnSound)
        PhoneCall->play();
}

void TelephoneRotary::onUpdate() {
    if (!Dailer)
        return;
    const bool held = Dailer->fingerHeld();
    const std::vector<vec2> fingers = shell::heldPointers(false);
    if (!fingers.empty()) {
        Camera* camera = cam ? cam.get() : Camera::main();
        if (camera)
            if (const std::optional<RaycastHit> hit = shell::pick(*camera, fingers.front(), 100.f, WallMask);
                hit && hit->object)
                if (DailerValue* hole = hit->object->get<DailerValue>()) {
                    Dailer->setMaxAngle(hole->Value);
                    // The first hole met while the dial is held stays until release, so another
                    // hole passing under the finger can't change the digit.
                    if (held && !hole_)
                        hole_ = *hole;
                }
    }
    // Keeps the furthest angle, so a dial that slips back a little before release still counts.
    // wasHeld_ makes released() run once, on the first frame after the finger lifts.
    if (held)
        reached_ = std::max(reached_, Dailer->angle());
    else if (wasHeld_)
        released();
    wasHeld_ = held;

    if (!held && ResetLerping && Dailer->angle() != 0.f) {
        const float t = std::clamp(resetSpeed * Time::deltaTime(), 0.f, 1.f);
        const float next = Dailer->angle() * (1.f - t);
        // Shrinking by a fraction would only creep towards zero, so the last half degree snaps to
        // it, which also ends the whirr. At 60 frames a second and speed 4, 90 degrees becomes 84
        // after one frame.
        Dailer->setAngle(std::abs(next) < 0.5f ? 0.f : next);
        if (Dailer->angle() == 0.f && DailPicha)
            DailPicha->stop();
    }
}

void TelephoneRotary::released() {
    // Only a pull all the way round to the finger stop dials; a short one just runs back.
    if (hole_ && reached_ >= hole_->Value - kStopTolerance) {
        // The digit must be 0 to 9 to give a digit character. A hole with Value 150 dials from 142
        // degrees on.
        dialled_ += static_cast<char>('0' + hole_->digit);
        // A thirteenth digit pushes out the oldest, leaving the last twelve.
        if (dialled_.size() > kMaxDigits)
            dialled_.erase(0, dialled_.size() - kMaxDigits);
        if (Number)
            Number->text = dialled_;
    }
    // Cleared whether or not a digit was dialled, so the next pull starts afresh.
    hole_ = {};
    reached_ = 0.f;
}

void TelephoneRotary::DailMaxValueSet(float DailMaxValue) {
    if (Dailer)
        Dailer->setMaxAngle(DailMaxValue);
}

void TelephoneRotary::Selected(bool Bx) {
    if (Collider* c = object().get<Collider>())
        c->setEnabled(Bx);
}

void TelephoneRotary::FalseColliders(bool Col) {
    // The routine reads GO after its wait, so of two calls in quick succession the later value
    // applies to both.
    GO = Col;
    startRoutine(showDailers());
}

Routine TelephoneRotary::showDailers() {
    co_await WaitForSeconds{0.001};
    for (const Ref<SceneObject>& d : Dailers)
        if (d)
            d->setActive(GO);
}

void TelephoneRotary::PlayAgaWalaSound() {
    if (DailPicha)
        DailPicha->stop();
    if (DailAga && shell::UIHandler::isOnSound)
        DailAga->play();
}

void TelephoneRotary::PlayPichaWalaSound() {
    if (DailAga)
        DailAga->stop();
    if (DailPicha && shell::UIHandler::isOnSound)
        DailPicha->play();
}

void TelephoneRotary::ApplyMaterial(std::shared_ptr<Material> Mat) {
    // Without Phone the other parts keep their material too, so the set never ends up half
    // dressed.
    if (!Phone || !Mat)
        return;
    Phone->material = Mat;
    for (const Ref<MeshRenderer>& part : PhoneParts)
        if (part)
            part->material = Mat;
}

void TelephoneRotary::ColorsApply(std::shared_ptr<Material> Mat) {
    if (Dailermodel && Mat)
        Dailermodel->material = std::move(Mat);
    // The ringing ends even when there was no material to apply.
    if (PhoneCall)
        PhoneCall->stop();
}

void TelephoneRotary::inspect(Inspector& out) const {
    out.field("dialled", dialled_);
    out.field("angle", Dailer ? Dailer->angle() : 0.f);
    out.field("ringing", PhoneCall && PhoneCall->isPlaying());
}

} // namespace toys::music
