/*
 * Checks the text front end of the bowling scorer, from a line of pin counts to ten running totals
 * or an error that names the ball and frame. scoreGame turns one line into a result that holds
 * either a game or an error, and formatTotals prints the game. runScoreCli does this for each line
 * of a stream, so the last two tests deal only with line handling and exit codes.
 */
#include "games/bowling/ScoreCli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace games::bowling;

namespace {
// Leaves a space after the last ball, so pieces can be joined with + and no two numbers run
// together. Many cases therefore end in a space, which the parser has to accept.
std::string repeat(const std::string& balls, int times) {
    std::string line;
    for (int i = 0; i < times; ++i)
        line += balls + " ";
    return line;
}
} // namespace

// Totals are cumulative and include bonus balls. In the mixed game the first frame is 10 + 7 + 3 =
// 20, the second is 7 + 3 + 9 = 19 and brings the total to 39, and the tenth is 10 + 8 + 1 = 19,
// from 148 to 167.
TEST(ScoreGame, WholeGamesGiveTheTenRunningTotals) {
    const struct {
        const char* name;
        std::string balls;
        const char* totals;
    } cases[] = {
        {"gutter game", repeat("0", 20), "0,0,0,0,0,0,0,0,0,0"},
        {"all ones", repeat("1", 20), "2,4,6,8,10,12,14,16,18,20"},
        {"all spares of 5", repeat("5", 21), "15,30,45,60,75,90,105,120,135,150"},
        {"0 then 10 is a spare", "0 10 " + repeat("3", 18), "13,19,25,31,37,43,49,55,61,67"},
        {"perfect game", repeat("10", 12), "30,60,90,120,150,180,210,240,270,300"},
        {"tenth frame spare takes one bonus ball", repeat("0", 18) + "6 4 7", "0,0,0,0,0,0,0,0,0,17"},
        {"tenth frame strike takes two bonus balls", repeat("0", 18) + "10 3 4", "0,0,0,0,0,0,0,0,0,17"},
        {"tenth frame strike, spare of the fresh rack", repeat("0", 18) + "10 0 10", "0,0,0,0,0,0,0,0,0,20"},
        {"open tenth frame ends after two balls", repeat("10", 9) + "3 4",
         "30,60,90,120,150,180,210,233,250,257"},
        {"a mixed game", "10 7 3 9 0 10 0 8 8 2 0 6 10 10 10 8 1", "20,39,48,66,74,84,90,120,148,167"},
        {"tabs and a carriage return", "10\t10 10 10 10 10 10 10 10 10 10 10\r",
         "30,60,90,120,150,180,210,240,270,300"},
    };
    for (const auto& c : cases) {
        const auto game = scoreGame(c.balls);
        // ASSERT leaves the test here on a failed game, so value() below is reached only when
        // there is one. The message, which calls error(), is evaluated only on failure.
        ASSERT_TRUE(game.ok()) << c.name << ": " << game.error().text();
        EXPECT_EQ(formatTotals(game.value()), c.totals) << c.name;
    }
}

// Balls are counted from 1 over the whole game, not within a frame: nine strikes and an open 3 4
// make 11 balls, so the extra one is ball 12.
TEST(ScoreGame, InvalidAndUnfinishedGamesSayWhatAndWhere) {
    const struct {
        const char* name;
        std::string balls;
        const char* error;
    } cases[] = {
        {"a count below 0", "3 -1 " + repeat("0", 18),
         "ball 2 (frame 1): -1 is not a pin count from 0 to 10"},
        {"a count above 10", "11", "ball 1 (frame 1): 11 is not a pin count from 0 to 10"},
        {"a huge count", "99999999999999999999", "ball 1 (frame 1): 99999999999999999999 is not a pin count"},
        {"a frame over 10", "0 0 7 5", "ball 4 (frame 2): 5 pins but only 3 standing"},
        {"a tenth frame over 10 after a strike", repeat("0", 18) + "10 6 5",
         "ball 21 (frame 10): 5 pins but only 4 standing"},
        {"a ball after the game", repeat("0", 20) + "3", "ball 21: the game was over after ball 20"},
        {"a bonus ball after an open tenth", repeat("10", 9) + "3 4 5",
         "ball 12: the game was over after ball 11"},
        {"a token that is not a number", "3 x 4", "ball 2 (frame 1): 'x' is not a number"},
        {"a decimal token", "3 4.0", "ball 2 (frame 1): '4.0' is not a number"},
        {"unfinished in the middle of a frame", "3 4 5", "frame 2 needs another ball after ball 3"},
        {"unfinished between frames", "10 10", "frame 3 needs its first ball after ball 2"},
        {"the tenth frame's bonus is missing", repeat("10", 11), "frame 10 needs another ball after ball 11"},
        {"no balls at all", "", "frame 1 needs its first ball after ball 0"},
    };
    for (const auto& c : cases) {
        const auto game = scoreGame(c.balls);
        ASSERT_FALSE(game.ok()) << c.name << " scored " << formatTotals(game.value());
        // Looks for the expected words inside the message, so a case may give just a part of it,
        // as the huge count does by leaving out the range.
        EXPECT_NE(game.error().text().find(c.error), std::string::npos)
            << c.name << ": got '" << game.error().text() << "'";
    }
}

TEST(ScoreCli, OneLinePerGameSkippingBlankLines) {
    std::istringstream in("10 10 10 10 10 10 10 10 10 10 10 10\n\n   \n3 4\n" + repeat("1", 20) + "\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScoreCli(in, out, err), 0) << "an invalid game is an answer, not a failure";
    EXPECT_EQ(out.str(), "30,60,90,120,150,180,210,240,270,300\n"
                         "Error: line 4: the game is not over: frame 2 needs its first ball after ball 2\n"
                         "2,4,6,8,10,12,14,16,18,20\n");
    EXPECT_EQ(err.str(), "");
}

TEST(ScoreCli, UnreadableInputFails) {
    std::istringstream in("10 10 10\n");
    // Sets the stream bad before the first read, so the run must tell a read failure from a plain
    // end of input, which would return 0.
    in.setstate(std::ios::badbit);
    std::ostringstream out, err;
    EXPECT_EQ(runScoreCli(in, out, err), 1);
    EXPECT_NE(err.str().find("could not be read"), std::string::npos);
}
