/*
 * Pure text functions for the cube: they turn move tokens into layer turns, check the shuffle
 * length, split answers into tokens and rename the letters of a reading. They keep no state, and
 * bad input comes back as an empty, zero, Invalid or unchanged result.
 */
#include "games/cube/CubeMoves.h"

#include <charconv>

namespace games::cube {

namespace {
// The order matters to nameByCentres: letter f names the block of nine letters that starts at f *
// 9.
constexpr std::string_view kFaces = "URFDLB";
}

std::optional<LayerTurn> parseMove(std::string_view token) {
    if (token.empty() || token.size() > 2 || kFaces.find(token[0]) == std::string_view::npos)
        return std::nullopt;
    if (token.size() == 1)
        return LayerTurn{token[0], -90.f};
    if (token[1] == '\'')
        return LayerTurn{token[0], 90.f};
    if (token[1] == '2')
        return LayerTurn{token[0], -180.f};
    return std::nullopt;
}

int parseShuffleLength(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // from_chars accepts a minus sign but no plus, so the plus is dropped first: " +25 " becomes
    // "+25", then "25".
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, so "25x" gives 0 and not 25.
    if (ec != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

ShuffleCheck checkShuffleText(std::string_view text, int& length) {
    length = parseShuffleLength(text);
    if (length < kMinShuffle || length > kMaxShuffle)
        return ShuffleCheck::Invalid;
    if (length == kMinShuffle)
        return ShuffleCheck::Ignore;
    return ShuffleCheck::Accept;
}

std::vector<std::string> splitMoves(std::string_view answer) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < answer.size()) {
        const size_t j = answer.find(' ', i);
        const size_t end = j == std::string_view::npos ? answer.size() : j;
        if (end > i)
            out.emplace_back(answer.substr(i, end - i));
        // Steps over the space: in "U  R2" the second space yields an empty piece, which is
        // dropped, leaving "U" and "R2".
        i = end + 1;
    }
    return out;
}

std::string nameByCentres(std::string_view facelets) {
    std::string out(facelets);
    if (facelets.size() != 54)
        return out;
    char faceOf[128] = {};
    for (int f = 0; f < 6; ++f) {
        // The centres sit at 4, 13, 22, 31, 40 and 49. If the one at 4 is 'F', each F in the
        // reading becomes U.
        const char centre = facelets[f * 9 + 4];
        if (kFaces.find(centre) == std::string_view::npos || faceOf[static_cast<unsigned char>(centre)])
            return out;
        faceOf[static_cast<unsigned char>(centre)] = kFaces[f];
    }
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 128 && faceOf[u])
            c = faceOf[u];
    }
    return out;
}

} // namespace games::cube
