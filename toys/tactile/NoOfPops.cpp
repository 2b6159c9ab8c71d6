/*
 * Puts a pop-it board's bubbles back to their unpressed state, in a way chosen by the scene's
 * build index. Two scenes restore on enabling and through OnEnabler alike, while the kids scene
 * does so only through OnEnabler, which takes positions and scales from a fixed table. In other
 * scenes both calls leave the bubbles untouched.
 */
#include "toys/tactile/NoOfPops.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "toys/tactile/AnimalFidget.h"
#include "toys/tactile/PopItAnimation.h"

namespace toys::tactile {

using namespace zen;

// Entry i belongs to AllPopIts[i], so the order of this table must match the order in which the
// bubbles are listed.
const NoOfPops::KidsPose NoOfPops::kKidsPoses[kKidsBubbles] = {
    {{-0.228f, 0.034f, 2.292f}, 1.62536f},  {{1.346f, 0.041f, -3.258f}, 1.62536f},
    {{-1.126f, 0.048f, -2.175f}, 1.62536f}, {{-1.126f, 0.042f, -3.075f}, 1.62536f},
    {{0.829f, 0.005f, 0.851f}, 3.74036f},   {{-1.351f, 0.048f, -0.566f}, 2.36123f},
    {{-1.031f, 0.012f, 0.825f}, 2.76509f},  {{0.156f, 0.009f, -0.913f}, 3.05031f},
    {{1.511f, 0.052f, -0.528f}, 2.05187f},  {{-1.103f, 0.034f, 2.516f}, 1.62536f},
    {{0.707f, 0.053f, -2.619f}, 1.62536f},
};

// Disabling the animation runs its rest step, which for a press clears the dimple and gives back
// the resting material.
void rearmBubble(SceneObject& bubble) {
    if (auto* anim = bubble.get<PopItAnimation>())
        anim->setEnabled(false);
    if (auto* collider = bubble.get<Collider>())
        collider->setEnabled(true);
}

namespace {
bool restoresOnShow(int scene) {
    return scene == AnimalFidget::kAnimalScene || scene == AnimalFidget::kToysScene;
}
} // namespace

void NoOfPops::restoreBubbles() {
    for (const Ref<SceneObject>& b : AllPopIts) {
        if (!b)
            continue;
        Transform& t = b->transform();
        // The press clip's rest step does not restore scale, so a bubble caught in mid-squash is
        // reset here. This assumes a resting scale of 1.
        t.setLocalScale(vec3(1.f));
        rearmBubble(*b);
        const vec3 at = t.localPosition();
        // Only the depth is replaced; x and y keep the bubble's place on the board.
        t.setLocalPosition(vec3(at.x, at.y, ZPosition));
    }
}

void NoOfPops::onEnable() {
    if (restoresOnShow(object().scene().buildIndex()))
        restoreBubbles();
}

void NoOfPops::OnEnabler() {
    const int scene = object().scene().buildIndex();
    if (restoresOnShow(scene)) {
        restoreBubbles();
    } else if (scene == AnimalFidget::kKidsScene) {
        // Bounded by both the table and the list. Bubbles beyond the eleventh keep their pose but
        // are still rearmed by the second loop.
        for (int i = 0; i < kKidsBubbles && i < static_cast<int>(AllPopIts.size()); ++i)
            if (const Ref<SceneObject>& b = AllPopIts[static_cast<size_t>(i)]) {
                b->transform().setLocalPosition(kKidsPoses[i].position);
                b->transform().setLocalScale(vec3(kKidsPoses[i].scale));
            }
        for (const Ref<SceneObject>& b : AllPopIts)
            if (b)
                rearmBubble(*b);
    }
}

void NoOfPops::inspect(Inspector& out) const {
    // A bubble counts as pressed when its collider is disabled, the state that rearmBubble undoes.
    int pressed = 0;
    for (const Ref<SceneObject>& b : AllPopIts)
        if (b)
            if (auto* c = b->get<Collider>(); c && !c->enabled())
                ++pressed;
    out.field("noofpopits", noofpopits);
    out.field("PopNo", PopNo);
    out.field("pressed", pressed);
}

} // namespace toys::tactile
