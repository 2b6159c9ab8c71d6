// A headless run of the glass toys: taps aimed at world points as a player aims, and two minutes
// of a restless player.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "tests/toys/ToyRig.h"
#include "toys/glass/GlassScenes.h"

#include <string>

namespace toys::glass::test {

class GlassRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerGlassScenes(); }

    // A tap whose throw starts at the world point `p`.
    void tapWorld(zen::vec3 p, int settle = 1) {
        tap(screenOf(p));
        step(settle);
    }
    [[nodiscard]] std::string text(const char* path) { return the<zen::Label>(path).text; }

    // Two minutes of a restless player below the shell's top buttons: taps, swipes, held fingers.
    void monkey(uint64_t seed) {
        zen::RandomStream r(seed);
        const int total = frames(120.0);
        for (int f = 0; f < total;) {
            const zen::vec2 a{r.range(20.f, 700.f), r.range(60.f, 1100.f)};
            const int n = r.range(1, 8);
            const int settle = r.range(0, 40);
            std::vector<zen::vec2> points;
            for (int i = 0; i <= n; ++i)
                points.push_back(a + zen::vec2(r.range(-30.f, 30.f), r.range(-30.f, 30.f)));
            drag(run(), points, settle);
            f += n + 2 + settle;
        }
    }
};

} // namespace toys::glass::test
