/*
 * Keeps a fixed table of lane looks and finds rows in it, by mode number or by wrapped alley
 * index.
 */
#include "games/bowling/LaneModes.h"

#include "engine/ui/UiStyle.h"

namespace games::bowling {

namespace {
using zen::ui::hex;
// The practice lane must stay first: practiceMode returns row 0 and the alleys count from row 1.
constexpr LaneMode kModes[] = {
    {2, "Practice", true, hex(0xE9C79A), hex(0x8FB7E8), hex(0xEAF4FB), hex(0xD6E8F7), hex(0xDCE9F5)},
    {3, "Maple", false, hex(0xE8C08C), hex(0x7CC8F8), hex(0xFDF6EC), hex(0xF6E3D3), hex(0xF3E6DA)},
    {4, "Midnight", false, hex(0xD9B585), hex(0xB69CFF), hex(0x3B3F6B), hex(0x23264A), hex(0x2E3158)},
    {5, "Sunset", false, hex(0xEDC596), hex(0xFF8FAB), hex(0xFFD9B8), hex(0xFF9F9F), hex(0xFFC9B0)},
};
constexpr int kFirstAlley = 1; // the rows after the practice lane are the menu's alleys
} // namespace

std::span<const LaneMode> laneModes() {
    return kModes;
}

int alleyCount() {
    return static_cast<int>(std::size(kModes)) - kFirstAlley;
}

const LaneMode& alleyMode(int alley) {
    const int n = alleyCount();
    // The second remainder brings a negative index into range: with three alleys, -1 becomes 2
    // (Sunset) and 4 becomes 1 (Midnight).
    const int i = ((alley % n) + n) % n;
    return kModes[kFirstAlley + i];
}

const LaneMode& laneMode(int mode) {
    for (const LaneMode& m : kModes)
        if (m.mode == mode)
            return m;
    return practiceMode();
}

const LaneMode& practiceMode() {
    return kModes[0];
}

} // namespace games::bowling
