/*
 * Holds one watched flag per ad lock in a static table, sized by Init() and reached by index
 * through a range check.
 */
#include "shell/GameSession.h"

#include "engine/core/Log.h"

namespace shell {

namespace {
bool inRange(int index, const char* what) {
    if (index >= 0 && static_cast<size_t>(index) < GameSession::hasWatchedRewardVideo.size())
        return true;
    ZEN_LOG_WARN("rewards", "%s: lock %d is outside the %zu locks of this scene; ignored", what, index,
                 GameSession::hasWatchedRewardVideo.size());
    return false;
}
} // namespace

void GameSession::Init(int count) {
    if (count < 0)
        count = 0;
    // Only a change of count clears the marks: Init(3) after Init(3) keeps them, while Init(4)
    // starts all four as unwatched.
    if (hasWatchedRewardVideo.size() != static_cast<size_t>(count))
        hasWatchedRewardVideo.assign(static_cast<size_t>(count), false);
}

void GameSession::SetWatched(int index) {
    Init(static_cast<int>(hasWatchedRewardVideo.size()));
    if (inRange(index, "SetWatched"))
        hasWatchedRewardVideo[static_cast<size_t>(index)] = true;
}

bool GameSession::IsWatched(int index) {
    Init(static_cast<int>(hasWatchedRewardVideo.size()));
    // The range check must come first, as && then skips the lookup for a bad index.
    return inRange(index, "IsWatched") && hasWatchedRewardVideo[static_cast<size_t>(index)];
}

} // namespace shell
