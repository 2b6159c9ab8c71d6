/*
 * Turns each score event into a call, a stored roll and a redrawn board. onSetScore does the work:
 * it judges the ball from the rolls already stored, adds it to the thrower's PlayerScore, then
 * rebuilds the box texts from that keeper and from the saved marks. boxes_ holds one bowler's view
 * at a time, while m_dictionary keeps the marks of both between turns. The slide is only the
 * height of this object, tweened down and up again, and the game-over flag stops the return.
 */
#include "games/bowling/Scoreboard.h"

#include "engine/core/Bound.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/FrameProgress.h"
#include "games/bowling/GameScript.h"
#include "games/bowling/PlayerScore.h"

#include <algorithm>

namespace games::bowling {

// A full clear is a strike only on a fresh rack of all the pins: 10 on a fresh rack is "X", but 10
// after a first ball of 0 is "/". With 3 standing, a score of 3 is a spare and 2 is "2 Pins!". A
// zero that was no gutter ball ends up as "0 Pins!".
ThrowCall callThrow(int score, bool gutterBall, int pinsStanding, bool freshRack) {
    if (score == 0 && gutterBall)
        return {ThrowCall::Kind::GutterBall, "Gutter Ball!", "0"};
    if (score > 0 && score == pinsStanding)
        return freshRack && pinsStanding == FrameProgress::kPins
                   ? ThrowCall{ThrowCall::Kind::Strike, "Strike!", "X"}
                   : ThrowCall{ThrowCall::Kind::Spare, "Spare!", "/"};
    return {ThrowCall::Kind::Pins, std::to_string(score) + " Pins!", std::to_string(score)};
}

// Indexing boxes_ creates the empty entries: three for each of the ten frames and one more in the
// tenth, 31 in all. onSetScore clears the board by walking these entries. A score keeper is added
// only for a slot that has none.
void Scoreboard::onCreate() {
    for (int i = 0; i < kFrames; ++i) {
        boxes_[throwKey(i, 1)];
        boxes_[throwKey(i, 2)];
        boxes_[totalKey(i)];
    }
    boxes_[throwKey(kFrames - 1, 3)];
    transform().setPosition({0.f, 2.f, 0.f});
    moveUp();
    for (int slot = 0; slot < MAX_PLAYERS; ++slot)
        if (!m_playerScore[slot])
            m_playerScore[slot] = object().add<PlayerScore>();
}

// The subscription numbers are kept because onDisable needs them to unsubscribe.
void Scoreboard::onEnable() {
    setScoreSub_ = BaseGameManager::onSetScore.subscribe(
        [this](int frame, int throwIndex, int score, bool gutter, int player) {
            onSetScore(frame, throwIndex, score, gutter, player);
        });
    gameOverSub_ = BaseGameManager::onGameOver.subscribe([this](int vic) { onGameOver(vic); });
}

void Scoreboard::onDisable() {
    BaseGameManager::onSetScore.unsubscribe(setScoreSub_);
    BaseGameManager::onGameOver.unsubscribe(gameOverSub_);
}

// `frameIndex` and `playerIndex` count from 0, `throwIndex` from 1. The order matters: the call
// needs the rolls as they were before this ball, and the totals need them with it.
void Scoreboard::onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex) {
    PlayerScore* player = getPlayerScore(playerIndex);
    // Leaving here keeps the board, the marks and the title card as they were.
    if (!player) {
        ZEN_LOG_WARN("bowling", "a throw for bowler slot %d, which has no score keeper, is not scored",
                     playerIndex);
        return;
    }
    m_playerIndex = playerIndex;
    const std::string key = throwKey(frameIndex, throwIndex);

    // Only the thrower's own frames are on the board, the tenth frame's third box too.
    for (auto& [boxKey, text] : boxes_)
        setBox(boxKey, "");
    playerLine_ = "Player " + std::to_string(playerIndex + 1);
    if (throwIndex == 1)
        m_prevScore = score;
    moveDown();

    // A ball is judged against the pins standing before it: in the tenth frame a strike or spare
    // sets a fresh rack, so "X" then 0 is no spare and 0 then 10 is no strike.
    FrameProgress frame(frameIndex == GameScript::MAX_NOM_FRAMES);
    const std::vector<int> before = player->rollsInFrame(frameIndex);
    // Replays the earlier balls of this frame to find what was standing. The bound is throwIndex -
    // 1, so a first throw replays nothing and meets a full rack.
    for (size_t i = 0; i < before.size() && static_cast<int>(i) < throwIndex - 1; ++i)
        frame.roll(before[i]);
    const ThrowCall call = callThrow(score, gutterBall, frame.standing(), frame.freshRack());

    player->addScore(score, frameIndex);
    BaseGameManager::showTitleCard(call.title);
    switch (call.kind) {
    case ThrowCall::Kind::GutterBall:
        BaseGameManager::gutterBallUI();
        break;
    case ThrowCall::Kind::Strike:
        BaseGameManager::strikeUI();
        break;
    case ThrowCall::Kind::Spare:
        BaseGameManager::spareUI();
        break;
    case ThrowCall::Kind::Pins:
        BaseGameManager::pinKnockDown(score);
        break;
    }

    // Earlier totals are written again too, since this ball may be the bonus of a strike or spare
    // in a previous frame.
    for (int i = 0; i <= frameIndex && i < kFrames; ++i)
        setBox(totalKey(i), std::to_string(player->getScoreForFrame(i)));
    // The mark is saved under thrower and box, because the texts in boxes_ are wiped at the next
    // throw, which may be the other bowler's.
    m_dictionary[markKey(key, playerIndex)] = call.mark;
    for (int i = 0; i <= frameIndex && i < kFrames; ++i)
        for (int j = 1; j <= 3; ++j) {
            // `j` runs to 3 in every frame, so keys such as "f0t3" come up; isBoardKey keeps
            // setBox from creating boxes for them.
            const std::string boxKey = throwKey(i, j);
            const auto mark = m_dictionary.find(markKey(boxKey, playerIndex));
            if (isBoardKey(boxKey) && mark != m_dictionary.end())
                setBox(boxKey, mark->second);
        }
}

