/*
 * Turns a carved grid into a flat list of placed, coloured pieces, and the same grid into a
 * compact dump. The layout visits cells row by row, picks a floor kind for each by position and
 * dice, then adds a wall for each closed side. The order of the random draws is part of the
 * result: the same grid, parameters and stream state give the same pieces.
 */
#include "games/maze/MazeLayout.h"

#include <algorithm>
#include <cmath>

namespace games::maze {

const std::array<zen::vec4, 7>& powerUpColors() {
    // Built once, on the first call; being static, it keeps the returned reference valid.
    static const std::array<zen::vec4, 7> colors = [] {
        const float rgb[7][3] = {{180, 190, 180}, {0, 0, 0},     {255, 255, 0}, {255, 150, 0},
                                 {50, 255, 0},    {50, 90, 255}, {255, 50, 50}};
        std::array<zen::vec4, 7> out{};
        for (size_t i = 0; i < 7; ++i)
            out[i] = {rgb[i][0] / 255.f, rgb[i][1] / 255.f, rgb[i][2] / 255.f, 1.f};
        return out;
    }();
    return colors;
}

int mazeDimension(int stored) {
    // A stored 0 gives 3, 12 stays 12 and 50 gives 30.
    return std::clamp(stored, kMinMazeDimension, kMaxMazeDimension);
}

zen::vec4 cellColor(int row, int column, int rows, int columns) {
    // The hue starts at 0 and stays below 1: the far corner of a 3 x 3 grid gives (2 + 2) / 6,
    // about 0.67.
    const float hue = static_cast<float>(row + column) / static_cast<float>(rows + columns);
    return zen::colorFromHsv(hue, 0.73f, 0.96f);
}

MazeLayout layOutMaze(const BasicMazeGenerator& maze, const MazeLayoutParams& p, zen::RandomStream& random) {
    MazeLayout out;
    out.powerUpSerial = p.powerUpSerial;
    const int rows = maze.RowCount(), columns = maze.ColumnCount();
    // With the default yOffset of 1 this is -1.16.
    const float lowFloorY = -0.16f - p.yOffset;
    // Only a capacity hint; a cell with more than four pieces still fits.
    out.pieces.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns) * 4);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float x = p.cellWidth * static_cast<float>(c);
            const float z = p.cellHeight * static_cast<float>(r);
            const zen::vec4 color = cellColor(r, c, rows, columns);
            MazePiece floor;
            floor.row = r;
            floor.column = c;
            floor.color = color;
            // The far corner is the goal by position, whatever IsGoal says, and draws no dice.
            if (r == rows - 1 && c == columns - 1) {
                out.initialCameraPosition = {x, lowFloorY + 2.f, z};
                floor.kind = PieceKind::Floor;
                floor.position = {x, lowFloorY, z};
                floor.euler = {-180.f, 0.f, 0.f};
                MazePiece target;
                target.kind = PieceKind::Target;
                target.row = r;
                target.column = c;
                target.position = {x - 1.f, p.yOffset - 0.5f, z + 0.5f};
                target.euler = {-75.f, -135.f, 0.f};
                target.color = zen::vec4(1.f);
                out.pieces.push_back(target);
                // The goal cell is a pit: the ball drops in, cannot roll out, and touches the goal.
                MazePiece pit;
                pit.kind = PieceKind::GoalPit;
                pit.row = r;
                pit.column = c;
                pit.position = {x, lowFloorY, z};
                out.pieces.push_back(pit);
                out.lastFloorPosition = {x - 1.f, 0.f, z + 0.5f};
            } else if (random.range(10, 20) <= 12 && !(r == 0 && c == 0)) {
                // The draw stands before the corner test in the condition, so cell (0, 0) uses up
                // a number though it never gets a hole. Swapping the two would shift every later
                // draw.
                floor.kind = PieceKind::FloorWithHole;
                floor.position = {x, lowFloorY, z};
                floor.euler = {0.f, 0.f, 180.f};
            } else {
                // Here too the draw comes first, so cells in row 0 or column 0 use a number but
                // get no power-up.
                if (random.range(0, 100) > 75 && r > 0 && c > 0) {
                    // Codes run through 0 to 6 and wrap: after 6 comes 0. The serial must not be
                    // negative, as it indexes the colours.
                    out.powerUpSerial = (out.powerUpSerial + 1) % 7;
                    MazePiece power;
                    power.kind = PieceKind::PowerUp;
                    power.row = r;
                    power.column = c;
                    power.position = {x, p.yOffset - 0.5f, z};
                    power.powerUpCode = out.powerUpSerial;
                    power.color = powerUpColors()[static_cast<size_t>(out.powerUpSerial)];
                    out.pieces.push_back(power);
                }
                floor.kind = PieceKind::Floor;
                floor.position = {x, p.yOffset, z};
                floor.name = std::to_string(r) + "," + std::to_string(c);
            }
            out.pieces.push_back(floor);

            // Sides are read per cell, so a border flagged in both neighbours gives two walls at
            // one place, facing opposite ways.
            const MazeCell& cell = maze.GetMazeCell(r, c);
            const struct {
                bool closed;
                Direction side;
                float dx, dz, yaw;
            } sides[] = {
                {cell.WallRight, Direction::Right, p.cellWidth / 2.f, 0.f, 90.f},
                {cell.WallFront, Direction::Front, 0.f, p.cellHeight / 2.f, 0.f},
                {cell.WallLeft, Direction::Left, -p.cellWidth / 2.f, 0.f, 270.f},
                {cell.WallBack, Direction::Back, 0.f, -p.cellHeight / 2.f, 180.f},
            };
            for (const auto& s : sides) {
                if (!s.closed)
                    continue;
                MazePiece wall;
                wall.kind = PieceKind::Wall;
                wall.row = r;
                wall.column = c;
                wall.side = s.side;
                wall.color = color;
                // With the default parameters the right wall of column 1 stands at x = 4 + 2 = 6
                // and y = 0 - 0.1 - 0.1 = -0.2.
                wall.position = {x + s.dx + p.wallTemplatePosition.x + p.wallOffset.x,
                                 p.wallTemplatePosition.y - 0.1f + p.wallOffset.y,
                                 z + s.dz + p.wallTemplatePosition.z + p.wallOffset.z};
                wall.euler = {0.f, s.yaw, 0.f};
                out.pieces.push_back(wall);
            }
        }
    }
    return out;
}

zen::InspectValue describeMaze(const BasicMazeGenerator& maze, CellToVisit start) {
    static const char kHex[] = "0123456789abcdef";
    zen::InspectArray walls, goals;
    for (int r = 0; r < maze.RowCount(); ++r) {
        std::string w, g;
        for (int c = 0; c < maze.ColumnCount(); ++c) {
            const MazeCell& cell = maze.GetMazeCell(r, c);
            // A cell closed on the right and back gives 1 + 8 = 9; one closed all round gives 15,
            // written as f.
            const int bits = (cell.WallRight ? 1 : 0) | (cell.WallFront ? 2 : 0) | (cell.WallLeft ? 4 : 0) |
                             (cell.WallBack ? 8 : 0);
            w += kHex[bits];
            g += cell.IsGoal ? '1' : '0';
        }
        walls.emplace_back(w);
        goals.emplace_back(g);
    }
    zen::InspectObject out;
    out.emplace_back("rows", maze.RowCount());
    out.emplace_back("cols", maze.ColumnCount());
    out.emplace_back("walls", std::move(walls));
    out.emplace_back("start", zen::InspectArray{start.Row, start.Column});
    out.emplace_back("goals", std::move(goals));
    return out;
}

} // namespace games::maze
