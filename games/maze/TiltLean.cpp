/*
 * Eases one shared offset toward the clamped tilt each frame and places the cards at rest position
 * plus offset, so the lean never builds up in the positions.
 */
#include "games/maze/TiltLean.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace games::maze {

using namespace zen;

void TiltLean::onUpdate() {
    if (rest_.size() != cards.size()) {
        rest_.clear();
        // An empty reference still gets an entry, keeping rest_ and cards on the same indices.
        for (const Ref<RectTransform>& c : cards)
            rest_.push_back(c ? c->anchoredPosition : vec2(0.f));
    }
    const vec3 g = Input::acceleration();
    const vec2 want = glm::clamp(vec2(g.x, g.y), vec2(-1.f), vec2(1.f)) * reach;
    // Unscaled time: a paused clock must not freeze the lean halfway.
    lean_ += (want - lean_) * clamp01(following * Time::unscaledDeltaTime());
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i])
            cards[i]->anchoredPosition = rest_[i] + lean_;
}

void TiltLean::inspect(Inspector& out) const {
    out.field("lean", lean_);
}

} // namespace games::maze
