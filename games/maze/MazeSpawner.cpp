/*
 * Turns the stored maze size into a playable maze, once per spawner. The generator decides the
 * walls, layOutMaze turns them into a flat list of pieces, and one loop instantiates, parents,
 * paints and wires each piece in list order. Grid size, camera start and last floor position go
 * out through the static Util fields. What was built is also kept as row-major grids and inspect
 * values, which the query methods read without touching the scene.
 */
#include "games/maze/MazeSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/GoalPit.h"
#include "games/maze/GoalRotator.h"
#include "games/maze/PowerUp.h"
#include "games/maze/Util.h"
#include "shell/PrefKeys.h"

#include <memory>

namespace games::maze {

void MazeSpawner::build() {
    if (built_)
        return;
    built_ = true;
    // Cell size, Rows and Columns are overwritten here, so values set on the component beforehand
    // have no effect on the build.
    CellWidth = CellHeight = static_cast<float>(Util::rowColumnHeightWidth);
    Rows = storedMazeSize(shell::keys::rowCount);
    Columns = storedMazeSize(shell::keys::colCount);
    zen::RandomStream& random = zen::Random::global();
    // The stream is reseeded from a small number drawn from itself. Generator and layout then draw
    // from it in turn, so swapping or adding draws changes the maze a given seed yields.
    random.reseed(static_cast<uint64_t>(random.range(0, 10000)));

    RecursiveTreeMazeGenerator generator(Rows, Columns);
    generator.GenerateMaze(random);
    // The score counts the grid actually built, whatever the settings say now.
    Util::row = Rows;
    Util::column = Columns;

    MazeLayoutParams params;
    params.cellWidth = CellWidth;
    params.cellHeight = CellHeight;
    params.yOffset = yOffset;
    params.wallTemplatePosition = WallPosition;
    params.wallOffset = Util::wallOffset;
    params.powerUpSerial = powerUpSerial;
    // The power-up serial goes in through params and comes back advanced or unchanged in the
    // layout, so it has to be stored again afterwards.
    const MazeLayout layout = layOutMaze(generator, params, random);
    powerUpSerial = layout.powerUpSerial;
    Util::initialCameraPosition = layout.initialCameraPosition;
    Util::lastFloorPosition = layout.lastFloorPosition;
    if (zen::Camera* cam = zen::Camera::main())
        cam->transform().setPosition(Util::initialCameraPosition);

    // One build scope for all pieces: their creation calls run together once everything is placed.
    zen::BuildScope scope(object().scene().engine());
    // Floors and walls ride on one kinematic body: a single compound shape for physics to track
    // instead of two thousand separate colliders.
    zen::SceneObject& pieces = object().spawnChild("Pieces");
    auto& body = pieces.add<zen::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    body.setConstraints(zen::FreezeAll);

    // A cell's floor and its walls share one material of the cell's colour.
    std::shared_ptr<zen::Material> cellMaterial;
    // No cell has row -1, so the first painted floor or wall creates its material.
    int materialRow = -1, materialColumn = -1;
    zen::SceneObject* goal = nullptr;
    for (const MazePiece& p : layout.pieces) {
        const std::string* name = nullptr;
        switch (p.kind) {
        case PieceKind::Floor:
            name = &Floor;
            break;
        case PieceKind::FloorWithHole:
            name = &FloorWithHole;
            break;
        case PieceKind::Wall:
            name = &Wall;
            break;
        case PieceKind::Target:
            name = &Target;
            break;
        case PieceKind::PowerUp:
            name = &PowerUpObject;
            break;
        case PieceKind::GoalPit:
            name = &GoalPitObject;
            break;
        }
        // Only floors and walls go under the kinematic body. The goal, its pit and the power-ups
        // hang directly on the spawner's object and stay out of the compound shape.
        const bool scenery =
            p.kind == PieceKind::Floor || p.kind == PieceKind::FloorWithHole || p.kind == PieceKind::Wall;
        zen::SceneObject* o = zen::Resources::instantiate(*name, p.position, zen::quatFromEuler(p.euler),
                                                          scenery ? &pieces : &object());
        // A piece that could not be instantiated is skipped and the rest of the maze is still
        // built.
        if (!o)
            continue;
        if (!p.name.empty())
            o->setName(p.name);
        if (p.kind == PieceKind::Target) {
            goal = o;
            continue; // keeps its own look
        }
        // The pit is wired to the goal found so far, so the Target must come before the GoalPit in
        // the layout; otherwise the pit's pointers are left as they were.
        if (p.kind == PieceKind::GoalPit) {
            if (zen::SceneObject* zone = o->find("GoalZone"))
                if (auto* pit = zone->get<GoalPit>(); pit && goal) {
                    pit->goal = goal->get<GoalDetect>();
                    pit->rotator = goal->get<GoalRotator>();
                }
            continue;
        }
        // Each power-up gets a material of its own, leaving the cached cell material untouched for
        // the floors and walls that follow.
        if (p.kind == PieceKind::PowerUp) {
            if (auto* power = o->get<PowerUp>())
                power->powerUpCode = p.powerUpCode;
            auto gem = zen::Material::silicone(p.color);
            gem->specular = 0.5f;
            paintTree(*o, gem);
            powerUps_.push_back(zen::InspectArray{p.row, p.column, p.powerUpCode});
            continue;
        }
        // The cache holds one cell at a time, so sharing relies on a cell's pieces being adjacent
        // in the list. The first of them sets the colour.
        if (p.row != materialRow || p.column != materialColumn) {
            cellMaterial = zen::Material::silicone(p.color);
            materialRow = p.row;
            materialColumn = p.column;
        }
        paintTree(*o, cellMaterial);
        if (p.kind == PieceKind::FloorWithHole)
            holes_.push_back(zen::InspectArray{p.row, p.column});
    }
    maze_ = describeMaze(generator, generator.StartCell());
    walls_.assign(static_cast<size_t>(Rows * Columns), 0);
    holeCells_.assign(walls_.size(), 0);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const MazeCell& cell = generator.GetMazeCell(r, c);
            // A cell closed at the right and back stores 1 + 8 = 9. With 3 columns, row 1, column
            // 2 lands at index 1 * 3 + 2 = 5.
            walls_[static_cast<size_t>(r * Columns + c)] =
                static_cast<uint8_t>((cell.WallRight ? 1 : 0) | (cell.WallFront ? 2 : 0) |
                                     (cell.WallLeft ? 4 : 0) | (cell.WallBack ? 8 : 0));
        }
    // Holes are taken from the layout, not from the spawned objects, so a skipped piece still
    // counts here though it is absent from holes_.
    for (const MazePiece& p : layout.pieces)
        if (p.kind == PieceKind::FloorWithHole)
            holeCells_[static_cast<size_t>(p.row * Columns + p.column)] = 1;
    ZEN_LOG_INFO("maze", "built a %d x %d maze (%zu pieces)", Rows, Columns, layout.pieces.size());
}

// Returns 0 before the build and outside the grid, the same value as a cell with no closed side.
// Columns is also the index stride, so it must not change after the build.
int MazeSpawner::wallBits(int row, int column) const {
    if (!built_ || row < 0 || column < 0 || row >= Rows || column >= Columns)
        return 0;
    return walls_[static_cast<size_t>(row * Columns + column)];
}

bool MazeSpawner::hasHole(int row, int column) const {
    if (!built_ || row < 0 || column < 0 || row >= Rows || column >= Columns)
        return false;
    return holeCells_[static_cast<size_t>(row * Columns + column)] != 0;
}

void MazeSpawner::inspect(zen::Inspector& out) const {
    if (!built_)
        return;
    // The maze, holes and power-ups are this spawner's own record, while the two positions are
    // read live from Util and show whatever was written there last.
    out.field("maze", maze_);
    out.field("holes", holes_);
    out.field("powerUps", powerUps_);
    out.field("initialCameraPosition", Util::initialCameraPosition);
    out.field("lastFloorPosition", Util::lastFloorPosition);
}

} // namespace games::maze
