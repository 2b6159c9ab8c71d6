#include "toys/breakables/BreakMesh.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fracture/Fracture.h"
#include "engine/physics/Rigidbody.h"
#include "shell/UIHandler.h"

namespace toys::breakables {

using namespace zen;

void BreakMesh::breakApart() {
    if (broken_ || !field)
        return;
    broken_ = true;
    // The kit takes a count below one as one whole piece, so a zero count divides nothing.
    const vec3 centre = transform().position();
    auto pieces = breakItem(object(), NoOfPieces, *field, Random::global());
    if (!pieces) {
        Log::write(LogLevel::Warn, "breakables", "%s: %s", object().name().c_str(),
                   pieces.error().text().c_str());
    } else {
        // Each piece flies off its own way, out from the middle, with a shared sideways kick.
        const float f = Random::range(-force, force);
        for (const Ref<SceneObject>& piece : *pieces) {
            Rigidbody* body = piece ? piece->get<Rigidbody>() : nullptr;
            if (!body)
                continue;
            const vec3 out = piece->transform().position() - centre;
            const vec3 away = glm::length(out) > 1e-4f ? glm::normalize(out) : vec3(0.f, 1.f, 0.f);
            body->setVelocity(body->velocity() + vec3(f, f, 0.f) + away * force);
        }
    }
    object().destroy(kLinger);
}

void BreakMesh::inspect(Inspector& out) const {
    out.field("NoOfPieces", NoOfPieces);
    out.field("broken", broken_);
}

void WallToBreakObjects::onCollisionEnter(const Collision& hit) {
    if (!hit.object)
        return;
    BreakMesh* item = hit.object->get<BreakMesh>();
    if (!item || item->broken())
        return;
    item->breakApart();
    if (BreakSound && shell::UIHandler::isOnSound)
        BreakSound->play();
}

} // namespace toys::breakables
