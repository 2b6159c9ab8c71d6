// The breakable walls played with a finger: the Voronoi wall stands whole in its shards until a held
// finger blasts it, only near the finger, and the blasted shards vanish about three seconds later;
// the glass cracks where it is tapped and its cracks stay capped; a thrown item bursts on the
// target wall and its pieces go; the effect wall sprays effects under a held finger, about ten a
// second, each gone after its lifetime; long random play stays bounded.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fracture/DebrisField.h"
#include "engine/fracture/DecalLayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "tests/toys/ToyRig.h"
#include "toys/breakables/BreakItems.h"
#include "toys/breakables/BreakMesh.h"
#include "toys/breakables/BreakScenes.h"
#include "toys/breakables/BreakableWall.h"
#include "toys/breakables/WallToBreak.h"
#include "toys/desk/ToySwitch.h"

#include <gtest/gtest.h>

namespace toys::breakables::test {
namespace {

using namespace zen;

// Every test gets a new run of the scene. The helpers search the active scene afresh on each call
// and return plain pointers, which are good only until the object is destroyed; take a new list
// after stepping past a lifetime.
class BreakableWalls : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerBreakScenes(); }
    void SetUp() override {
        ToyRig::SetUp();
        // The shown tabs are static and outlast a run. They are cleared before start() so that the
        // scene opens on its default, the Voronoi wall, which two of the tests play without
        // clicking a tab.
        toys::desk::ToySwitch::shown = {};
        start("63.BreakableWalls");
    }
    // Goes by layer, so standing and flying shards both count; a shard is loose once its body is
    // no longer kinematic.
    std::vector<SceneObject*> shards() {
        std::vector<SceneObject*> out;
        for (Rigidbody* b : run().engine().activeScene().findComponents<Rigidbody>())
            if (b->object().layer() == kShardLayer)
                out.push_back(&b->object());
        return out;
    }
    // Goes by the name's ending. Whole items are not included, so tests that need them count
    // BreakMesh components as well.
    std::vector<SceneObject*> piecesOfItems() {
        std::vector<SceneObject*> out;
        for (Rigidbody* b : run().engine().activeScene().findComponents<Rigidbody>())
            if (b->object().name().ends_with(" shard"))
                out.push_back(&b->object());
        return out;
    }
    // Every effect a player can see: the bursts and the splats (decals) spawned at the scene's root.
    std::vector<SceneObject*> effects() {
        std::vector<SceneObject*> out;
        Scene& s = run().engine().activeScene();
        for (size_t i = 0; i < s.rootCount(); ++i)
            if (s.root(i).name() == "Sparks" || s.root(i).name() == "Dust" || s.root(i).name() == "Decal")
                out.push_back(&s.root(i));
        return out;
    }
};

TEST_F(BreakableWalls, TheWallBreaksWhereTheFingerHoldsAndTheShardsVanishInAboutThreeSeconds) {
    const auto whole = shards();
    ASSERT_GE(whole.size(), 20u);
    ASSERT_EQ(the<BreakableWall>("VoronoiWall/Wall").shards(), whole.size());
    for (SceneObject* s : whole)
        EXPECT_TRUE(s->get<Rigidbody>()->isKinematic()) << "standing until blasted";
    // The finger on the wall's upper left: the shards there fly, those on the lower right stay.
    const vec3 aim{-1.3f, 1.8f, 0.f};
    hold(screenOf(aim), 3);
    lift(1);
    int loose = 0, farLoose = 0;
    for (SceneObject* s : whole) {
        if (s->get<Rigidbody>()->isKinematic())
            continue;
        ++loose;
        // Measured a few frames after the blast, so the 2.5 has to cover the short flight as well
        // as the reach of the finger.
        if (glm::distance(s->transform().position(), aim) > 2.5f)
            ++farLoose;
    }
    EXPECT_GE(loose, 1);
    EXPECT_EQ(farLoose, 0) << "only near the finger";
    const size_t before = shards().size();
    // Hold and lift took 4 frames and this adds 156, so even the first shard blasted is at most
    // about 2.67 s loose, short of 2.75. The 48 frames stepped next bring the last one to at least
    // 3.4 s, past 3.25.
    step(frames(2.6));
    EXPECT_EQ(shards().size(), before) << "not before 2.75 s";
    step(frames(0.8));
    EXPECT_EQ(shards().size(), before - static_cast<size_t>(loose)) << "gone by 3.25 s";
}

