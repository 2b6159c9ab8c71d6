/*
 * Judges generated mazes by the walls their cells report, without looking at how the generator
 * carved them. A shared checker compares neighbouring walls, floods the grid from the first cell
 * and returns the number of open interior sides, from which the caller proves that the maze is a
 * tree. The other tests cover repeatability from a seed, the marking of goals and the rejection of
 * cells outside the grid. A maze is built in two steps: the constructor fixes its size, then
 * GenerateMaze draws from a seeded random stream.
 */
#include "games/maze/MazeGenerator.h"

#include <gtest/gtest.h>

#include <queue>
#include <set>

using namespace games::maze;

namespace {

// Checks everything a perfect maze promises and returns the number of open interior sides.
int checkPerfect(const BasicMazeGenerator& m) {
    const int R = m.RowCount(), C = m.ColumnCount();
    int open = 0;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const MazeCell& cell = m.GetMazeCell(r, c);
            EXPECT_TRUE(cell.IsVisited) << r << "," << c;
            // The border checks are implications written with "or": a cell away from the last
            // column passes whatever its wall, while one at c = C - 1 must have its right side
            // closed.
            EXPECT_TRUE(c < C - 1 || cell.WallRight) << "border " << r << "," << c;
            EXPECT_TRUE(r < R - 1 || cell.WallFront) << "border " << r << "," << c;
            EXPECT_TRUE(c > 0 || cell.WallLeft) << "border " << r << "," << c;
            EXPECT_TRUE(r > 0 || cell.WallBack) << "border " << r << "," << c;
            // An interior side is stored twice, once by each neighbour, and the two copies must
            // agree. Looking only to the right and to the front counts it once.
            if (c + 1 < C) {
                EXPECT_EQ(cell.WallRight, m.GetMazeCell(r, c + 1).WallLeft)
                    << "shared side " << r << "," << c;
                open += cell.WallRight ? 0 : 1;
            }
            if (r + 1 < R) {
                EXPECT_EQ(cell.WallFront, m.GetMazeCell(r + 1, c).WallBack)
                    << "shared side " << r << "," << c;
                open += cell.WallFront ? 0 : 1;
            }
        }
    // Every cell reachable from (0, 0) through open sides.
    std::set<std::pair<int, int>> seen{{0, 0}};
    std::queue<std::pair<int, int>> todo;
    todo.push({0, 0});
    while (!todo.empty()) {
        auto [r, c] = todo.front();
        todo.pop();
        const MazeCell& cell = m.GetMazeCell(r, c);
        // Both arrays run in the order right, front, left, back, where front means the next row.
        // An open border side would lead outside the grid, where GetMazeCell throws.
        const std::pair<int, int> next[] = {{r, c + 1}, {r + 1, c}, {r, c - 1}, {r - 1, c}};
        const bool closed[] = {cell.WallRight, cell.WallFront, cell.WallLeft, cell.WallBack};
        // The insertion reports whether the cell is new, so a cell reached by a second path is not
        // queued again and the search ends even in a maze with loops.
        for (int i = 0; i < 4; ++i)
            if (!closed[i] && seen.insert(next[i]).second)
                todo.push(next[i]);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), R * C);
    return open;
}

} // namespace

TEST(MazeGenerator, EverySizeGivesAPerfectMaze) {
    // A negative size counts by its magnitude and zero becomes one: -4 x 5 is built as 4 x 5, with
    // 19 open sides for its 20 cells.
    const struct {
        int rows, columns, expectRows, expectColumns;
    } cases[] = {{1, 1, 1, 1}, {3, 3, 3, 3}, {3, 30, 3, 30}, {30, 30, 30, 30}, {-4, 5, 4, 5}, {0, 7, 1, 7}};
    for (const auto& k : cases)
        for (uint64_t seed : {1u, 2u, 99u}) {
            SCOPED_TRACE(testing::Message() << k.rows << " x " << k.columns << " seed " << seed);
            RecursiveTreeMazeGenerator maze(k.rows, k.columns);
            ASSERT_EQ(maze.RowCount(), k.expectRows);
            ASSERT_EQ(maze.ColumnCount(), k.expectColumns);
            zen::RandomStream random(seed);
            maze.GenerateMaze(random);
            // A spanning tree: connected (checked inside) with exactly cells - 1 open sides, so no loops.
            EXPECT_EQ(checkPerfect(maze), k.expectRows * k.expectColumns - 1);
        }
}

TEST(MazeGenerator, TheSameSeedGivesTheSameMaze) {
    // Writes the maze as two characters per cell, so that comparing strings compares all the walls
    // and goals. A corridor closed on its right and left is 1 + 4, written '5'.
    auto walls = [](uint64_t seed) {
        RecursiveTreeMazeGenerator maze(30, 30);
        zen::RandomStream random(seed);
        maze.GenerateMaze(random);
        std::string out;
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 30; ++c) {
                const MazeCell& cell = maze.GetMazeCell(r, c);
                out +=
                    char('0' + cell.WallRight + 2 * cell.WallFront + 4 * cell.WallLeft + 8 * cell.WallBack);
                out += cell.IsGoal ? 'g' : '.';
            }
        return out;
    };
    EXPECT_EQ(walls(5), walls(5));
    EXPECT_NE(walls(5), walls(6));
}

TEST(MazeGenerator, DeadEndsAtFirstVisitAreGoals) {
    RecursiveTreeMazeGenerator maze(10, 10);
    zen::RandomStream random(3);
    maze.GenerateMaze(random);
    // The start is the root of the tree. It may have three closed sides too, but it must not be a
    // goal, so it is told apart from the other leaves.
    const CellToVisit start = maze.StartCell();
    int goals = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const MazeCell& cell = maze.GetMazeCell(r, c);
            // Adding the flags counts the closed sides. A dead end keeps one side open, which
            // leaves three.
            const int closed = cell.WallRight + cell.WallFront + cell.WallLeft + cell.WallBack;
            const bool isStart = r == start.Row && c == start.Column;
            // A goal is a leaf of the tree other than the start (which has no parent side).
            if (cell.IsGoal) {
                ++goals;
                EXPECT_EQ(closed, 3) << r << "," << c;
                EXPECT_FALSE(isStart);
            } else if (!isStart) {
                EXPECT_LT(closed, 3) << r << "," << c;
            }
        }
    // A tree of 100 cells has at least two leaves, so at least one of them is not the start.
    EXPECT_GT(goals, 0);
    EXPECT_EQ(CellToVisit({2, 5, Direction::Front}).ToString(), "[MazeCell 2 5]");
}

TEST(MazeGenerator, CellsOutsideTheGridAreRejected) {
    RecursiveTreeMazeGenerator maze(3, 4);
    EXPECT_NO_THROW((void)maze.GetMazeCell(2, 3));
    // Each pair steps just past one bound while its other index stays valid, so the four bounds
    // are tested separately.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 4}})
        EXPECT_THROW((void)maze.GetMazeCell(r, c), std::out_of_range) << r << "," << c;
}
