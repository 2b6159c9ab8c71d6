/*
 * Generates repeatable random numbers from a 64-bit seed, through one shared stream and through
 * named streams derived from the run seed.
 */
#include "engine/core/Random.h"

namespace zen {
namespace {

// Advances x in place, so successive calls give the different words that fill a stream's state.
// Even seed 0 therefore avoids the all-zero state, from which next() would return only zeros.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct GlobalRandom {
    uint64_t seed = 0x5EED;
    // Matches the seed above, so runSeed() describes the stream even before seed() is called.
    RandomStream stream{0x5EED};
};

GlobalRandom& globalState() {
    static GlobalRandom g;
    return g;
}

} // namespace

void RandomStream::reseed(uint64_t seed) {
    for (auto& s : s_)
        s = splitmix(seed);
}

uint64_t RandomStream::next() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes; reordering these steps would alter every sequence.
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int RandomStream::range(int a, int b) {
    // An empty range returns a without using up a draw.
    if (b <= a)
        return a;
    // Widened first, because b - a can overflow int. On a scale of 0..15 with span 6, the limit
    // would be 12: draws 12..15 are repeated, and each remainder has two sources.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float RandomStream::value() {
    // The top 24 bits are divided by their largest value, so 1 itself can occur.
    return static_cast<float>((next() >> 40) / static_cast<double>((1ull << 24) - 1));
}

float RandomStream::range(float a, float b) {
    return a + (b - a) * value();
}

void Random::seed(uint64_t seed) {
    globalState().seed = seed;
    globalState().stream.reseed(seed);
}
uint64_t Random::runSeed() {
    return globalState().seed;
}
int Random::range(int a, int b) {
    return globalState().stream.range(a, b);
}
float Random::range(float a, float b) {
    return globalState().stream.range(a, b);
}
float Random::value() {
    return globalState().stream.value();
}
RandomStream& Random::global() {
    return globalState().stream;
}

// Mixes the name into the run seed, not the shared stream's position, so earlier draws don't
// change the result. The name must not be null.
RandomStream Random::derive(const char* name) {
    uint64_t h = 1469598103934665603ull ^ globalState().seed;
    for (const char* p = name; *p; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    return RandomStream(h);
}

} // namespace zen
