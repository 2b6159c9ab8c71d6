// Seedable random numbers. range(int a, int b) draws a..b-1; range(float a, float b) draws a..b
// inclusive. One process stream, seeded by --seed; scenes derive their own streams from it.
#pragma once

#include <cstdint>

namespace zen {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x5EED) { reseed(seed); }
    void reseed(uint64_t seed);
    [[nodiscard]] uint64_t next(); // xoshiro256**
    [[nodiscard]] int range(int a, int b);
    [[nodiscard]] float range(float a, float b);
    [[nodiscard]] float value(); // 0..1 inclusive
    [[nodiscard]] bool chance(float p) { return value() < p; }

private:
    uint64_t s_[4] = {};
};

class Random {
public:
    static void seed(uint64_t seed);
    [[nodiscard]] static uint64_t runSeed();
    [[nodiscard]] static int range(int a, int b);
    [[nodiscard]] static float range(float a, float b);
    [[nodiscard]] static float value();
    // A stream for one scene or system: the same run seed and name give the same numbers.
    [[nodiscard]] static RandomStream derive(const char* name);
    [[nodiscard]] static RandomStream& global();
};

} // namespace zen
