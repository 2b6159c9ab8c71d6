// A press released within the frame it began (a mouse click, a touchpad tap, a quick finger) is a
// press like any other: it pops what it lands on, and a UI button over the board still takes it.
#include "tests/toys/tactile/PopItRig.h"
#include "toys/tactile/FidgetWrap.h"
#include "toys/tactile/RaycastMousePopIt.h"

#include <sstream>

using namespace toys::tactile;
using namespace toys::tactile::test;

namespace {

struct QuickCase {
    const char* scene;
    const char* bubble;  // a bubble's path in the scene
    const char* counter; // the object whose behaviour counts the pops
    const char* verbs;   // the script of a press and release in frame 0, at %X %Y
};

int popsCounted(zen::harness::Run& run, const std::string& counter) {
    zen::SceneObject* o = run.find(counter);
    if (!o)
        return -1;
    if (auto* p = o->get<RaycastMousePopIt>())
        return p->NoOfPopIts;
    if (auto* w = o->get<FidgetWrap>())
        return w->NoOfPopIts;
    return -1;
}

std::string script(const char* verbs, zen::vec2 at) {
    std::ostringstream out;
    for (const char* c = verbs; *c; ++c) {
        if (*c == 'X')
            out << at.x;
        else if (*c == 'Y')
            out << at.y;
        else
            out << *c;
    }
    return out.str();
}

} // namespace

TEST_F(PopItTest, APressReleasedInTheFrameItBeganPopsWhatItLandsOn) {
    const QuickCase cases[] = {
        {"17.PopIt", "Board0Root/Board0/Bubble5", "PopIt", "0 press X Y\n0 release\n"},
        {"17.PopIt", "Board0Root/Board0/Bubble5", "PopIt", "0 touch 0 began X Y\n0 touch 0 ended X Y\n"},
        {"18.BubbleWrap", "Sheet/Bubble12", "FidgetWrap", "0 press X Y\n0 release\n"},
        {"18.BubbleWrap", "Sheet/Bubble12", "FidgetWrap", "0 touch 3 began X Y\n0 touch 3 ended X Y\n"},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + c.verbs);
        zen::harness::Run run(options(c.scene));
        run.stepFrames(2);
        zen::SceneObject* bubble = run.engine().activeScene().find(c.bubble);
        ASSERT_NE(bubble, nullptr);
        ASSERT_FALSE(pressed(*bubble));
        play(run, script(c.verbs, screenOf(*bubble)), 3);
        EXPECT_TRUE(pressed(*bubble));
        EXPECT_EQ(popsCounted(run, c.counter), 1);
        EXPECT_EQ(plays("pop"), 1);
    }
}

TEST_F(PopItTest, AQuickClickOnTheUiIsTheUisAlone) {
    zen::harness::Run run(options("17.PopIt"));
    run.stepFrames(2);
    zen::SceneObject* settings = run.find("SettingsButton");
    ASSERT_NE(settings, nullptr);
    play(run, script("0 press X Y\n0 release\n", settings->get<zen::RectTransform>()->screenRect().center()),
         3);
    zen::SceneObject* panel = run.find("Setting");
    ASSERT_TRUE(panel && panel->activeSelf()) << "the button takes a quick click";

    // A quick click on the open panel, over a bubble under it, stays on the panel.
    const zen::UiRect card = panel->get<zen::RectTransform>()->screenRect();
    zen::SceneObject& board = at(run, "Board0Root/Board0");
    zen::SceneObject* under = nullptr;
    for (size_t i = 0; i < board.childCount() && !under; ++i)
        if (board.child(i).name().rfind("Bubble", 0) == 0 && card.contains(screenOf(board.child(i))))
            under = &board.child(i);
    ASSERT_NE(under, nullptr) << "no bubble lies under the settings card";
    play(run, script("0 press X Y\n0 release\n", screenOf(*under)), 3);
    EXPECT_FALSE(pressed(*under));
    EXPECT_EQ(popsCounted(run, "PopIt"), 0);
    EXPECT_EQ(plays("pop"), 0);
}
