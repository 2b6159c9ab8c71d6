// GameController: the hoop toy's score keeper; the score lives as long as the scene.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"

namespace toys::throwing {

class GameController : public zen::Behaviour {
public:
    zen::Ref<zen::Label> scoreText; // optional: without it the score counts unseen
    int score = 0;

    void AddScore(int value);
    void UpdateScoreText();

    void onStart() override { UpdateScoreText(); }
    void inspect(zen::Inspector& out) const override { out.field("score", score); }
};

} // namespace toys::throwing