void Scoreboard::onGameOver(int vic) {
    (void)vic;
    // A slide up that has already begun is not stopped; the flag only makes later moveUp calls
    // return, so the board stays down after its last slide.
    m_gameOver = true;
}

void Scoreboard::moveDown() {
    if (!zen::TweenSystem::current())
        return; // a board on its own (the scorer's tests) has nothing to slide
    // Drops the slide still running or waiting from the previous throw, which would otherwise pull
    // the board up while this one brings it down.
    zen::Tween::kill(object());
    zen::Ref<Scoreboard> self(*this);
    zen::Tween::moveY(object(), yHeight, 1.f).onComplete(zen::bound(self, &Scoreboard::moveUp));
}

void Scoreboard::moveUp() {
    if (m_gameOver || !zen::TweenSystem::current())
        return;
    // The delay holds the board in view before it goes back.
    zen::Tween::moveY(object(), 2.f, 1.f).delay(1.f);
}

// Uses find, not operator[], so that asking for an unknown slot adds no empty entry to the map.
PlayerScore* Scoreboard::getPlayerScore(int index) const {
    const auto it = m_playerScore.find(index);
    return it == m_playerScore.end() ? nullptr : it->second.get();
}

std::string Scoreboard::boxText(const std::string& key) const {
    const auto it = boxes_.find(key);
    return it == boxes_.end() ? std::string() : it->second;
}

std::string Scoreboard::throwKey(int frameIndex, int throwNumber) {
    return "f" + std::to_string(frameIndex) + "t" + std::to_string(throwNumber);
}

std::string Scoreboard::totalKey(int frameIndex) {
    return "f" + std::to_string(frameIndex) + "s";
}

// Rebuilds the valid keys and compares: "f9t3" is on the board, "f0t3" is not.
bool Scoreboard::isBoardKey(const std::string& key) {
    for (int i = 0; i < kFrames; ++i)
        if (key == throwKey(i, 1) || key == throwKey(i, 2) || key == totalKey(i))
            return true;
    return key == throwKey(kFrames - 1, 3);
}

// The parameter hides the static function throwKey here, so it is the finished key: "f3t1" and
// player 0 give "f3t1player0".
std::string Scoreboard::markKey(const std::string& throwKey, int playerIndex) {
    return throwKey + "player" + std::to_string(playerIndex);
}

void Scoreboard::setBox(const std::string& key, std::string text) {
    boxes_[key] = std::move(text);
}

void Scoreboard::inspect(zen::Inspector& out) const {
    out.field("player", playerLine_);
    zen::InspectObject boxes;
    // Frames are listed from 1, though the keys count from 0. A frame of 7 and a spare reads "7 /
    // | " and then its total.
    for (int i = 0; i < kFrames; ++i) {
        std::string frame = boxText(throwKey(i, 1)) + " " + boxText(throwKey(i, 2));
        if (i == kFrames - 1)
            frame += " " + boxText(throwKey(i, 3));
        boxes.emplace_back(std::to_string(i + 1), frame + " | " + boxText(totalKey(i)));
    }
    out.field("frames", std::move(boxes));
    out.field("gameOver", m_gameOver);
}

} // namespace games::bowling
