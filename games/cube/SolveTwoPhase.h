// SolveTwoPhase: reads the cube, hands its facelets to the two-phase solver and queues the answer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/cube/CubeState.h"
#include "games/cube/ReadCube.h"

#include <string>
#include <vector>

namespace zen {
class Label;
}

namespace games::cube {

class RotateCube;

class SolveTwoPhase : public zen::Behaviour {
public:
    zen::Ref<ReadCube> readCube;
    zen::Ref<CubeState> cubeState;
    zen::Ref<RotateCube> rotateCube;
    zen::Ref<zen::Label> txtErrorMessage; // where a solver error is shown
    bool doOnce = true;

    // Solves now, or, while a turn runs, drops the queue and solves once the turn has ended.
    void Solver();
    [[nodiscard]] static std::vector<std::string> StringToList(const std::string& solution);
    // The last answer text of the solver (moves, "" or "Error n").
    [[nodiscard]] const std::string& lastAnswer() const { return lastAnswer_; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    [[nodiscard]] bool idle() const;
    void solveNow();
    void showError(const std::string& text);
    bool pending_ = false;
    std::string lastAnswer_;
};

} // namespace games::cube
