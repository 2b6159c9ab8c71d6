// The ad-lock cover toys put over a locked variant's button with one call: a dimmed cover with a
// "watch" badge that asks the scene's RewardVideo for the variant's video.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace shell {

class RewardVideo;

// Covers `variant` (which must have a Button) and registers both with `rewards` as the next lock
// number; the variant stays unpressable until its video is watched. Returns the lock's button, or
// null (and a log line) when the variant has no button.
zen::Button* addAdLock(zen::SceneObject& variant, RewardVideo& rewards);

} // namespace shell
