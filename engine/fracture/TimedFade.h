// TimedFade: destroys its object when its lifetime (scaled seconds) runs out, fading the object's
// mesh renderers out over the last part of it. Shards and decals carry one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

#include <utility>
#include <vector>

namespace zen {

class TimedFade final : public Behaviour {
public:
    float lifetime = 3.f;
    float fadeTime = 0.5f;

    [[nodiscard]] float age() const { return age_; }
    // Shortens the lifetime so the object goes within `seconds` from now; never lengthens it.
    void expireWithin(float seconds);

    void onUpdate() override;
    [[nodiscard]] std::string typeName() const override { return "TimedFade"; }
    void inspect(Inspector& out) const override;

private:
    void beginFade();
    float age_ = 0.f;
    bool fading_ = false;
    std::vector<std::pair<Ref<MeshRenderer>, float>> faded_; // and the alpha it had
};

} // namespace zen
