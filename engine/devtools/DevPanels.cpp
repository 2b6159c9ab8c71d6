/*
 * Keeps one process-wide list of developer panels and asks each for fresh content on request, in
 * the order they were added.
 */
#include "engine/devtools/DevPanels.h"

#include <algorithm>
#include <utility>

namespace zen::devtools {
namespace {

struct Entry {
    int id;
    DevPanel panel;
};

std::vector<Entry>& panels() {
    static std::vector<Entry> list;
    return list;
}

int nextId = 1;

} // namespace

int addDevPanel(DevPanel panel) {
    panels().push_back({nextId, std::move(panel)});
    return nextId++;
}

void removeDevPanel(int id) {
    std::erase_if(panels(), [id](const Entry& e) { return e.id == id; });
}

// The returned pointers lead into the list and hold only until a panel is added or removed; a fill
// function must do neither, as the loop is walking it.
std::vector<std::pair<const DevPanel*, DevPanelContent>> fillDevPanels() {
    std::vector<std::pair<const DevPanel*, DevPanelContent>> out;
    out.reserve(panels().size());
    for (const Entry& e : panels()) {
        DevPanelContent c;
        if (e.panel.fill)
            e.panel.fill(c);
        out.emplace_back(&e.panel, std::move(c));
    }
    return out;
}

} // namespace zen::devtools
