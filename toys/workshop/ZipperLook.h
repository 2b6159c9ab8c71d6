// The zipper's two halves: a fabric tape and a row of metal teeth each, with morph targets that
// part them in a V above a pull depth, and the clip that scrubs that depth.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace toys::workshop::zipper {

inline constexpr float kTapeTop = 0.3f; // the tapes' top, above the tab's rest (local y)
inline constexpr float kTapeBottom = -10.9f;
inline constexpr float kTapeWidth = 2.6f;   // from the centre line to the tape's outer edge
inline constexpr float kToothPitch = 0.25f; // one tooth of each side per pitch
inline constexpr float kHingeStep = 0.5f;   // pull depth between morph targets
inline constexpr float kSpread = 0.13f;     // sideways opening per unit above the pull depth

// The number of morph targets (and blend tracks per part): one per hinge depth.
[[nodiscard]] int hingeCount();
// side -1 is the left half, +1 the right; their teeth interlock on the centre line.
[[nodiscard]] std::shared_ptr<zen::Mesh> tape(int side);
[[nodiscard]] std::shared_ptr<zen::Mesh> teeth(int side);
// Time t of the clip is the pull depth: everything above local y = -t stands open.
[[nodiscard]] std::shared_ptr<zen::AnimationClip> openingClip(const char* name);

} // namespace toys::workshop::zipper
