/*
 * Checks the maze's layout as plain data, without running a scene. A seeded generator carves a
 * grid, the layout step turns it into a list of placed pieces, and the tests pick pieces by kind
 * to check their places and contents. Generation comes first and shares one random stream with the
 * layout, so a seed settles both the walls and what is put between them. The colour, size and dump
 * tests need no layout and call their functions directly.
 */
#include "games/maze/MazeLayout.h"

#include <gtest/gtest.h>

#include <map>

using namespace games::maze;

namespace {
struct Built {
    RecursiveTreeMazeGenerator maze;
    MazeLayout layout;
    Built(int rows, int columns, uint64_t seed) : maze(rows, columns) {
        zen::RandomStream random(seed);
        maze.GenerateMaze(random);
        layout = layOutMaze(maze, MazeLayoutParams{}, random);
    }
    // Keeps the pieces in the order the layout placed them, which the power-up test relies on when
    // it follows the codes round their cycle.
    std::vector<MazePiece> of(PieceKind kind) const {
        std::vector<MazePiece> out;
        for (const auto& p : layout.pieces)
            if (p.kind == kind)
                out.push_back(p);
        return out;
    }
};
} // namespace

TEST(MazeLayout, AThreeByThreeGridHasNineTilesOneGoalAndAClosedBorder) {
    Built b(3, 3, 4);
    // A cell's tile is either plain or has a hole, so the two kinds are added to cover the grid.
    EXPECT_EQ(b.of(PieceKind::Floor).size() + b.of(PieceKind::FloorWithHole).size(), 9u);
    ASSERT_EQ(b.of(PieceKind::Target).size(), 1u);
    const MazePiece goal = b.of(PieceKind::Target)[0];
    // The last cell of a 3 x 3 grid is centred on 2 * 4 = 8; the goal stands 1 unit to its left
    // and 0.5 further along z.
    EXPECT_EQ(goal.position, zen::vec3(8.f - 1.f, 0.5f, 8.5f));
    EXPECT_EQ(b.layout.lastFloorPosition, zen::vec3(7.f, 0.f, 8.5f));
    EXPECT_NEAR(b.layout.initialCameraPosition.y, -0.16f - 1.f + 2.f, 1e-6f);
    std::map<std::pair<int, int>, int> borderWalls;
    for (const auto& w : b.of(PieceKind::Wall)) {
        const bool outer =
            (w.side == Direction::Right && w.column == 2) || (w.side == Direction::Left && w.column == 0) ||
            (w.side == Direction::Front && w.row == 2) || (w.side == Direction::Back && w.row == 0);
        borderWalls[{w.row, w.column}] += outer ? 1 : 0;
    }
    int outerSides = 0;
    for (auto& [cell, n] : borderWalls)
        outerSides += n;
    // Three cells on four sides give 12. Corner cells count 2, the middle cell of a side 1 and the
    // centre 0, so a gap or a doubled border wall changes the sum.
    EXPECT_EQ(outerSides, 12);
}

TEST(MazeLayout, HolesAndPowerUpsKeepOutOfTheirForbiddenCells) {
    int powerUps = 0, holes = 0;
    // Placement is random, so many seeds are tried; the totals after the loop prove that the
    // checks inside had pieces to look at.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Built b(8, 8, seed);
        int expectedCode = 0;
        for (const auto& p : b.of(PieceKind::PowerUp)) {
            // Power-ups stay out of the whole first row and first column as well as the last cell,
            // while holes are barred just from the two corner cells.
            EXPECT_GT(p.row, 0);
            EXPECT_GT(p.column, 0);
            EXPECT_FALSE(p.row == 7 && p.column == 7);
            expectedCode = (expectedCode + 1) % 7;
            EXPECT_EQ(p.powerUpCode, expectedCode); // 1, 2, ... 6, 0, 1 in placement order
            EXPECT_EQ(p.color, powerUpColors()[static_cast<size_t>(p.powerUpCode)]);
            ++powerUps;
        }
        for (const auto& p : b.of(PieceKind::FloorWithHole)) {
            EXPECT_FALSE(p.row == 0 && p.column == 0);
            EXPECT_FALSE(p.row == 7 && p.column == 7);
            EXPECT_EQ(p.euler, zen::vec3(0.f, 0.f, 180.f));
            ++holes;
        }
        for (const auto& p : b.of(PieceKind::Floor)) {
            // The last tile may carry a name other than its row and column.
            const bool last = p.row == 7 && p.column == 7;
            EXPECT_TRUE(last || p.name == std::to_string(p.row) + "," + std::to_string(p.column)) << p.name;
        }
    }
    EXPECT_GT(powerUps, 0);
    EXPECT_GT(holes, 0);
}

TEST(MazeLayout, ColoursRunAlongTheRainbowOnAUnitScale) {
    EXPECT_EQ(cellColor(0, 0, 5, 5), zen::colorFromHsv(0.f, 0.73f, 0.96f));
    // The far corner's hue is (4 + 4) / (5 + 5) = 0.8, short of 1, where the hue circle would come
    // back to the starting red.
    EXPECT_EQ(cellColor(4, 4, 5, 5), zen::colorFromHsv(8.f / 10.f, 0.73f, 0.96f));
    for (const zen::vec4& c : powerUpColors())
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(c[i], 0.f);
            EXPECT_LE(c[i], 1.f);
        }
    EXPECT_EQ(powerUpColors()[2], zen::vec4(1.f, 1.f, 0.f, 1.f));
}

TEST(MazeLayout, StoredSizesBelowFourGiveThreeAndAboveThirtyGiveThirty) {
    // The pairs straddle both limits and include zero and a negative size, which must also give 3.
    const std::pair<int, int> cases[] = {{0, 3}, {-5, 3},  {2, 3},   {3, 3},
                                         {4, 4}, {30, 30}, {31, 30}, {400, 30}};
    for (auto [stored, expected] : cases)
        EXPECT_EQ(mazeDimension(stored), expected) << stored;
}

TEST(MazeLayout, TheDumpSpellsOutWallsStartAndGoals) {
    RecursiveTreeMazeGenerator one(1, 1);
    zen::RandomStream random(1);
    one.GenerateMaze(random);
    const zen::InspectValue v = describeMaze(one, one.StartCell());
    // Fields are read by position, so their order matters here: rows first, walls third, goals
    // fifth. A field of another type makes std::get throw and fails the test.
    const auto& fields = *std::get<std::shared_ptr<zen::InspectObject>>(v.v);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].first, "rows");
    const auto& walls = *std::get<std::shared_ptr<zen::InspectArray>>(fields[2].second.v);
    EXPECT_EQ(std::get<std::string>(walls[0].v), "f"); // all four sides closed
    const auto& goals = *std::get<std::shared_ptr<zen::InspectArray>>(fields[4].second.v);
    EXPECT_EQ(std::get<std::string>(goals[0].v), "1"); // a lone cell is a dead end at its first visit
}
