// The paper toys played with a finger. The throw: a tap low on the screen throws a ball into the
// bin, which counts it; a tap too high throws nothing but still cools down; the 20th ball fills the
// bin, nothing more is thrown and the scene reloads; a visit after one left mid-celebration counts
// from 0. The burn: a held finger lights the sheet under it, which burns away to nothing, and the
// 17th sheet lit brings a fresh board in the same frame.
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "tests/toys/paint/PaintRig.h"
#include "toys/paint/DoDissolve.h"
#include "toys/paint/PaperFire.h"
#include "toys/paint/PaperThrowBall.h"

#include <string>

namespace toys::paint::test {
namespace {

using namespace zen;

// Taps from these points land in the bin (the throw runs along the camera's forward).
constexpr vec2 kIntoBin{360.f, 650.f};
constexpr vec2 kTooHigh{360.f, 900.f}; // above world height 1.5 at the throw depth

class PaperThrow : public PaintRig {
protected:
    void SetUp() override {
        PaintRig::SetUp();
        start("49.PaperToys");
        ASSERT_TRUE(shown("PaperThrow"));
    }
    PaperThrowBall& toy() { return the<PaperThrowBall>("PaperThrow"); }
    std::string count() { return text("Canvas/PaperThrowUI/BinCard/Count"); }
    float bar() { return the<Slider>("Canvas/PaperThrowUI/BinCard/Bar").value(); }
    // A throw, then the ball's flight into the bin.
    void throwBall(vec2 at = kIntoBin) {
        tapAt(at);
        step(frames(1.0));
    }
};

TEST_F(PaperThrow, ATapLowOnTheScreenLandsABallInTheBinAndOneTooHighThrowsNothing) {
    throwBall();
    EXPECT_EQ(count(), "1");
    EXPECT_NEAR(bar(), 0.05f, 1e-5f);
    EXPECT_EQ(toy().Balls.size(), 1u);
    // Too high: no ball, yet the cool-down starts, so a quick good tap after it throws nothing too.
    tapAt(kTooHigh, 0);
    EXPECT_EQ(toy().Balls.size(), 1u);
    tapAt(kIntoBin, 0);
    step(frames(1.0));
    EXPECT_EQ(toy().Balls.size(), 1u) << "the 0.2 s cool-down of the high tap";
    EXPECT_EQ(count(), "1");
    throwBall();
    EXPECT_EQ(count(), "2");
}

TEST_F(PaperThrow, TheTwentiethBallFillsTheBinAndTheSceneReloadsEmpty) {
    const Ref<PaperThrowBall> first(toy());
    for (int i = 0; i < PaperThrowBall::kBinSize; ++i) {
        throwBall({330.f + 3.f * static_cast<float>(i % 20), 630.f + static_cast<float>(i % 5) * 10.f});
        EXPECT_LE(std::stoi(count()), i + 1) << "each ball counts once, however it is jostled in the bin";
    }
    ASSERT_EQ(count(), "20");
    EXPECT_TRUE(first->CompleteGame);
    EXPECT_TRUE(shown("BinFull"));
    const size_t balls = first->Balls.size();
    tapAt(kIntoBin);
    EXPECT_EQ(first->Balls.size(), balls) << "a full bin takes no more throws";
    step(frames(2.0));
    EXPECT_FALSE(first) << "the scene reloaded";
    EXPECT_EQ(count(), "0");
    throwBall();
    EXPECT_EQ(count(), "1");
}

TEST_F(PaperThrow, AVisitAfterLeavingAFullBinCountsFromZero) {
    for (int i = 0; i < PaperThrowBall::kBinSize; ++i)
        throwBall({330.f + 3.f * static_cast<float>(i % 20), 630.f + static_cast<float>(i % 5) * 10.f});
    ASSERT_TRUE(toy().CompleteGame);
    click("BackButton", 3); // left before the bin routine emptied it
    start("49.PaperToys");
    throwBall();
    EXPECT_EQ(count(), "1") << "the bin starts empty on every visit";
    EXPECT_FALSE(toy().CompleteGame);
}

class PaperBurn : public PaintRig {
protected:
    void SetUp() override {
        PaintRig::SetUp();
        start("49.PaperToys");
        click("Tab_Burn");
        ASSERT_TRUE(shown("PaperBurn"));
    }
    float burnt(int sheet) {
        const std::string path = "PaperBurn/Paper" + std::to_string(sheet);
        return run().find(path)->get<MeshRenderer>()->material->dissolve;
    }
    vec2 onSheet(int sheet) { return onScreen(("PaperBurn/Paper" + std::to_string(sheet)).c_str()); }
    ParticleSystem& flame() { return the<ParticleSystem>("PaperBurn/FireParticle"); }
};

TEST_F(PaperBurn, AHeldFingerBurnsTheSheetUnderItToNothingWithTheFlameOnIt) {
    const int plays0 = plays("whoosh", "FireParticle");
    hold(onSheet(9), 1);
    EXPECT_TRUE(flame().isPlaying());
    EXPECT_EQ(plays("whoosh", "FireParticle"), plays0 + 1);
    const vec3 sheet = run().find("PaperBurn/Paper9")->transform().position();
    EXPECT_NEAR(run().find("PaperBurn/FireParticle")->transform().position().x, sheet.x, 1e-4f);
    hold(onSheet(9), frames(0.27));
    const float half = burnt(9);
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.8f) << "it burns over about half a second";
    EXPECT_FLOAT_EQ(burnt(8), 0.f) << "only the sheet under the finger";
    hold(onSheet(9), frames(0.5));
    EXPECT_FLOAT_EQ(burnt(9), 1.f) << "burnt to nothing";
    EXPECT_EQ(the<PaperFire>("PaperBurn").counter, 1) << "a sheet lights once";
    lift(1);
    EXPECT_FALSE(flame().isPlaying());
}

TEST_F(PaperBurn, TheSeventeenthSheetLitBringsAFreshBoardAtOnce) {
    const Ref<PaperFire> first(the<PaperFire>("PaperBurn"));
    std::vector<vec2> path;
    for (int s = 0; s < PaperFire::kSheetsPerBoard - 1; ++s)
        path.push_back(onSheet(s));
    drag(run(), path, frames(0.8));
    ASSERT_EQ(first->counter, PaperFire::kSheetsPerBoard - 1);
    EXPECT_FLOAT_EQ(burnt(0), 1.f);
    hold(onSheet(PaperFire::kSheetsPerBoard - 1), 1);
    EXPECT_FALSE(first) << "the reload comes in the frame the 17th sheet is lit";
    lift(2);
    EXPECT_TRUE(shown("PaperBurn")) << "the burn stays chosen";
    EXPECT_EQ(the<PaperFire>("PaperBurn").counter, 0);
    EXPECT_FLOAT_EQ(burnt(0), 0.f);
}

} // namespace
} // namespace toys::paint::test
