// DevPanels: sections that code above the engine adds to the developer overlay without the engine
// knowing it (the ad orchestrator shows its formats' state here). A panel fills plain content each
// time the overlay draws; the overlay turns it into ImGui widgets, so callers need no ImGui.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zen::devtools {

struct DevPanelContent {
    struct Button {
        std::string label;
        std::function<void()> press;
        float height = 0.f; // 0: ImGui's default
    };
    struct Toggle {
        std::string label;
        bool value = false;
        std::function<void(bool)> set;
    };
    std::vector<std::string> lines;
    std::vector<Toggle> toggles;
    std::vector<Button> buttons;
};

struct DevPanel {
    std::string title;
    std::function<void(DevPanelContent&)> fill;
    // A window of its own at this place and size instead of a section of the overlay's window.
    bool ownWindow = false;
    float x = 10.f, y = 10.f, width = 400.f, height = 300.f;
};

// Returns an id for removeDevPanel. Main thread only, as the overlay.
int addDevPanel(DevPanel panel);
void removeDevPanel(int id);
// Fills every panel's content now, in the order they were added.
[[nodiscard]] std::vector<std::pair<const DevPanel*, DevPanelContent>> fillDevPanels();

} // namespace zen::devtools
