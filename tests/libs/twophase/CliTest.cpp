/*
 * Checks the command line of the two-phase cube solver, first in process and then as the built
 * binary. Most tests go through run, which feeds runCli string streams and splits its output so
 * that each cube's answer is one line. Cubes come in as arguments or on standard input. Exit
 * status 0 goes with answered cubes, 1 with an input that got an error, 2 with a rejected command
 * line.
 */
#include "libs/twophase/Cli.h"

#include "libs/twophase/CubieCube.h"
#include "libs/twophase/Facelets.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace twophase {
namespace {

struct CliRun {
    int status;
    std::vector<std::string> lines;
    std::string err;
};

CliRun run(std::vector<std::string> args, const std::string& stdinText = {}) {
    args.insert(args.begin(), {"--tables", std::string(ZEN_BINARY_DIR) + "/assets/twophase"});
    std::istringstream in(stdinText);
    std::ostringstream out, err;
    // Braced initializers are evaluated left to right, so err is read only after runCli has filled
    // it; the fields of CliRun must keep this order.
    CliRun r{runCli(args, in, out, err), {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        r.lines.push_back(line);
    return r;
}

const std::string kOneMove = *applyMoves(kSolvedFacelets, "R ");

TEST(TwophaseCli, AnswersEachArgumentOnItsOwnLine) {
    const CliRun r = run({std::string(kSolvedFacelets), kOneMove});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"", "R' "}));
}

TEST(TwophaseCli, ReadsStdinAndFailsWhenAnyInputHasAnError) {
    // Four lines go in and four answers come out: the carriage return after the solved cube is
    // tolerated, but the blank last line counts as a malformed cube.
    const CliRun r = run({"--verify"}, kOneMove + "\n" + "UUU\n" + std::string(kSolvedFacelets) + "\r\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"R' ", "Error 1", "", "Error 1"}));
    EXPECT_NE(r.err.find("0 do not solve"), std::string::npos) << r.err;
}

TEST(TwophaseCli, MaxLengthAndTimeLimitReachTheSearch) {
    const std::string twoMoves = *applyMoves(kSolvedFacelets, "R U ");
    EXPECT_EQ(run({"--max-length", "1", twoMoves}).lines, std::vector<std::string>{"Error 7"});
    // This cube needs 20 moves, so a search limited to 19 can't succeed and has to end on the zero
    // time limit.
    EXPECT_EQ(run({"--max-length", "19", "--time-limit", "0",
                   "UBULURUFURURFRBRDRFUFLFRFDFDFDLDRDBDLULBLFLDLBUBRBLBDB"})
                  .lines,
              std::vector<std::string>{"Error 8"});
}

TEST(TwophaseCli, BadCommandLinesExitWithUsage) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--max-length"},
                                                                  {"--max-length", "x"},
                                                                  {"--time-limit", "-1"},
                                                                  {"--bogus"},
                                                                  {"--random", "2", kOneMove}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.front();
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(TwophaseCli, RandomStatesAreSeededAndSolvable) {
    const CliRun a = run({"--random", "20", "--seed", "7"});
    EXPECT_EQ(a.status, 0);
    ASSERT_EQ(a.lines.size(), 20u);
    EXPECT_EQ(run({"--random", "20", "--seed", "7"}).lines, a.lines);
    EXPECT_NE(run({"--random", "20", "--seed", "8"}).lines, a.lines);
    // The generated cubes go back in through stdin, so --verify checks an answer for each of the
    // 20.
    std::string all;
    for (const std::string& f : a.lines) {
        CubieCube c;
        EXPECT_EQ(fromFacelets(f, c), FaceletError::None) << f;
        all += f + "\n";
    }
    const CliRun solved = run({"--verify"}, all);
    EXPECT_EQ(solved.status, 0) << solved.err;
    EXPECT_EQ(solved.lines.size(), 20u);
}

// The real binary, as a script would use it.
TEST(TwophaseCli, ToolPrintsAnEmptyLineForSolvedAndSetsTheExitStatus) {
    auto shell = [](const std::string& args) {
        const std::string cmd = std::string(ZEN_BINARY_DIR) + "/bin/twophase " + args + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 256> buf{};
        // Reads until end of file before pclose, so the tool can't be cut off while writing; buf
        // has no terminator, hence the explicit length.
        while (size_t n = fread(buf.data(), 1, buf.size(), p))
            out.append(buf.data(), n);
        const int status = pclose(p);
        // A tool killed by a signal has no exit status and gives -1, which matches no expected
        // value.
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    };
    EXPECT_EQ(shell(std::string(kSolvedFacelets) + " " + kOneMove), (std::pair{0, std::string("\nR' \n")}));
    EXPECT_EQ(shell(std::string(kSolvedFacelets) + " XYZ"), (std::pair{1, std::string("\nError 1\n")}));
}

} // namespace
} // namespace twophase