TEST_F(BreakableWalls, TheGlassCracksWhereTappedAndKeepsItsCracksCapped) {
    play(run(), "0 click Canvas/ToyTabs/Tab_Glass\n", 2);
    ASSERT_TRUE(run().find("GlassPane")->activeInHierarchy());
    DecalLayer& cracks = the<DecalLayer>("GlassPane/Cracks");
    tap(screenOf(vec3(0.8f, 1.f, 0.f)));
    step(1);
    ASSERT_EQ(cracks.live(), 1u);
    // A fixed seed repeats the same taps on each run, so a failure can be reproduced.
    RandomStream rng(3);
    for (int i = 0; i < 60; ++i)
        tap(screenOf(vec3(rng.range(-1.5f, 1.5f), rng.range(-1.8f, 2.f), 0.f)));
    EXPECT_LE(cracks.live(), static_cast<size_t>(cracks.cap));
    // Counted from the last tap: the full life and fade of the newest crack, plus half a second of
    // margin.
    step(frames(cracks.lifetime + cracks.fadeTime + 0.5f));
    EXPECT_EQ(cracks.live(), 0u) << "cracks fade out";
}

TEST_F(BreakableWalls, AThrownItemFallsApartOnTheWallAndItsPiecesGo) {
    play(run(), "0 click Canvas/ToyTabs/Tab_Throw\n", 2);
    ASSERT_TRUE(run().find("Thrower")->activeInHierarchy());
    const BreakItems& thrower = the<BreakItems>("Thrower");
    tap({360.f, 500.f});
    // A tap lasts two frames, so this one lands about 0.03 s after the first and must not throw.
    tap({380.f, 500.f}); // too soon: throws are half a second apart
    EXPECT_EQ(thrower.thrown(), 1);
    step(frames(1.0));
    const std::vector<SceneObject*> pieces = piecesOfItems();
    ASSERT_GE(pieces.size(), 2u) << "burst on the wall";
    // The largest distance from the first piece; a burst whose pieces stayed in a heap would keep
    // it near 0.
    float spread = 0.f;
    for (SceneObject* p : pieces)
        spread =
            std::max(spread, glm::distance(p->transform().position(), pieces[0]->transform().position()));
    EXPECT_GT(spread, 0.3f) << "the pieces fly apart";
    tap({300.f, 500.f});
    EXPECT_EQ(thrower.thrown(), 2) << "the pause is over";
    step(frames(4.0));
    EXPECT_EQ(run().engine().activeScene().findComponents<BreakMesh>().size(), 0u) << "spent items go";
    EXPECT_LE(piecesOfItems().size(), 12u);
    step(frames(4.0));
    EXPECT_EQ(piecesOfItems().size(), 0u) << "and their pieces after them";
}

TEST_F(BreakableWalls, TwoMinutesOfRandomThrowsKeepThePiecesBounded) {
    play(run(), "0 click Canvas/ToyTabs/Tab_Throw\n", 2);
    RandomStream rng(5);
    size_t most = 0;
    for (int i = 0; i < 120 * 4; ++i) {
        tap({rng.range(60.f, 660.f), rng.range(260.f, 1060.f)});
        // The tap used 2 of the 15 frames in a quarter second, so 480 rounds make 120 s. Tapping
        // twice as fast as the half-second pause allows keeps the thrower at its full rate.
        step(frames(0.25) - 2);
        most = std::max(most, piecesOfItems().size() +
                                  run().engine().activeScene().findComponents<BreakMesh>().size());
    }
    EXPECT_LE(most, static_cast<size_t>(the<DebrisField>("Thrower/Debris").cap) + 20u);
}

