// GameSession: which ad locks of the current scene have had their video watched (0-based). An index
// outside the table is logged and ignored: it reads as not watched and marks nothing.
#pragma once

#include <vector>

namespace shell {

struct GameSession {
    static inline std::vector<bool> hasWatchedRewardVideo;

    static void Init(int count);
    static void Discard() { hasWatchedRewardVideo.clear(); }
    static void SetWatched(int index);
    [[nodiscard]] static bool IsWatched(int index);
};

} // namespace shell
