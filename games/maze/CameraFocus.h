// CameraFocus: the point the follow camera looks at in the play scene. It keeps to the ball but
// never so near an edge that the view runs off the maze, and centres a maze smaller than the view.
// Once the maze is built it sets the follow camera's height and distance so a small maze fits whole
// in the free part of the screen and a large one is seen close enough to read.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace games::maze {

class CF;
class MazeSpawner;

// The ground the camera sees around its focus at a height of 1 (everything scales with the height).
struct FocusReach {
    float nearZ = 0.f, farZ = 0.f; // edges of the free screen band, from the focus along z
    float halfWidthNear = 0.f;     // half the free width at the near edge
};
[[nodiscard]] FocusReach focusReach(float pitchDegrees, float fovDegrees, float aspect, zen::vec4 freeArea);

class CameraFocus : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> ball;
    zen::Ref<MazeSpawner> spawner;
    zen::Ref<CF> follow;
    float pitch = 70.f; // degrees the camera looks down
    float minHeight = 8.f, maxHeight = 21.f;
    float margin = 0.6f; // world units of calm background kept around the maze
    // Viewport part the maze may use: left, bottom, right, top (the timer and buttons sit above; the
    // bottom is raised over the banner's strip).
    zen::vec4 freeArea{0.05f, 0.04f, 0.95f, 0.7f};

    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    float height_ = 0.f;
    float aspect_ = 0.f;
    float bottom_ = 0.f; // the free area's bottom the height was fitted to
};

} // namespace games::maze
