#include "libs/twophase/RandomCube.h"

#include "libs/twophase/CubieCube.h"

#include <utility>

namespace twophase {
namespace {

template <size_t N> void shuffle(std::array<uint8_t, N>& a, Xoshiro256& rng) {
    for (size_t i = N - 1; i > 0; --i)
        std::swap(a[i], a[rng.below(i + 1)]);
}

} // namespace

std::string randomFacelets(Xoshiro256& rng) {
    CubieCube cube;
    shuffle(cube.cp, rng);
    shuffle(cube.ep, rng);
    // Swapping two edges pairs each odd edge permutation with exactly one even one, so matching the
    // corner parity this way keeps every reachable cube equally likely.
    if (cube.edgeParity() != cube.cornerParity())
        std::swap(cube.ep[10], cube.ep[11]);
    cube.setTwist(static_cast<int>(rng.below(2187)));
    cube.setFlip(static_cast<int>(rng.below(2048)));
    return cube.toFacelets();
}

} // namespace twophase
