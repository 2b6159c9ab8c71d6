// MazeSpawner: on the play scene's first frame, generates a maze of the stored size and lays out its
// floors, holes, walls, power-ups and goal from the templates, as children of its own object.
#pragma once

#include "engine/core/Component.h"
#include "games/maze/MazeLayout.h"
#include "games/maze/MazeTemplates.h"

#include <cstdint>
#include <string>
#include <vector>

namespace games::maze {

enum class MazeGenerationAlgorithm { RecursiveTree = 0 };

class MazeSpawner : public zen::Behaviour {
public:
    MazeGenerationAlgorithm Algorithm = MazeGenerationAlgorithm::RecursiveTree;
    std::string Floor = kFloorTemplate;
    std::string FloorWithHole = kFloorWithHoleTemplate;
    std::string Wall = kWallTemplate;
    zen::vec3 WallPosition = kWallTemplatePosition; // the Wall template's own position
    std::string Target = kTargetTemplate;
    std::string PowerUpObject = kPowerUpTemplate;
    std::string GoalPitObject = kGoalPitTemplate; // the goal cell's pit sides and zone
    int Rows = 3, Columns = 3;
    float CellWidth = 4.f, CellHeight = 4.f;
    float yOffset = 1.f;
    int powerUpSerial = 0;

    // Builds at once (the first frame calls it; tests and benchmarks may call it directly).
    void build();
    [[nodiscard]] bool built() const { return built_; }
    // The built grid: closed sides of a cell (1 right, 2 front, 4 left, 8 back) and its hole.
    [[nodiscard]] int wallBits(int row, int column) const;
    [[nodiscard]] bool hasHole(int row, int column) const;

    void onStart() override { build(); }
    void inspect(zen::Inspector& out) const override;

private:
    zen::InspectValue maze_;
    zen::InspectArray holes_, powerUps_;
    std::vector<uint8_t> walls_, holeCells_; // row-major
    bool built_ = false;
};

} // namespace games::maze
