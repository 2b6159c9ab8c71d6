/*
 * Checks the plain data the overlay draws from: frame cost summaries, the filtered scene list and
 * the indented object rows. Costs and filters go straight into free functions, while the object
 * rows are read from a small scene loaded into an engine. The scene catalogue is shared static
 * state, so the picker test clears it before and after use.
 */
#include "engine/devtools/OverlayModel.h"

#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace zen;
using namespace zen::devtools;

TEST(OverlayModel, FrameSummaryCoversOnlyTheLatestFrames) {
    EXPECT_EQ(summariseFrames({}, 120).frames, 0);
    std::vector<FrameCost> costs{{9, 9, 90}, {1, 2, 3}, {3, 0, 5}};
    const FrameSummary s = summariseFrames(costs, 2);
    EXPECT_EQ(s.frames, 2);
    EXPECT_DOUBLE_EQ(s.update.last, 3);
    EXPECT_DOUBLE_EQ(s.update.mean, 2);
    EXPECT_DOUBLE_EQ(s.physics.worst, 2);
    EXPECT_DOUBLE_EQ(s.render.worst, 5);
    // The window of 2 drops {9, 9, 90}. The remaining totals are 1+2+3 = 6 and 3+0+5 = 8, so the
    // mean is 7 and the worst 8.
    EXPECT_DOUBLE_EQ(s.total.mean, 7);
    EXPECT_DOUBLE_EQ(s.total.worst, 8);
    EXPECT_EQ(summariseFrames(costs, 100).frames, 3);
}

TEST(OverlayModel, ThePickerListsOnlyBuiltScenesAndFilters) {
    SceneCatalogue::clear();
    SceneCatalogue::plan(2, "Planned");
    SceneCatalogue::registerScene(12, "BubbleWrap", [](Scene&) {});
    SceneCatalogue::registerScene(1, "MainMenu", [](Scene&) {});
    SceneCatalogue::registerScene(21, "Bowling", [](Scene&) {});
    auto names = [](std::string_view filter) {
        std::string out;
        for (const ScenePick& p : pickableScenes(filter))
            out += std::to_string(p.buildIndex) + p.name + " ";
        return out;
    };
    // Scenes were registered as 12, 1, 21, yet come out by build index.
    EXPECT_EQ(names(""), "1MainMenu 12BubbleWrap 21Bowling ");
    EXPECT_EQ(names("b"), "12BubbleWrap 21Bowling "); // any case
    // 21 contains a 1 but does not start with it.
    EXPECT_EQ(names("1"), "1MainMenu 12BubbleWrap "); // an index prefix
    EXPECT_EQ(names("plan"), "");
    SceneCatalogue::clear();
}

TEST(OverlayModel, ObjectRowsRunDepthFirstWithParentsFirst) {
    Engine engine;
    engine.loadSceneNow("T", 5, [](Scene& s) {
        SceneObject& a = s.spawn("a");
        s.spawn("b");
        a.setParent(&s.spawn("a1"));
        a.spawnChild("a2");
    });
    std::string order;
    for (const ObjectRow& r : objectRows(engine.activeScene()))
        order += r.object->name() + ":" + std::to_string(r.depth) + " ";
    // `a` hangs under `a1` and so leaves the root list, where `b` now precedes `a1`.
    EXPECT_EQ(order, "b:0 a1:0 a:1 a2:2 ");
}
