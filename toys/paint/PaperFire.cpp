/*
 * Burns the sheet under a held pointer: a ray limited to WallMask finds it, the shared flame moves
 * there, and the sheet's DoDissolve plays. Each lit sheet raises counter, and reaching
 * kSheetsPerBoard reloads the scene. Releasing the pointer stops the flame.
 */
#include "toys/paint/PaperFire.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"
#include "toys/paint/DoDissolve.h"

namespace toys::paint {

using namespace zen;

void PaperFire::onStart() {
    Haptics::current().initialise();
    cam = Camera::main();
}

void PaperFire::onUpdate() {
    if (Input::getMouseButton(0) && cam) {
        const std::optional<RaycastHit> hit = shell::pick(*cam, Input::mousePosition(), 100.f, WallMask);
        if (hit && hit->object) {
            SceneObject& piece = *hit->object;
            if (FireParticle) {
                const vec3 at = piece.transform().position();
                // A negative OffSet puts the flame at a smaller z than the sheet, which is nearer
                // the camera in the paper scene.
                FireParticle->transform().setPosition({at.x, at.y, at.z + OffSet});
                if (ParticleSystem* flame = FireParticle->get<ParticleSystem>())
                    flame->play();
                if (AudioSource* crackle = FireParticle->get<AudioSource>();
                    crackle && shell::UIHandler::isOnSound)
                    crackle->play();
            }
            if (DoDissolve* d = piece.get<DoDissolve>())
                d->PlayAnimation();
            // Without its collider the sheet is no longer hit, so holding the finger still doesn't
            // light and count it again every frame.
            if (Collider* c = piece.get<Collider>())
                c->setEnabled(false);
            ++counter;
            if (counter >= kSheetsPerBoard) {
                shell::UIHandler::ReloadCurrentScene();
                return;
            }
        }
    }
    if (Input::getMouseButtonUp(0) && FireParticle)
        if (ParticleSystem* flame = FireParticle->get<ParticleSystem>())
            flame->stop();
}

void PaperFire::inspect(Inspector& out) const {
    out.field("counter", counter);
}

} // namespace toys::paint
