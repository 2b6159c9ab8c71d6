// The play camera's framing: a maze that fits is seen whole and centred under the buttons; a larger
// one fills the screen around the ball with maze, not background.
#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/render/Camera.h"
#include "games/maze/MazeScenes.h"
#include "tests/games/maze/MazeRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace games::maze;

namespace {

// World height used both to project the maze's corners and to find where a view ray meets the
// ground, so the two checks speak of the same plane.
constexpr float kFloorTop = 1.15f;
constexpr float kBannerTop = 100.f / 720.f; // the banner's strip at the 1280 x 720 reference

TEST(CameraFocus, SmallMazesSitWholeAndCentredLargeOnesFillTheView) {
    maze_rig::registerScenes();
    const struct {
        int rows, columns;
        bool fits;
    } cases[] = {{3, 3, true}, {4, 6, true}, {10, 10, false}, {30, 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        zen::harness::RunOptions o;
        o.scene = "Game";
        o.seed = 5;
        o.width = 1280;
        o.height = 720;
        o.sizeGiven = true;
        o.prefAssignments = {"rowCount=i:" + std::to_string(c.rows),
                             "colCount=i:" + std::to_string(c.columns)};
        // The scenes must be registered before this line. The sizes go in as stored preferences,
        // the same way the menu passes them, and the 4 x 6 case would expose rows and columns
        // being swapped.
        zen::harness::Run run(o);
        ASSERT_TRUE(run.ok());
        run.stepFrames(150); // the camera has risen to its height
        const zen::Camera* camera = zen::Camera::main();
        ASSERT_NE(camera, nullptr);
        // Tiles are 4 units wide with the first centred on 0, so the maze runs from -2 to (n -
        // 0.5) * 4: 3 columns end at x = 10, 30 at x = 118. Columns run along x and rows along z.
        const float maxX = (c.columns - 0.5f) * 4.f, maxZ = (c.rows - 0.5f) * 4.f;
        const zen::vec3 ball = camera->worldToViewportPoint(run.find("Ball")->transform().position());
        EXPECT_TRUE(ball.x > 0.f && ball.x < 1.f && ball.y > kBannerTop && ball.y < 1.f)
            << "the ball is in view, above the banner's strip";
        if (c.fits) {
            // The bounds start at the opposite extremes so that the projected corners replace
            // them. Viewport y grows upwards, hence bottom starts at 1 and top at 0.
            float left = 1.f, right = 0.f, top = 0.f, bottom = 1.f;
            for (float x : {-2.f, maxX})
                for (float z : {-2.f, maxZ}) {
                    const zen::vec3 v = camera->worldToViewportPoint({x, kFloorTop, z});
                    left = std::min(left, v.x);
                    right = std::max(right, v.x);
                    top = std::max(top, v.y);
                    bottom = std::min(bottom, v.y);
                }
            EXPECT_GT(left, 0.f);
            EXPECT_LT(right, 1.f);
            EXPECT_GT(bottom, kBannerTop) << "the near edge stays clear of the banner's strip";
            EXPECT_LT(top, 0.75f) << "the far edge stays clear of the timer and buttons";
            EXPECT_NEAR((left + right) / 2.f, 0.5f, 0.02f) << "centred across the screen";
            EXPECT_GT(right - left, 0.3f) << "large enough to read";
        } else {
            // Above the banner's strip the view is all maze.
            for (const zen::vec2 at : {zen::vec2(0.1f, kBannerTop + 0.06f),
                                       zen::vec2(0.9f, kBannerTop + 0.06f), zen::vec2(0.5f, 0.6f)}) {
                const zen::Ray ray = camera->viewportPointToRay(at);
                // A ray that is level or points upwards would make the distance below infinite or
                // negative, so the test stops here instead of judging a meaningless point.
                ASSERT_LT(ray.direction.y, 0.f);
                // The factor is the distance along the ray to the floor plane: from a height of
                // 21.15 with direction.y = -0.8 it is -20 / -0.8 = 25.
                const zen::vec3 ground =
                    ray.origin + ray.direction * ((kFloorTop - ray.origin.y) / ray.direction.y);
                EXPECT_TRUE(ground.x > -2.f && ground.x < maxX && ground.z > -2.f && ground.z < maxZ)
                    << "viewport " << at.x << ", " << at.y << " sees the ground at " << ground.x << ", "
                    << ground.z;
            }
        }
    }
    zen::SceneCatalogue::clear();
    zen::Resources::clear();
}

} // namespace
