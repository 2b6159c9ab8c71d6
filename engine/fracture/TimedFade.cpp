/*
 * Ages an object on each update, scales its materials' alpha down to zero over the last stretch of
 * its lifetime, then destroys it.
 */
#include "engine/fracture/TimedFade.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace zen {

void TimedFade::expireWithin(float seconds) {
    // Counts from the current age: at age 1, 0.5 seconds turns a lifetime of 3 into 1.5. A
    // negative value counts as zero, so the next update destroys the object.
    lifetime = std::min(lifetime, age_ + std::max(seconds, 0.f));
}

void TimedFade::beginFade() {
    fading_ = true;
    for (MeshRenderer* r : object().getAllInChildren<MeshRenderer>(true)) {
        if (!r->material)
            continue;
        Material& m = r->uniqueMaterial();
        faded_.emplace_back(Ref<MeshRenderer>(r), m.color.a);
        if (m.blend == BlendMode::Opaque)
            m.blend = BlendMode::Transparent;
        r->castShadows = false; // a fading shard's shadow would stay dark to the end
    }
}

void TimedFade::onUpdate() {
    age_ += Time::deltaTime();
    if (age_ >= lifetime) {
        object().destroy();
        return;
    }
    const float left = lifetime - age_;
    if (fadeTime <= 0.f || left > fadeTime)
        return;
    if (!fading_)
        beginFade();
    // With a fadeTime of 0.5 and 0.1 left, k is 0.2, so a renderer that began at alpha 0.8 gets
    // 0.16.
    const float k = left / fadeTime;
    for (auto& [renderer, alpha] : faded_)
        if (renderer)
            renderer->uniqueMaterial().color.a = alpha * k;
}

void TimedFade::inspect(Inspector& out) const {
    out.field("lifetime", lifetime);
    out.field("age", age_);
}

} // namespace zen
