// NoOfPops: one themed pop-it board: its bubbles, their count, and how the board is put back.
#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace toys::tactile {

class NoOfPops : public zen::Behaviour {
public:
    static constexpr int kKidsBubbles = 11;

    int noofpopits = 0;
    std::vector<zen::Ref<zen::SceneObject>> AllPopIts;
    int PopNo = 0;
    float ZPosition = 0.f;

    // Puts the board's bubbles back as new (the board reset routines call it halfway through).
    void OnEnabler();
    void onEnable() override;
    void inspect(zen::Inspector& out) const override;

    struct KidsPose {
        zen::vec3 position;
        float scale;
    };
    // Where the kids board's eleven bubbles sit, and how big each is.
    static const KidsPose kKidsPoses[kKidsBubbles];

private:
    void restoreBubbles();
};

// Switches a bubble back on: press animation off, collider on.
void rearmBubble(zen::SceneObject& bubble);

} // namespace toys::tactile
