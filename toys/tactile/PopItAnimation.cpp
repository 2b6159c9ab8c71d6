#include "toys/tactile/PopItAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <map>
#include <memory>

namespace toys::tactile {

using namespace zen;

void PopItAnimation::onEnable() {
    elapsed_ = 0.f;
    startScale_ = transform().localScale();
    startRotation_ = transform().localRotation();
    if (clip)
        clip(*this, 0.f);
}

void PopItAnimation::onUpdate() {
    elapsed_ += Time::deltaTime();
    if (clip)
        clip(*this, std::min(elapsed_, length));
}

void PopItAnimation::onDisable() {
    if (rest)
        rest(*this);
}

void PopItAnimation::inspect(Inspector& out) const {
    out.field("elapsed", elapsed_);
}

namespace {
// The dome is drawn by the bubble itself or, when sized apart from it, by its child "Dome".
MeshRenderer* domeOf(SceneObject& bubble) {
    if (auto* r = bubble.get<MeshRenderer>())
        return r;
    SceneObject* dome = bubble.find("Dome");
    return dome ? dome->get<MeshRenderer>() : nullptr;
}
} // namespace

// A pressed bubble's silicone is stretched thin and sits in its own shade: the same colour,
// deeper and less glossy. One such material per resting look, shared as that look is.
std::shared_ptr<Material> pressedLook(const std::shared_ptr<Material>& rest) {
    static std::map<const Material*, std::pair<std::weak_ptr<Material>, std::shared_ptr<Material>>> cache;
    auto& entry = cache[rest.get()];
    if (entry.second && entry.first.lock() == rest)
        return entry.second;
    auto m = std::make_shared<Material>(*rest);
    m->color = vec4(vec3(rest->color) * 0.8f, rest->color.a);
    m->smoothness *= 0.6f;
    m->specular *= 0.5f;
    entry = {rest, m};
    return m;
}

PopItAnimation& addPressAnimation(SceneObject& bubble) {
    PopItAnimation& anim = bubble.add<PopItAnimation>();
    anim.length = 0.22f;
    // The bubble's own look, kept while the pressed one shows.
    auto restLook = std::make_shared<std::shared_ptr<Material>>();
    anim.clip = [restLook](PopItAnimation& self, float t) {
        constexpr float kSquashIn = 0.05f, kSpring = 0.17f;
        float squash = 1.f, dimple = 0.f;
        if (t < kSquashIn) {
            squash = lerp(1.f, 0.85f, evaluate(Ease::OutQuad, t / kSquashIn));
        } else {
            const float u = (t - kSquashIn) / kSpring;
            squash = lerp(0.85f, 1.f, evaluate(Ease::OutBack, u));
            // The overshoot is the spring's; the hollow only settles, or it would dip through the board.
            dimple = evaluate(Ease::OutCubic, u);
        }
        const vec3 base = self.startScale();
        self.transform().setLocalScale(vec3(base.x, base.y * squash, base.z));
        if (MeshRenderer* r = domeOf(self.object())) {
            r->setBlendWeight(0, dimple);
            if (t >= kSquashIn && !*restLook && r->material) {
                *restLook = r->material;
                r->material = pressedLook(r->material);
            }
        }
    };
    anim.rest = [restLook](PopItAnimation& self) {
        if (MeshRenderer* r = domeOf(self.object())) {
            r->setBlendWeight(0, 0.f);
            if (*restLook)
                r->material = *restLook;
        }
        restLook->reset();
    };
    anim.setEnabled(false);
    return anim;
}

PopItAnimation& addFlipAnimation(SceneObject& board, vec3 axis) {
    PopItAnimation& anim = board.add<PopItAnimation>();
    anim.length = 1.f;
    anim.clip = [axis](PopItAnimation& self, float t) {
        const float turn = 360.f * evaluate(Ease::InOutCubic, t / self.length);
        // A hop as it turns, so the board clears the table it lies on.
        const float hop = std::sin(kPi * std::clamp(t / self.length, 0.f, 1.f));
        self.transform().setLocalRotation(self.startRotation() * angleAxis(turn, axis));
        self.transform().setLocalScale(self.startScale() * (1.f - 0.12f * hop));
    };
    anim.rest = [](PopItAnimation& self) {
        self.transform().setLocalRotation(self.startRotation());
        self.transform().setLocalScale(self.startScale());
    };
    anim.setEnabled(false);
    return anim;
}

} // namespace toys::tactile
