/*
 * Plays queued move tokens one at a time and refills the queue with random shuffles. While nothing
 * is turning, onUpdate takes the front token, DoMove takes a new reading and picks the face, and
 * RotateSide passes its stickers to the pivot. CubeState::autoRotating is the gate between moves:
 * DoMove raises it, and the paths that end without a turn lower it again, or the queue would
 * stall. moveList is static, so all instances share it.
 */
#include "games/cube/Automate.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "games/cube/CubeMoves.h"
#include "games/cube/PivotRotationCube.h"
#include "games/cube/RotateCube.h"

namespace games::cube {

using namespace zen;

std::deque<std::string> Automate::moveList;

const std::array<std::string_view, 18>& Automate::allMoves() {
    return kAllMoves;
}

void Automate::onStart() {
    if (!rotateCube)
        rotateCube = object().scene().findComponent<RotateCube>();
    startRoutine(shuffleAfterStart());
}

Routine Automate::shuffleAfterStart() {
    if (!cubeState)
        cubeState = object().scene().findComponent<CubeState>();
    if (!readCube)
        readCube = object().scene().findComponent<ReadCube>();
    // The refs above are looked up before this wait, so DoMove already has them if tokens are
    // queued within the first second.
    co_await WaitForSeconds{1.0};
    Shuffle();
}

void Automate::onUpdate() {
    if (moveList.empty() || CubeState::autoRotating || !CubeState::started)
        return;
    if (rotateCube && !rotateCube->atRest())
        return;
    // Copied, because pop_front destroys the string that front refers to.
    const std::string move = moveList.front();
    moveList.pop_front();
    DoMove(move);
}

void Automate::DoMove(const std::string& move) {
    if (!cubeState || !readCube)
        return;
    // The sides must be read again before sideFor, since the last turn moved stickers between
    // faces. For example, "U'" then asks for side U and turns it by 90 degrees.
    readCube->ReadState();
    CubeState::autoRotating = true;
    const auto turn = parseMove(move);
    Side* side = turn ? cubeState->sideFor(turn->face) : nullptr;
    if (!side || side->size() != 9 || !(*side)[4]) {
        // Nothing will turn, so nothing would clear the flag: clear it here.
        CubeState::autoRotating = false;
        ZEN_LOG_WARN("cube", "move '%s' skipped: %s", move.c_str(),
                     turn ? "its face could not be read" : "not one of the 18 move tokens");
        return;
    }
    RotateSide(*side, turn->angle);
}

void Automate::RotateSide(const Side& side, float angle) {
    PivotRotationCube* pivot =
        side.size() > 4 && side[4] ? side[4]->parent()->get<PivotRotationCube>() : nullptr;
    if (!pivot) {
        CubeState::autoRotating = false;
        ZEN_LOG_WARN("cube", "no turning centre under the face's middle sticker; move skipped");
        return;
    }
    pivot->StartAutoRotate(side, angle);
}

void Automate::Shuffle() {
    const std::string text = inShuffleSize ? inShuffleSize->text() : std::string();
    // shuffleLen is overwritten even when the text is rejected: "abc" leaves it at 0, and the
    // queue stays as it was.
    const ShuffleCheck check = checkShuffleText(text, shuffleLen);
    if (check == ShuffleCheck::Invalid) {
        if (txtErrorMessage)
            txtErrorMessage->text = std::string(kInputError);
        return;
    }
    if (check == ShuffleCheck::Ignore)
        return;
    std::deque<std::string> moves;
    // Each draw is independent, so the same face may come up twice in a row.
    for (int i = 0; i < shuffleLen; ++i)
        moves.emplace_back(kAllMoves[size_t(Random::range(0, int(kAllMoves.size())))]);
    moveList = std::move(moves);
    if (txtErrorMessage)
        txtErrorMessage->text.clear();
}

void Automate::inspect(Inspector& out) const {
    out.field("queued", moveList.size());
    out.field("shuffleLen", shuffleLen);
}

} // namespace games::cube
