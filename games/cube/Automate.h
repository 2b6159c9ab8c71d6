// Automate: the queue of move tokens, played one animated turn at a time, and the random shuffle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/cube/CubeState.h"
#include "games/cube/ReadCube.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>

namespace zen {
class InputField;
class Label;
} // namespace zen

namespace games::cube {

class RotateCube;

class Automate : public zen::Behaviour {
public:
    static const std::array<std::string_view, 18>& allMoves();
    zen::Ref<CubeState> cubeState;
    zen::Ref<ReadCube> readCube;
    zen::Ref<RotateCube> rotateCube; // moves wait while the whole cube swings
    zen::Ref<zen::InputField> inShuffleSize;
    zen::Ref<zen::Label> txtErrorMessage;
    int shuffleLen = 11;

    static std::deque<std::string> moveList;

    void DoMove(const std::string& move);
    void RotateSide(const Side& side, float angle);
    void Shuffle();

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine shuffleAfterStart();
};

} // namespace games::cube
