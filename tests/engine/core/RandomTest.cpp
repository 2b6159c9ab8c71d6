/*
 * Draws 20000 numbers of each kind from a seeded stream to check bounds and spread, then reseeds
 * the shared generator to show that its draws and named derived streams repeat.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>

using namespace zen;

TEST(Random, IntRangeExcludesTheTopAndFloatRangeIncludesIt) {
    RandomStream r(7);
    std::map<int, int> seen;
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 20000; ++i) {
        ++seen[r.range(10, 20)];
        float f = r.range(0.f, 1.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.begin()->first, 10);
    EXPECT_EQ(seen.rbegin()->first, 19);
    // Each of the ten values is expected 2000 times with a deviation near 42, so 250 leaves about
    // six deviations.
    for (auto& [v, n] : seen)
        EXPECT_NEAR(n, 2000, 250) << v;
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its start";
}

TEST(Random, TheSameSeedGivesTheSameStreams) {
    Random::seed(42);
    int a = Random::range(0, 1000000);
    RandomStream da = Random::derive("maze");
    Random::seed(42);
    EXPECT_EQ(Random::range(0, 1000000), a);
    // Derived after the same single draw as da, so the generator's state matches.
    RandomStream db = Random::derive("maze");
    RandomStream other = Random::derive("cube");
    uint64_t x = da.next();
    EXPECT_EQ(x, db.next());
    EXPECT_NE(x, other.next());
}