// A round holds for up to 30 frames and rests for 30, so it lasts a second at most. Standing
// shards are in the count too, so the cap has to cover them together with the flying ones.
TEST_F(BreakableWalls, TwoMinutesOfRandomPlayKeepTheShardsBounded) {
    RandomStream rng(11);
    size_t most = 0;
    for (int second = 0; second < 120; ++second) {
        hold({rng.range(60.f, 660.f), rng.range(260.f, 1060.f)}, rng.range(1, 30));
        lift(frames(1.0) - 30);
        most = std::max(most, shards().size());
    }
    EXPECT_LE(most, static_cast<size_t>(the<DebrisField>("VoronoiWall/Debris").cap));
}

TEST_F(BreakableWalls, AFingerHeldOnTheEffectWallSpraysEffectsWhereItTouchesAboutTenASecond) {
    play(run(), "0 click Canvas/ToyTabs/Tab_Effects\n", 2);
    ASSERT_TRUE(run().find("EffectWall")->activeInHierarchy());
    const WallToBreak& wall = the<WallToBreak>("EffectWall");
    const vec3 aim{0.9f, 1.2f, 0.f};
    hold(screenOf(aim), frames(1.0));
    lift(1);
    // One second at about ten a second, with one either way for where the first and last effects
    // fall.
    EXPECT_GE(wall.spawned(), 9);
    EXPECT_LE(wall.spawned(), 11);
    const auto seen = effects();
    ASSERT_GE(seen.size(), 1u);
    for (SceneObject* fx : seen)
        EXPECT_LT(glm::distance(fx->transform().position(), aim), 0.4f) << fx->name() << " under the finger";
    const int before = wall.spawned();
    step(frames(0.5));
    EXPECT_EQ(wall.spawned(), before) << "nothing without a finger";
    // Half a second on the wall would add about five effects, so an unchanged count shows that the
    // touch missed it.
    hold({360.f, 1150.f}, frames(0.5)); // the sky above the wall (screen y runs up)
    lift(1);
    EXPECT_EQ(wall.spawned(), before) << "nothing off the wall";
    step(frames(6.0));
    EXPECT_TRUE(effects().empty()) << "every effect goes after its lifetime";
}

TEST_F(BreakableWalls, TwoMinutesOfRandomPlayOnTheEffectWallKeepTheLiveObjectsBounded) {
    play(run(), "0 click Canvas/ToyTabs/Tab_Effects\n", 2);
    // Taken after the tab is open, so the effect wall's own objects belong to the baseline and
    // only the sprayed ones count against effectCap.
    const size_t resting = liveObjects();
    const WallToBreak& wall = the<WallToBreak>("EffectWall");
    RandomStream rng(17);
    size_t most = 0;
    for (int second = 0; second < 120; ++second) {
        hold({rng.range(60.f, 660.f), rng.range(260.f, 1060.f)}, rng.range(10, 55));
        // Sampled at the end of the hold, when the newest effects are still alive, and again after
        // the lift.
        most = std::max(most, liveObjects());
        lift(frames(1.0) - 55);
        most = std::max(most, liveObjects());
    }
    // Guards the bound below, which would hold trivially if the random touches had sprayed
    // nothing.
    EXPECT_GT(wall.spawned(), 300) << "the wall was played";
    EXPECT_LE(most, resting + static_cast<size_t>(wall.effectCap));
    step(frames(6.0));
    // Equality, not a limit: a single object left behind by any of the effects would fail here.
    EXPECT_EQ(liveObjects(), resting) << "all spent";
}

} // namespace
} // namespace toys::breakables::test
