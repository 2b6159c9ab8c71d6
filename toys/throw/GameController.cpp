/*
 * Adds points to a running total and shows it on the label when one is set.
 */
#include "toys/throw/GameController.h"

#include <string>

namespace toys::throwing {

void GameController::AddScore(int value) {
    score += value;
    UpdateScoreText();
}

void GameController::UpdateScoreText() {
    if (scoreText)
        scoreText->text = std::to_string(score);
}

} // namespace toys::throwing
