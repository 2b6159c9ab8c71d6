// The nail salon played with a finger. The polish: a drag over a nail paints it in the colour
// picked, with the brush under the finger; the wipe glides the tools home and cleans the nails; the
// tool button swaps the brushes. The hammer: three taps drive a nail home and a fourth does
// nothing; when the board's nails are all in it shatters, taps are ignored, and a fresh board comes.
#include "engine/paint/PaintSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "tests/toys/paint/PaintRig.h"
#include "toys/paint/NailBoard.h"
#include "toys/paint/NailHammer.h"
#include "toys/paint/NailPainter.h"

#include <string>
#include <vector>

namespace toys::paint::test {
namespace {

using namespace zen;

// Both halves of the salon are played in the same scene: the polish tests use the view it opens
// on, the hammer tests first switch to the other tab. Taps and drags go to screen points projected
// from scene objects, so the wanted view has to be shown before a point is asked for. Polish is
// judged by reading the paint canvas back under a screen point, hammering by nail positions,
// colliders, sounds and the counter. Starting values are taken before the action, and later ones
// are compared with them.
class NailPolish : public PaintRig {
protected:
    // The rig is set up before the scene is started. A failed assertion here keeps the test body
    // from running against the wrong view.
    void SetUp() override {
        PaintRig::SetUp();
        start("32.NailSalon");
        ASSERT_TRUE(shown("NailPolish"));
    }
    static std::string nail(int k) { return "NailPolish/Hand/Finger" + std::to_string(k) + "/Nail"; }
    // The polish the player sees under a screen point on nail k.
    glm::u8vec4 polishAt(int k, vec2 screen) {
        // The look-up follows the player's line of sight: a ray from the camera through the screen
        // point meets the nail's mesh, and the hit's texture coordinates are scaled to the canvas.
        // A u of 0.5 on a canvas 256 wide reads column 128.
        PaintSurface& s = the<PaintSurface>(nail(k).c_str());
        const std::optional<MeshHit> hit = s.raycast(Camera::main()->screenPointToRay(screen), 100.f);
        EXPECT_TRUE(hit.has_value()) << k;
        // A miss is already recorded as a failure; returning a zero colour avoids reading an empty
        // hit and lets the test carry on.
        if (!hit)
            return {};
        const PaintCanvas& c = *s.canvas();
        return c.texel(static_cast<int>(hit->uv.x * c.width()), static_cast<int>(hit->uv.y * c.height()));
    }
    vec2 onNail(int k) { return onScreen(nail(k).c_str()); }
};

TEST_F(NailPolish, ADragOverANailPaintsItInThePickedColourAndTheWipeCleansIt) {
    const UiRect hue = run().find("Canvas/NailPolishUI/Tools/Picker/Hue")->get<RectTransform>()->screenRect();
    tapAt({hue.min.x + hue.size().x * 0.6f, hue.center().y});
    const vec4 picked = the<ColorPicker>("Canvas/NailPolishUI/Tools/Picker").color();
    ASSERT_GT(picked.b, picked.r) << "a blue was picked";
    // The brush's place and the bare nail's colour are taken before the drag, as both are needed
    // again after the wipe.
    const vec3 home = run().find("NailPolish/Brush")->transform().position();
    const glm::u8vec4 bare = polishAt(1, onNail(1));
    const vec2 c = onNail(1);
    // A short stroke of 16 by 12 pixels centred on the nail, so the point sampled below lies in
    // its middle.
    drag(run(), {c + vec2(-8.f, -6.f), c, c + vec2(8.f, 6.f)});
    const glm::u8vec4 seen = polishAt(1, c);
    // The picked colour runs from 0 to 1 and the canvas stores bytes, so it is scaled by 255 and
    // given a little room for rounding.
    EXPECT_NEAR(seen.r, picked.r * 255.f, 3.f);
    EXPECT_NEAR(seen.g, picked.g * 255.f, 3.f);
    EXPECT_NEAR(seen.b, picked.b * 255.f, 3.f);
    // The bare colour came from finger 1, so this comparison relies on unpainted nails looking
    // alike.
    EXPECT_EQ(polishAt(3, onNail(3)), bare) << "only the nail under the brush";
    EXPECT_EQ(the<Image>("Canvas/NailPolishUI/Tools/ToolButton/PolishDot").color, picked);
    EXPECT_EQ(the<Image>("Canvas/NailPolishUI/Tools/Selector").color, picked);
    EXPECT_GT(glm::distance(run().find("NailPolish/Brush")->transform().position(), home), 0.5f)
        << "the brush went with the finger";

    click("ResetButton", frames(0.5));
    EXPECT_TRUE(the<NailPainter>("NailPolish").Reset) << "still gliding";
    // With the half second already passed this makes about 2.1 s since the click, by which time
    // the glide must have ended.
    step(frames(1.6));
    EXPECT_FALSE(the<NailPainter>("NailPolish").Reset);
    EXPECT_LT(glm::distance(run().find("NailPolish/Brush")->transform().position(), home), 1e-4f);
    EXPECT_EQ(polishAt(1, c), bare) << "the polish is wiped";
    // Polish painted just after the wipe stays, and the brush stays where the finger left it.
    hold(c, 2);
    lift(1);
    const vec3 left = run().find("NailPolish/Brush")->transform().position();
    // Longer than a whole glide, so a reset still at work would have wiped the fresh polish or
    // carried the brush home by now.
    step(frames(2.0));
    EXPECT_NE(polishAt(1, c), bare);
    EXPECT_LT(glm::distance(run().find("NailPolish/Brush")->transform().position(), left), 1e-4f);
}

TEST_F(NailPolish, TheToolButtonSwapsTheBrushesAndAShownToolStartsAtItsPlace) {
    ASSERT_TRUE(shown("NailPolish/Brush"));
    ASSERT_FALSE(shown("NailPolish/Dauber"));
    click("ToolButton");
    EXPECT_FALSE(shown("NailPolish/Brush"));
    EXPECT_TRUE(shown("NailPolish/Dauber"));
    // Read straight after the swap and before any drag, so this is the place where a newly shown
    // dauber begins.
    const vec3 home = run().find("NailPolish/Dauber")->transform().position();
    const glm::u8vec4 bare = polishAt(2, onNail(2));
    drag(run(), {onNail(2), onNail(2) + vec2(4.f, 0.f)});
    EXPECT_NE(polishAt(2, onNail(2)), bare) << "the dauber paints too";
    click("ToolButton");
    // The first click brings the brush back and this one the dauber, which the drag had moved away
    // from its starting place.
    click("ToolButton");
    EXPECT_LT(glm::distance(run().find("NailPolish/Dauber")->transform().position(), home), 1e-4f);
}

// Opens the hammer tab before each test, then finds the visible board by searching, so the tests
// do not depend on which of the three is in play.
class Hammer : public PaintRig {
protected:
    void SetUp() override {
        PaintRig::SetUp();
        start("32.NailSalon");
        click("Tab_Hammer");
        ASSERT_TRUE(shown("NailHammer"));
    }
    NailHammer& toy() { return the<NailHammer>("NailHammer"); }
    std::string board() {
        for (int b = 0; b < 3; ++b) {
            const std::string path = "NailHammer/Boards/Board" + std::to_string(b);
            // A board counts only if its parents are active too, so the path returned belongs to a
            // board that is really in view.
            if (run().find(path)->activeInHierarchy())
                return path;
        }
        ADD_FAILURE() << "no board shown";
        return {};
    }
    int nails(const std::string& b) { return run().find(b)->get<NoOfNails>()->NailsLenght; }
    std::string count() { return text("Canvas/NailHammerUI/CountCard/Count"); }
};

TEST_F(Hammer, ThreeTapsDriveANailHomeAndAFourthDoesNothing) {
    const std::string nail = board() + "/Nail0";
    const float z0 = run().find(nail)->transform().position().z;
    // Sounds are counted from here, so plays made while the scene and tab were opening do not
    // matter.
    const int thuds = plays("thud"), clicks = plays("click");
    for (int strike = 1; strike <= 3; ++strike) {
        tapAt(onScreen(nail.c_str()));
        // Each strike moves the nail by the same step from its starting depth: after the second it
        // stands at z0 plus twice NailZPosition. The counter stays at 0 until the third.
        EXPECT_NEAR(run().find(nail)->transform().position().z, z0 + strike * toy().NailZPosition, 1e-4f);
        EXPECT_EQ(count(), strike < 3 ? "0" : "1") << strike;
    }
    EXPECT_EQ(plays("click"), clicks + 3);
    EXPECT_EQ(plays("thud"), thuds + 3) << "a tap on a nail strikes the board behind it too";
    EXPECT_EQ(run().find(nail)->get<MeshRenderer>()->material, toy().KilThokaHowa);
    // With its collider off the driven nail can no longer be hit, which fits the fourth tap below
    // adding neither depth, count nor click.
    EXPECT_FALSE(run().find(nail)->get<Collider>()->enabled());
    tapAt(onScreen(nail.c_str()));
    EXPECT_NEAR(run().find(nail)->transform().position().z, z0 + 3.f * toy().NailZPosition, 1e-4f);
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(plays("click"), clicks + 3);
}

TEST_F(Hammer, ABoardFullOfDrivenNailsShattersAndAFreshBoardFollows) {
    const std::string first = board();
    const int n = nails(first);
    // The screen points are collected while the nails still stand at their starting depth, and the
    // same points serve for all three strikes.
    std::vector<vec2> heads;
    for (int k = 0; k < n; ++k)
        heads.push_back(onScreen((first + "/Nail" + std::to_string(k)).c_str()));
    // Each nail is driven fully before the next is touched, so the board fills on the very last
    // tap and no tap falls into the shattering.
    for (int k = 0; k < n; ++k)
        for (int s = 0; s < 3; ++s)
            tapAt(heads[static_cast<size_t>(k)]);
    EXPECT_EQ(count(), std::to_string(n));
    EXPECT_TRUE(shown("NailHammer/Shater"));
    EXPECT_TRUE(toy().Stop);
    step(frames(2.1));
    EXPECT_FALSE(toy().Stop);
    EXPECT_FALSE(shown("NailHammer/Shater"));
    // The visible board has to be looked up again, as the path kept from before the shattering may
    // no longer be the one in play.
    const std::string next = board();
    for (int k = 0; k < nails(next); ++k) {
        const std::string nail = next + "/Nail" + std::to_string(k);
        // A fresh nail must have no strikes, a working collider and its stored position; a driven
        // nail had all three changed, so a board used again needs each of them put back.
        EXPECT_EQ(run().find(nail)->get<ResetNailPosition>()->Thoko, 0) << nail;
        EXPECT_TRUE(run().find(nail)->get<Collider>()->enabled()) << nail;
        EXPECT_EQ(run().find(nail)->transform().localPosition(),
                  run().find(nail)->get<ResetNailPosition>()->Position);
    }
    tapAt(onScreen((next + "/Nail0").c_str()));
    EXPECT_EQ(run().find(next + "/Nail0")->get<ResetNailPosition>()->Thoko, 1);
    // One strike raises the nail's own tally to 1, but the counter only rises when a nail is fully
    // in, so it still shows the first board's total.
    EXPECT_EQ(count(), std::to_string(n)) << "the count goes on across boards";
}

} // namespace
} // namespace toys::paint::test
