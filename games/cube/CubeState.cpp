/*
 * Turns the six sticker lists filled by ReadCube into layer moves and a facelet string. A turn
 * begins with PickUp, which hangs the pieces of a layer under its centre piece so that rotating
 * the centre carries them. It ends with PutDown, which hands them to the given parent and removes
 * the rounding left by the turn. The lists describe the cube as last read, so they need a new
 * reading after a layer has moved.
 */
#include "games/cube/CubeState.h"

#include "engine/audio/AudioSource.h"
#include "games/cube/Automate.h"

#include <cmath>

namespace games::cube {

using namespace zen;

bool CubeState::autoRotating = false;
bool CubeState::started = false;

namespace {

// The 24 rotations that map the cube onto itself; a piece put down is snapped to the nearest one so
// rounding never builds up over thousands of turns.
const std::vector<quat>& cubeRotations() {
    static const std::vector<quat> all = [] {
        std::vector<quat> out;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                for (int z = 0; z < 4; ++z) {
                    // The 64 angle triples name some rotations more than once, which the test
                    // below filters out.
                    const quat q = quatFromEuler(vec3(x * 90.f, y * 90.f, z * 90.f));
                    bool seen = false;
                    // q and -q are the same rotation, hence the absolute value. Two different cube
                    // rotations are at least 90 degrees apart, a dot of at most 0.71, so 0.999
                    // cannot merge them.
                    for (const quat& o : out)
                        seen |= std::abs(glm::dot(o, q)) > 0.999f;
                    if (!seen)
                        out.push_back(q);
                }
        return out;
    }();
    return all;
}

quat nearestCubeRotation(quat q) {
    quat best = q;
    float bestDot = -1.f;
    for (const quat& r : cubeRotations()) {
        const float d = std::abs(glm::dot(r, q));
        if (d > bestDot) {
            bestDot = d;
            best = r;
        }
    }
    return best;
}

} // namespace

void CubeState::onCreate() {
    // Both flags and the queue outlive a scene; a visit that left mid-turn must not lock the next one.
    autoRotating = false;
    // Stays false until ReadCube::onStart has made the first reading.
    started = false;
    Automate::moveList.clear();
}

// Takes the first letter of each sticker's name, so "U12" adds "U". Empty entries add nothing and
// shorten the string.
std::string CubeState::GetSideString(const Side& side) const {
    std::string out;
    for (const auto& sticker : side)
        if (sticker && !sticker->name().empty())
            out += sticker->name()[0];
    return out;
}

std::string CubeState::GetStateString() const {
    return GetSideString(up) + GetSideString(right) + GetSideString(front) + GetSideString(down) +
           GetSideString(left) + GetSideString(back);
}

void CubeState::PickUp(const Side& cubeSide) {
    if (cubeSide.size() < 5 || !cubeSide[4])
        return;
    // A sticker's parent is its piece, and the piece under sticker 4 is the one that turns.
    SceneObject* centre = cubeSide[4]->parent();
    for (size_t i = 0; i < cubeSide.size(); ++i) {
        if (i == 4 || !cubeSide[i])
            continue;
        cubeSide[i]->parent()->setParent(centre, true);
        if (AS)
            AS->play();
    }
}

void CubeState::PutDown(const Side& littleCubes, SceneObject* pivot) {
    for (size_t i = 0; i < littleCubes.size(); ++i) {
        if (!littleCubes[i])
            continue;
        SceneObject* piece = littleCubes[i]->parent();
        if (i != 4)
            piece->setParent(pivot, true);
        Transform& t = piece->transform();
        const vec3 p = t.localPosition();
        // Must follow the reparenting, as pieces sit on whole coordinates in the cube's frame:
        // 0.9998 becomes 1.
        t.setLocalPosition(vec3(std::round(p.x), std::round(p.y), std::round(p.z)));
        t.setLocalRotation(nearestCubeRotation(t.localRotation()));
    }
}

// Points at the live list, whose contents the next ReadState replaces.
Side* CubeState::sideFor(char face) {
    switch (face) {
    case 'U':
        return &up;
    case 'D':
        return &down;
    case 'L':
        return &left;
    case 'R':
        return &right;
    case 'F':
        return &front;
    case 'B':
        return &back;
    default:
        return nullptr;
    }
}

void CubeState::inspect(Inspector& out) const {
    out.field("state", GetStateString());
    out.field("autoRotating", autoRotating);
    out.field("started", started);
}

} // namespace games::cube
