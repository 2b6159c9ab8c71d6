/*
 * Shows the outcome that the run left in Util and GoalDetect. onStart turns the two times into a
 * duration, then either scores and records a win or reports a failure, and fills the table text
 * last so that it includes a new score. OK and the back key both load the menu scene.
 */
#include "games/maze/UIGameOver.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/Util.h"

#include <cmath>
#include <string>

namespace games::maze {

using namespace zen;

void UIGameOver::onStart() {
    if (gameOverOK)
        gameOverOK->onClick += [] { SceneManager::loadScene(Util::menuScene); };
    // Stale times from an earlier run can make the difference negative.
    const double d = std::max(0.0, Util::endingTime - Util::startingTime);
    // Whole seconds for display only, unpadded: 125.7 shows as 2 : 5, while the score uses the
    // full duration.
    const long long s = static_cast<long long>(d);
    const std::string time = std::to_string(s / 60) + " : " + std::to_string(s % 60);
    if (Util::win) {
        // Recorded once: the flag is spent here, so opening this scene again adds nothing.
        Util::win = false;
        score_ = mazeScore(d, Util::row, Util::column);
        const bool shot = GoalDetect::ssTexture != nullptr;
        if (SSImage)
            SSImage->texture = GoalDetect::ssTexture;
        if (SSImageObj)
            SSImageObj->setActive(shot);
        if (resultText)
            resultText->text = "Congratulations!\nTime : \n" + time + "\nScore : \n" + std::to_string(score_);
        addToScoreTable(score_);
    } else {
        if (SSImageObj)
            SSImageObj->setActive(false);
        if (resultText)
            resultText->text = "Failed!\nTime : \n" + time;
    }
    if (HScores)
        HScores->text = scoreTableText();
    // Needs the picture's visibility settled by the branches above; a missing picture object also
    // centres the card.
    if (resultCard && !(SSImageObj && SSImageObj->activeSelf()))
        resultCard->anchoredPosition.x = 0.f;
}

void UIGameOver::onUpdate() {
    if (Input::getKeyDown(KeyCode::Escape))
        SceneManager::loadScene(Util::menuScene); // the back key is the OK button here
}

void UIGameOver::inspect(Inspector& out) const {
    // Stays -1 unless a win was recorded, which tells it apart from a real score of 0.
    out.field("score", score_);
}

} // namespace games::maze
