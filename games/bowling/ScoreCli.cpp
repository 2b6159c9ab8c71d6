/*
 * Turns lines of pin counts into running totals or error messages. runScoreCli hands each line
 * that isn't blank to scoreGame, which walks the tokens once and stops at the first fault;
 * formatTotals writes a finished result. Two objects follow the game together: a FrameProgress
 * judges the balls of the current frame and is replaced when a frame ends, while one PlayerScore
 * keeps the whole game. Totals are read only after the tenth frame is over.
 */
#include "games/bowling/ScoreCli.h"

#include "games/bowling/FrameProgress.h"
#include "games/bowling/PlayerScore.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <vector>

namespace games::bowling {

namespace {

// The tokens are views into `line`, so they hold only while its characters stay alive and
// unchanged. '\r' separates too, so a line with a Windows ending parses the same: " 10  3\r" gives
// "10" and "3".
std::vector<std::string_view> splitWhitespace(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Trailing white space leaves `start` at the end of the line; without this test it would
        // add an empty token.
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// `ball` counts from 1 but `frame` from 0, hence the + 1 on the frame alone.
std::string ballPlace(int ball, int frame) {
    return "ball " + std::to_string(ball) + " (frame " + std::to_string(frame + 1) + ")";
}

} // namespace

zen::Result<FrameTotals> scoreGame(std::string_view line) {
    const std::vector<std::string_view> tokens = splitWhitespace(line);
    PlayerScore player;
    int frame = 0;
    FrameProgress progress(false);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int ball = static_cast<int>(i) + 1;
        // Tested before the token is parsed, so whatever follows a finished game gets this
        // message. After twelve strikes, a 13th token is reported as "ball 13", over after ball
        // 12.
        if (frame == PlayerScore::kFrames)
            return zen::Error{"the game was over after ball " + std::to_string(ball - 1),
                              "ball " + std::to_string(ball)};
        const std::string_view token = tokens[i];
        int pins = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), pins);
        // from_chars stops at the first character it can't use, so "5x" fails the end test. A
        // number too big for int is still consumed to its end and goes to the range message below.
        if (end != token.data() + token.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
            return zen::Error{"'" + std::string(token) +
                                  "' is not a number (expected a pin count from 0 to 10)",
                              ballPlace(ball, frame)};
        if (ec == std::errc::result_out_of_range)
            return zen::Error{std::string(token) + " is not a pin count from 0 to 10",
                              ballPlace(ball, frame)};
        // The check comes before addScore and roll, so a rejected ball changes neither object.
        if (std::string wrong = progress.check(pins); !wrong.empty())
            return zen::Error{wrong, ballPlace(ball, frame)};
        player.addScore(pins, frame);
        // `frame` advances only when the rack logic says FrameOver. The flag passed on is true for
        // index 9, the tenth frame, and no new progress is made once `frame` reaches 10.
        if (progress.roll(pins) == RackAction::FrameOver && ++frame < PlayerScore::kFrames)
            progress = FrameProgress(frame == PlayerScore::kFrames - 1);
    }
    if (frame < PlayerScore::kFrames) {
        const int balls = static_cast<int>(tokens.size());
        // The empty `where` makes runScoreCli print the line number alone, as no single ball is at
        // fault.
        return zen::Error{"the game is not over: frame " + std::to_string(frame + 1) + " needs " +
                              (progress.balls() == 0 ? "its first ball" : "another ball") + " after ball " +
                              std::to_string(balls),
                          ""};
    }
    FrameTotals totals{};
    for (int i = 0; i < PlayerScore::kFrames; ++i)
        totals[static_cast<size_t>(i)] = player.getScoreForFrame(i);
    return totals;
}

std::string formatTotals(const FrameTotals& totals) {
    std::string text;
    for (size_t i = 0; i < totals.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(totals[i]);
    }
    return text;
}

int runScoreCli(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    // `number` also counts the blank lines skipped below, so an error names the true line of the
    // input.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const zen::Result<FrameTotals> game = scoreGame(line);
        if (game)
            out << formatTotals(game.value()) << '\n';
        else {
            const zen::Error& e = game.error();
            out << "Error: line " << number << (e.where.empty() ? "" : ", " + e.where) << ": " << e.what
                << '\n';
        }
    }
    // bad() means a read failure, not the normal end of input. Results of earlier lines have
    // already been written to `out` by then.
    if (in.bad()) {
        err << "bowling-score: the input could not be read\n";
        return 1;
    }
    out.flush();
    return 0;
}

} // namespace games::bowling
