/*
 * Feeds the cube's read state to the two-phase solver and puts the resulting moves in the static
 * queue of Automate. A request first empties that queue, then solves at once if nothing turns, or
 * sets a pending flag that the update loop tests each frame. Read and solver errors go to the
 * optional label and leave the queue as it was, which after a request is empty.
 */
#include "games/cube/SolveTwoPhase.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "games/cube/Automate.h"
#include "games/cube/CubeMoves.h"
#include "games/cube/RotateCube.h"
#include "libs/twophase/Search.h"

namespace games::cube {

using namespace zen;

void SolveTwoPhase::onStart() {
    if (!readCube)
        readCube = object().scene().findComponent<ReadCube>();
    if (!cubeState)
        cubeState = object().scene().findComponent<CubeState>();
    if (!rotateCube)
        rotateCube = object().scene().findComponent<RotateCube>();
}

bool SolveTwoPhase::idle() const {
    return !CubeState::autoRotating && (!rotateCube || rotateCube->atRest());
}

void SolveTwoPhase::onUpdate() {
    // The flag drops before the call, so the automatic solve runs once, on the first update that
    // finds the cube started.
    if (CubeState::started && doOnce) {
        doOnce = false;
        Solver();
    }
    if (pending_ && idle())
        solveNow();
}

std::vector<std::string> SolveTwoPhase::StringToList(const std::string& solution) {
    return splitMoves(solution);
}

void SolveTwoPhase::Solver() {
    // A read in mid-turn misses stickers; the queue is dropped now so no further move starts.
    Automate::moveList.clear();
    if (idle())
        solveNow();
    else
        pending_ = true;
}

void SolveTwoPhase::solveNow() {
    pending_ = false;
    if (!readCube || !cubeState)
        return;
    readCube->ReadState();
    const std::string read = cubeState->GetStateString();
    // A full read is 6 sides of 9 stickers, 54 characters; a shorter string never reaches the
    // solver.
    if (read.size() != 54) {
        showError("Error: the cube could not be read");
        ZEN_LOG_WARN("cube", "solve skipped: %zu of 54 stickers read", read.size());
        return;
    }
    std::string info;
    lastAnswer_ = twophase::solution(nameByCentres(read), twophase::kContractMaxDepth,
                                     twophase::kContractTimeOut, false, info);
    // Failures come back in the same string as moves, so the prefix must be tested before the text
    // is split.
    if (lastAnswer_.starts_with("Error")) {
        showError(lastAnswer_);
        ZEN_LOG_WARN("cube", "solver answered %s for %s (%s)", lastAnswer_.c_str(), read.c_str(),
                     info.c_str());
        return;
    }
    std::deque<std::string> moves;
    for (std::string& token : StringToList(lastAnswer_)) {
        if (parseMove(token))
            moves.push_back(std::move(token));
        else
            ZEN_LOG_WARN("cube", "solver token '%s' is not a move; dropped", token.c_str());
    }
    // The queue is replaced in one step, after every token was checked. An empty answer gives an
    // empty queue and still clears an old error message.
    Automate::moveList = std::move(moves);
    if (txtErrorMessage)
        txtErrorMessage->text.clear();
}

void SolveTwoPhase::showError(const std::string& text) {
    if (txtErrorMessage)
        txtErrorMessage->text = text;
}

void SolveTwoPhase::inspect(Inspector& out) const {
    out.field("lastAnswer", lastAnswer_);
    out.field("pending", pending_);
}

} // namespace games::cube
