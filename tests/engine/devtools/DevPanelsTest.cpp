// Panels added from above the engine appear in the overlay's frame, in order, until removed.
#include "engine/devtools/DevPanels.h"

#include "engine/core/Engine.h"
#include "engine/devtools/DevOverlay.h"

#include <gtest/gtest.h>

using namespace zen;
using namespace zen::devtools;

TEST(DevPanels, TheOverlayFillsEachPanelEveryFrameUntilItIsRemoved) {
    Engine engine;
    DevOverlay overlay;
    std::vector<std::string> filled;
    // Each fill callback captures `filled` by reference, so the vector records which panels were
    // asked for content and in what order.
    DevPanel section{"Ads", [&](DevPanelContent& c) {
                         filled.push_back("Ads");
                         c.lines = {"interstitial: loaded yes"};
                         c.toggles.push_back({"Enable", false, [](bool) {}});
                         c.buttons.push_back({"Press", [] {}, 40.f});
                     }};
    DevPanel window{"Test device", [&](DevPanelContent& c) {
                        filled.push_back("Test device");
                        c.lines = {"Time: 0"};
                    }};
    window.ownWindow = true;
    // No overlay is passed here, so the panels live in a registry outside it and the returned ids
    // are what takes them out again. Both must be removed before the test ends, since their
    // callbacks refer to a local vector.
    const int a = addDevPanel(section);
    const int b = addDevPanel(window);
    overlay.buildFrame({720, 1280}, 1.f / 60);
    overlay.buildFrame({720, 1280}, 1.f / 60);
    // Two panels over two frames give four entries, in the order they were added.
    EXPECT_EQ(filled, (std::vector<std::string>{"Ads", "Test device", "Ads", "Test device"}));
    removeDevPanel(a);
    filled.clear();
    overlay.buildFrame({720, 1280}, 1.f / 60);
    EXPECT_EQ(filled, std::vector<std::string>{"Test device"});
    removeDevPanel(b);
    // An empty result shows that neither registration remains for a later test.
    EXPECT_TRUE(fillDevPanels().empty());
}
