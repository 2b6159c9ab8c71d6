/*
 * Keeps a flat list of rolls plus, for each frame, the number of rolls thrown by its end, and
 * rebuilds totals from these on demand. A total walks the list with currentRoll and score as
 * scratch members, so each calculation resets them first. Frames must be recorded in rising order
 * for the counts to mark correct ranges.
 */
#include "games/bowling/PlayerScore.h"

#include <iterator>
#include <string>

namespace games::bowling {

void PlayerScore::addScore(int score, int frameIndex) {
    m_rolls.push_back(score);
    m_rollFrameCount[frameIndex] = static_cast<int>(m_rolls.size());
}

int PlayerScore::getScoreForFrame(int index) {
    const int total = calculateScore(index);
    // The best total only rises, and the perfect flag, once set, is not cleared here.
    if (total > m_score)
        m_score = total;
    if (total >= 300)
        m_perfectGame = true;
    return total;
}

int PlayerScore::calculateScore(int frameIndex) {
    currentRoll = 0;
    score = 0;
    scoreAllRolls(rollCountThrough(frameIndex));
    return score;
}

std::vector<int> PlayerScore::rollsInFrame(int frameIndex) const {
    const auto it = m_rollFrameCount.find(frameIndex);
    if (it == m_rollFrameCount.end())
        return {};
    // A frame's rolls start where the previous recorded frame ended. After 3, 4 and 10 the counts
    // are 2 and 3, so frame 1 yields just the 10.
    const int begin = it == m_rollFrameCount.begin() ? 0 : std::prev(it)->second;
    return {m_rolls.begin() + begin, m_rolls.begin() + it->second};
}

void PlayerScore::inspect(zen::Inspector& out) const {
    std::string rolls;
    for (int r : m_rolls)
        rolls += (rolls.empty() ? "" : " ") + std::to_string(r);
    out.field("rolls", rolls);
    out.field("best", m_score);
    out.field("perfectGame", m_perfectGame);
}

void PlayerScore::scoreAllRolls(int bound) {
    // Ten groups at most: the tenth frame's bonus balls are recorded under it, and walking them as
    // further frames would count them twice (twelve strikes are 300, not 330).
    const int recorded = static_cast<int>(m_rolls.size());
    for (int frame = 0; frame < kFrames && currentRoll < bound && currentRoll < recorded; ++frame) {
        // The strike test must come first: 10 followed by 0 also adds up to ten and would be taken
        // as a spare, using up two rolls.
        if (rollAt(currentRoll) == 10)
            scoreStrike();
        else if (rollAt(currentRoll) + rollAt(currentRoll + 1) == 10)
            scoreSpare();
        else
            scoreNormal();
    }
}

void PlayerScore::scoreNormal() {
    score += rollAt(currentRoll) + rollAt(currentRoll + 1);
    currentRoll += 2;
}

void PlayerScore::scoreSpare() {
    score += rollAt(currentRoll) + rollAt(currentRoll + 1) + rollAt(currentRoll + 2);
    currentRoll += 2;
}

// Bonus rolls may lie past the bound, so 10, 3, 4 gives 17 for frame 0. Until they are thrown they
// count as 0 and the total is provisional. Only one roll is consumed, because the bonus balls also
// score in their own frame.
void PlayerScore::scoreStrike() {
    score += rollAt(currentRoll) + rollAt(currentRoll + 1) + rollAt(currentRoll + 2);
    currentRoll += 1;
}

int PlayerScore::rollAt(int i) const {
    return i >= 0 && i < static_cast<int>(m_rolls.size()) ? m_rolls[static_cast<size_t>(i)] : 0;
}

int PlayerScore::rollCountThrough(int frameIndex) const {
    // A frame with no roll of its own counts what was thrown before it.
    auto it = m_rollFrameCount.upper_bound(frameIndex);
    return it == m_rollFrameCount.begin() ? 0 : std::prev(it)->second;
}

} // namespace games::bowling
