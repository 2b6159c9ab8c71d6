// LinkPanel: a small card that shows a web address for the player to copy, where a phone would
// open its browser. A desktop window has no reason to start one: the player may not want it, or
// there may be none. The card carries a Copy button (the system clipboard) and a Close button.
#pragma once

#include "engine/core/Engine.h"

#include <string>

namespace zen {
class Label;
}

namespace shell {

class LinkPanel : public zen::Behaviour {
public:
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kCopied = "Copied";

    zen::Ref<zen::SceneObject> Panel; // the dimmed layer holding the card; hidden until Show
    zen::Ref<zen::Label> Title, Address, CopyLabel;

    void Show(const std::string& title, const std::string& address);
    void Copy();  // bound to the Copy button
    void Close(); // bound to the Close button

    [[nodiscard]] bool isShown() const;
    void inspect(zen::Inspector& out) const override;

private:
    std::string address_;
};

// The card, hidden, on top of what `canvas` already holds; returns its controller.
LinkPanel& buildLinkPanel(zen::SceneObject& canvas);

} // namespace shell
