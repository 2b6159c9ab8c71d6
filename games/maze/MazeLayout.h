// Where the maze builder puts every piece: floors, holed floors, walls, power-ups and the goal, with
// their colours, worked out from a generated grid. The builder behaviour only instantiates this.
#pragma once

#include "engine/core/Inspect.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "games/maze/MazeGenerator.h"

#include <array>
#include <string>
#include <vector>

namespace games::maze {

enum class PieceKind { Floor, FloorWithHole, Wall, Target, PowerUp, GoalPit };

struct MazePiece {
    PieceKind kind = PieceKind::Floor;
    std::string name;        // "row,column" for plain floor tiles; empty keeps the template's name
    zen::vec3 position{0.f}; // world
    zen::vec3 euler{0.f};    // degrees
    zen::vec4 color{1.f};
    int row = 0, column = 0;
    Direction side = Direction::Start; // walls: which side of the cell
    int powerUpCode = -1;              // power-ups: 0..6
    bool childOfBuilder = true;
};

struct MazeLayoutParams {
    float cellWidth = 4.f;  // along x, per column
    float cellHeight = 4.f; // along z, per row
    float yOffset = 1.f;
    zen::vec3 wallTemplatePosition{0.f}; // the Wall template's own position, added to every wall
    zen::vec3 wallOffset{0.f, -0.1f, 0.f};
    int powerUpSerial = 0; // code of the last power-up placed before this maze
};

struct MazeLayout {
    std::vector<MazePiece> pieces;
    zen::vec3 initialCameraPosition{0.f};
    zen::vec3 lastFloorPosition{0.f};
    int powerUpSerial = 0;
};

// Power-up colours by code, on a 0..1 scale (they are listed as 0..255 components).
[[nodiscard]] const std::array<zen::vec4, 7>& powerUpColors();
// The grid sizes the settings sliders offer; the builder holds a stored size to them too.
inline constexpr int kMinMazeDimension = 3, kMaxMazeDimension = 30;
// A stored "rowCount"/"colCount" becomes a grid dimension: above 3 as it is, else 3; at most 30, as
// a larger grid takes tens of seconds and most of a gigabyte to build.
[[nodiscard]] int mazeDimension(int stored);
// The floor colour of cell (r, c): hue (r + c) / (R + C), saturation 0.73, value 0.96.
[[nodiscard]] zen::vec4 cellColor(int row, int column, int rows, int columns);

// Draws the hole and power-up dice from `random` in cell order, row by row.
[[nodiscard]] MazeLayout layOutMaze(const BasicMazeGenerator& maze, const MazeLayoutParams& params,
                                    zen::RandomStream& random);

// The grid for the state dump: rows, cols, walls (a hex digit per cell: 1 right, 2 front, 4 left,
// 8 back), start and goals.
[[nodiscard]] zen::InspectValue describeMaze(const BasicMazeGenerator& maze, CellToVisit start);

} // namespace games::maze
