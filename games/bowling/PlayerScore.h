// PlayerScore: one bowler's rolls, and the running total of any frame rebuilt from the rolls alone.
#pragma once

#include "engine/core/Component.h"

#include <map>
#include <vector>

namespace games::bowling {

class PlayerScore : public zen::Behaviour {
public:
    static constexpr int kFrames = 10;

    // Appends a roll; the frame's entry then counts every roll up to and including this one.
    void addScore(int score, int frameIndex);
    // Running total through frame `index` (0-based); also keeps the best total and the perfect flag.
    int getScoreForFrame(int index);
    // The same total without touching the best total.
    [[nodiscard]] int calculateScore(int frameIndex);

    [[nodiscard]] int getScore() const { return m_score; }
    [[nodiscard]] bool hasPerfectGame() const { return m_perfectGame; }
    void setPlayerDone(bool done) { m_playerDone = done; }
    [[nodiscard]] bool isPlayerDone() const { return m_playerDone; }

    [[nodiscard]] const std::vector<int>& rolls() const { return m_rolls; }
    // The rolls recorded under frame `frameIndex`, in the order thrown.
    [[nodiscard]] std::vector<int> rollsInFrame(int frameIndex) const;

    void inspect(zen::Inspector& out) const override;

private:
    // Walks at most ten frames of rolls, starting no group at or past `bound` rolls.
    void scoreAllRolls(int bound);
    void scoreNormal();
    void scoreSpare();
    void scoreStrike();
    [[nodiscard]] int rollAt(int i) const; // 0 for a roll not thrown yet
    [[nodiscard]] int rollCountThrough(int frameIndex) const;

    int currentRoll = 0;
    int score = 0;
    std::map<int, int> m_rollFrameCount;
    std::vector<int> m_rolls;
    bool m_perfectGame = false;
    bool m_playerDone = false;
    int m_score = 0;
};

} // namespace games::bowling
