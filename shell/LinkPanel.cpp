/*
 * Builds and runs a card that shows an address and copies it to the clipboard. buildLinkPanel
 * creates the layer, puts the controller on it and hands it Refs to the labels; Show then fills
 * and reveals the card, and the buttons call Copy and Close. The address is kept apart from its
 * label, so copying does not depend on what is displayed.
 */
#include "shell/LinkPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/PanelSlideIn.h"
#include "shell/ShellUi.h"

namespace shell {

namespace ui = zen::ui;
using zen::vec2;

// The copy label is reset on every call, or a "Copied" from the previous address would still stand
// beside the new one. The texts are set before the layer is made active.
void LinkPanel::Show(const std::string& title, const std::string& address) {
    address_ = address;
    if (Title)
        Title->text = title;
    if (Address)
        Address->text = address;
    if (CopyLabel)
        CopyLabel->text = kCopy;
    if (Panel)
        Panel->setActive(true);
}

void LinkPanel::Copy() {
    // The clipboard call stands first in the condition, so the copy is made even without a label.
    // The label changes only if the clipboard reports success.
    if (zen::Clipboard::current().setText(address_) && CopyLabel)
        CopyLabel->text = kCopied;
}

void LinkPanel::Close() {
    if (Panel)
        Panel->setActive(false);
}

bool LinkPanel::isShown() const {
    // Tests the whole hierarchy, so a card whose canvas is hidden counts as not shown even if its
    // own layer is active.
    return Panel && Panel->activeInHierarchy();
}

void LinkPanel::inspect(zen::Inspector& out) const {
    out.field("shown", isShown());
    out.field("address", address_);
}

LinkPanel& buildLinkPanel(zen::SceneObject& canvas) {
    zen::SceneObject& layer = fadeLayer(canvas, "LinkPanel");
    LinkPanel& panel = layer.add<LinkPanel>();
    panel.Panel = zen::Ref<zen::SceneObject>(layer);
    const zen::Ref<LinkPanel> self(panel);

    // The rows fill the 420 height without overlap: measured from the top, title 40 to 100, hint
    // 112 to 156, well 168 to 252, and the buttons 292 to 380. Changing one size means moving its
    // neighbours.
    zen::SceneObject& card = ui::panel(layer, "Card", vec2(600.f, 420.f));
    card.add<PanelSlideIn>();
    zen::SceneObject& title = ui::label(
        card, "Title",
        {.anchor = {0.5f, 1.f}, .position = {0.f, -40.f}, .size = {520.f, 60.f}, .pivot = vec2(0.5f, 1.f)},
        "", ui::type::kHeading);
    panel.Title = zen::Ref<zen::Label>(*title.get<zen::Label>());
    ui::label(
        card, "Hint",
        {.anchor = {0.5f, 1.f}, .position = {0.f, -112.f}, .size = {520.f, 44.f}, .pivot = vec2(0.5f, 1.f)},
        "Open this address in your browser:", ui::type::kCaption, ui::palette::kTextSecondary);
    // The address sits in a field-like well, so it reads as something to take away.
    zen::SceneObject& well = ui::panel(
        card, "Well",
        {.anchor = {0.5f, 1.f}, .position = {0.f, -168.f}, .size = {520.f, 84.f}, .pivot = vec2(0.5f, 1.f)},
        ui::palette::kTrack);
    zen::SceneObject& address = ui::label(well, "Address", {.size = {496.f, 72.f}}, "", ui::type::kBody);
    panel.Address = zen::Ref<zen::Label>(*address.get<zen::Label>());

    zen::SceneObject& copy = ui::button(
        card, "Copy",
        {.anchor = {0.5f, 0.f}, .position = {-134.f, 40.f}, .size = {240.f, 88.f}, .pivot = vec2(0.5f, 0.f)},
        LinkPanel::kCopy);
    copy.get<zen::Button>()->onClick += [self] {
        if (self)
            self->Copy();
    };
    // If the button has no child named "Label", CopyLabel stays unset and Show and Copy simply
    // skip the caption.
    if (zen::SceneObject* label = copy.find("Label"))
        panel.CopyLabel = zen::Ref<zen::Label>(*label->get<zen::Label>());
    zen::SceneObject& close = ui::button(
        card, "Close",
        {.anchor = {0.5f, 0.f}, .position = {134.f, 40.f}, .size = {240.f, 88.f}, .pivot = vec2(0.5f, 0.f)},
        "Close", ui::palette::kTextSecondary);
    close.get<zen::Button>()->onClick += [self] {
        if (self)
            self->Close();
    };
    return panel;
}

} // namespace shell
