// One cell of a maze grid and the moves between cells.
#pragma once

#include <string>

namespace games::maze {

// Right is +1 column, Front +1 row, Left -1 column, Back -1 row.
enum class Direction { Start = 0, Right = 1, Front = 2, Left = 3, Back = 4 };

struct MazeCell {
    bool IsVisited = false;
    bool WallRight = false;
    bool WallFront = false;
    bool WallLeft = false;
    bool WallBack = false;
    bool IsGoal = false;
};

struct CellToVisit {
    int Row = 0;
    int Column = 0;
    Direction MoveMade = Direction::Start;

    [[nodiscard]] std::string ToString() const {
        return "[MazeCell " + std::to_string(Row) + " " + std::to_string(Column) + "]";
    }
    friend bool operator==(const CellToVisit&, const CellToVisit&) = default;
};

} // namespace games::maze
