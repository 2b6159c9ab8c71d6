/*
 * Grows a spanning tree over the grid, cell by cell. The constructor fixes the size; GenerateMaze
 * then keeps a list of cells that may still have open neighbours, lets the subclass's
 * GetCellInRange pick one, and either steps to a random open neighbour or drops the entry. Walls
 * go up on a cell's first expansion, on both sides of a closed edge, so neighbouring cells agree.
 * The result is read through GetMazeCell, whose bounds check the generating loop does without.
 */
#include "games/maze/MazeGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace games::maze {

namespace {
int dimension(int requested) {
    return requested == 0 ? 1 : std::abs(requested);
}
} // namespace

// mMaze is sized from the two counts, so it has to stay declared after them in the class. Both are
// widened before the multiplication, which keeps the product out of int.
BasicMazeGenerator::BasicMazeGenerator(int rows, int columns)
    : mMazeRows(dimension(rows)), mMazeColumns(dimension(columns)),
      mMaze(static_cast<size_t>(mMazeRows) * static_cast<size_t>(mMazeColumns)) {}

size_t BasicMazeGenerator::checkedIndex(int row, int column) const {
    if (row < 0 || row >= mMazeRows || column < 0 || column >= mMazeColumns)
        throw std::out_of_range("maze cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") is outside the " + std::to_string(mMazeRows) + " x " +
                                std::to_string(mMazeColumns) + " grid");
    return static_cast<size_t>(row) * static_cast<size_t>(mMazeColumns) + static_cast<size_t>(column);
}

MazeCell& BasicMazeGenerator::GetMazeCell(int row, int column) {
    return mMaze[checkedIndex(row, column)];
}
const MazeCell& BasicMazeGenerator::GetMazeCell(int row, int column) const {
    return mMaze[checkedIndex(row, column)];
}

void TreeMazeGenerator::GenerateMaze(zen::RandomStream& random) {
    const int R = mMazeRows, C = mMazeColumns;
    // "Is that cell in the list" as a per-cell flag: a cell is listed at most once at a time, so this
    // answers as a scan of the list would, without making generation quadratic.
    std::vector<char> listed(mMaze.size(), 0);
    auto index = [C](int r, int c) {
        return static_cast<size_t>(r) * static_cast<size_t>(C) + static_cast<size_t>(c);
    };
    // A listed cell counts as taken even before its first expansion, so no cell is entered twice
    // and the passages form no loop.
    auto open = [&](int r, int c) { return !mMaze[index(r, c)].IsVisited && !listed[index(r, c)]; };
    auto append = [&](CellToVisit e) {
        listed[index(e.Row, e.Column)] = 1;
        mCellsToVisit.push_back(e);
    };

    Direction moves[4];
    mCellsToVisit.clear();
    // The row is drawn before the column; swapping the two changes the maze a given seed yields.
    const int startRow = random.range(0, R);
    const int startColumn = random.range(0, C);
    start_ = {startRow, startColumn, Direction::Start};
    append(start_);
    while (!mCellsToVisit.empty()) {
        int count = 0;
        const int chosen = GetCellInRange(static_cast<int>(mCellsToVisit.size()) - 1);
        const CellToVisit e = mCellsToVisit[static_cast<size_t>(chosen)];
        MazeCell& cell = mMaze[index(e.Row, e.Column)];

        // On a first expansion a side that is not open gets a wall, except the one the path came
        // through: a cell entered by moving Left keeps its right side clear. Later expansions add
        // no walls, since a neighbour taken meanwhile by another route walls the shared edge
        // itself.
        if (e.Column + 1 < C && open(e.Row, e.Column + 1)) {
            moves[count++] = Direction::Right;
        } else if (!cell.IsVisited && e.MoveMade != Direction::Left) {
            cell.WallRight = true;
            if (e.Column + 1 < C)
                mMaze[index(e.Row, e.Column + 1)].WallLeft = true;
        }
        if (e.Row + 1 < R && open(e.Row + 1, e.Column)) {
            moves[count++] = Direction::Front;
        } else if (!cell.IsVisited && e.MoveMade != Direction::Back) {
            cell.WallFront = true;
            if (e.Row + 1 < R)
                mMaze[index(e.Row + 1, e.Column)].WallBack = true;
        }
        if (e.Column > 0 && open(e.Row, e.Column - 1)) {
            moves[count++] = Direction::Left;
        } else if (!cell.IsVisited && e.MoveMade != Direction::Right) {
            cell.WallLeft = true;
            if (e.Column > 0)
                mMaze[index(e.Row, e.Column - 1)].WallRight = true;
        }
        if (e.Row > 0 && open(e.Row - 1, e.Column)) {
            moves[count++] = Direction::Back;
        } else if (!cell.IsVisited && e.MoveMade != Direction::Front) {
            cell.WallBack = true;
            if (e.Row > 0)
                mMaze[index(e.Row - 1, e.Column)].WallFront = true;
        }
        // A goal is a dead end, with nothing open at its first expansion. The test has to come
        // before IsVisited is set, or no cell would qualify.
        if (!cell.IsVisited && count == 0)
            cell.IsGoal = true;
        cell.IsVisited = true;

        if (count > 0) {
            const Direction move = moves[random.range(0, count)];
            CellToVisit next{e.Row, e.Column, move};
            switch (move) {
            case Direction::Right:
                ++next.Column;
                break;
            case Direction::Front:
                ++next.Row;
                break;
            case Direction::Left:
                --next.Column;
                break;
            case Direction::Back:
                --next.Row;
                break;
            case Direction::Start:
                break;
            }
            append(next);
        } else {
            // A cell is listed at most once, so the first entry equal to e is the one just expanded.
            listed[index(e.Row, e.Column)] = 0;
            mCellsToVisit.erase(mCellsToVisit.begin() + chosen);
        }
    }
}

} // namespace games::maze
