// The play scene's elapsed-time label.
#include "games/maze/LevelDetailsText.h"

#include <gtest/gtest.h>

// Minutes and seconds carry no zero padding while milliseconds take three digits, so 65.25 reads
// "1 : 5 . 250". A negative time shows as zero.
TEST(ElapsedText, ShowsMinutesSecondsAndTheMillisecondsOfTheElapsedTime) {
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {{0.0, "0 : 0 . 000"},   {0.042, "0 : 0 . 042"}, {5.5, "0 : 5 . 500"},
                 {65.25, "1 : 5 . 250"}, {-3.0, "0 : 0 . 000"},  {3599.999, "59 : 59 . 999"}};
    for (const auto& c : cases)
        EXPECT_EQ(games::maze::elapsedText(c.seconds), c.expected) << c.seconds;
}
