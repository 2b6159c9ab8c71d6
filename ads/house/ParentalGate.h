// ParentalGate: what stands between an ad and anything outside the app. A card asks a grown-up for
// a small sum; only the right answer lets the way out open. A wrong answer, Cancel or the back key
// closes the card and opens nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"

#include <array>
#include <functional>

namespace ads::house {

class ParentalGate : public zen::Behaviour {
public:
    int a = 0, b = 0;             // the sum asked: a + b
    std::array<int, 3> answers{}; // shown left to right, one of them a + b
    std::function<void()> onPassed;

    // Draws the sum and its answers from `rng` (11..19 plus 3..9; the wrong ones a step or three off).
    void ask(zen::RandomStream& rng);
    // The answer button at `index` was pressed; the card goes either way.
    void answer(int index);
    void cancel();
    [[nodiscard]] bool passed() const { return passed_; }
    void inspect(zen::Inspector& out) const override;

private:
    void close();
    bool passed_ = false, closed_ = false;
};

// The gate's card, stretched over `layer` with a backdrop that keeps every tap; it asks at once.
ParentalGate& showParentalGate(zen::SceneObject& layer, zen::RandomStream& rng,
                               std::function<void()> onPassed);

} // namespace ads::house
