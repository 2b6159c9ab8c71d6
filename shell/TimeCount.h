// The carried-over elapsed play time of the toys that keep it across reloads of their scene, in
// whole seconds. Each toy restores its timer from its slot on creation; the shell's exit resets it.
#pragma once

#include <array>
#include <cstddef>

namespace shell {

enum class TimedToy : size_t {
    HydraullicPress,
    Juicer,
    MazeBall,
    PaintingCounter,
    CarrotKnife,
    SoapCutting,
    PaperThrowBall,
    Count
};

struct TimeCount {
    [[nodiscard]] static int& of(TimedToy toy) { return counts_[static_cast<size_t>(toy)]; }
    static void resetAll() { counts_.fill(0); }

private:
    static inline std::array<int, static_cast<size_t>(TimedToy::Count)> counts_{};
};

} // namespace shell
