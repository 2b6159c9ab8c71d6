// Maze generators: carve an R x C grid into a perfect maze (a spanning tree of the cells).
#pragma once

#include "engine/core/Random.h"
#include "games/maze/MazeCell.h"

#include <stdexcept>
#include <vector>

namespace games::maze {

class BasicMazeGenerator {
public:
    // Negative counts are taken as their absolute value; 0 becomes 1.
    BasicMazeGenerator(int rows, int columns);
    virtual ~BasicMazeGenerator() = default;

    [[nodiscard]] int RowCount() const { return mMazeRows; }
    [[nodiscard]] int ColumnCount() const { return mMazeColumns; }
    // Draws from the engine's random stream unless given another.
    virtual void GenerateMaze(zen::RandomStream& random) = 0;
    void GenerateMaze() { GenerateMaze(zen::Random::global()); }

    // Throws std::out_of_range for a position outside the grid.
    [[nodiscard]] MazeCell& GetMazeCell(int row, int column);
    [[nodiscard]] const MazeCell& GetMazeCell(int row, int column) const;

protected:
    [[nodiscard]] size_t checkedIndex(int row, int column) const;
    int mMazeRows;
    int mMazeColumns;
    std::vector<MazeCell> mMaze; // row-major
};

class TreeMazeGenerator : public BasicMazeGenerator {
public:
    using BasicMazeGenerator::BasicMazeGenerator;
    using BasicMazeGenerator::GenerateMaze;
    void GenerateMaze(zen::RandomStream& random) override;
    // The cell generation started from.
    [[nodiscard]] CellToVisit StartCell() const { return start_; }

protected:
    // Which list entry to expand next, given the last index.
    [[nodiscard]] virtual int GetCellInRange(int max) = 0;
    std::vector<CellToVisit> mCellsToVisit;

private:
    CellToVisit start_;
};

// Always the newest entry: a depth-first search with backtracking.
class RecursiveTreeMazeGenerator : public TreeMazeGenerator {
public:
    using TreeMazeGenerator::TreeMazeGenerator;

protected:
    [[nodiscard]] int GetCellInRange(int max) override { return max; }
};

} // namespace games::maze
