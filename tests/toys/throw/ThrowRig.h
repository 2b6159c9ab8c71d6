// A headless run of the throwing toys: flicks as a player makes them (a finger swept over a few
// frames and lifted) and two minutes of a restless player.
#pragma once

#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "tests/toys/ToyRig.h"
#include "toys/throw/ThrowScenes.h"

#include <string>
#include <vector>

namespace toys::throwing::test {

class ThrowRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerThrowScenes(); }

    // A finger from `from` to `to` in `frames` equal moves, then lifted; `settle` frames after.
    void flick(zen::vec2 from, zen::vec2 to, int frames, int settle = 1) {
        std::vector<zen::vec2> points;
        for (int i = 0; i <= frames; ++i)
            points.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        drag(run(), points, settle);
    }
    [[nodiscard]] std::string text(const char* path) { return the<zen::Label>(path).text; }

    // Two minutes of a restless player: taps, short and long swipes every way, held fingers.
    void monkey(uint64_t seed) {
        zen::RandomStream r(seed);
        const int total = frames(120.0);
        for (int f = 0; f < total;) {
            const zen::vec2 a{r.range(20.f, 700.f), r.range(100.f, 1180.f)};
            const zen::vec2 b{r.range(20.f, 700.f), r.range(100.f, 1180.f)};
            const int n = r.range(1, 12);
            const int settle = r.range(0, 40);
            flick(a, b, n, settle);
            f += n + 1 + settle;
        }
    }
};

} // namespace toys::throwing::test
