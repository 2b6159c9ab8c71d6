/*
 * Filters typed or assigned text, holds it with the focus state and the blink clock, and mirrors
 * them into two labels. Keys that stand for a character go through insert, and both insert and
 * setText ask accepts about each character against the text built so far. Gaining focus saves the
 * text as the point Escape returns to; losing it reports the end of the edit. The labels hold
 * their own state, so a change to text_ or focused_ shows after the next refresh.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace zen {

InputField::InputField() {
    bounce = false;
}

// The minus and the decimal point depend on what is already there: typing "-1.2.3" into an empty
// DecimalNumber field gives "-1.23", as the second point is refused and the 3 still passes.
bool InputField::accepts(uint32_t c, std::string_view cur) const {
    bool digit = c >= '0' && c <= '9';
    switch (contentType) {
    case ContentType::Standard:
        return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
    case ContentType::Alphanumeric:
        return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case ContentType::Digits:
        return digit;
    case ContentType::IntegerNumber:
        return digit || (c == '-' && cur.empty());
    case ContentType::DecimalNumber:
        return digit || (c == '-' && cur.empty()) || (c == '.' && cur.find('.') == std::string_view::npos);
    }
    return false;
}

// Works on a copy, so text_ stays as it was when nothing is accepted. A refused character is
// skipped, while reaching the limit ends the loop: a paste can go in partly and still return true.
bool InputField::insert(std::string_view utf8) {
    std::string next = text_;
    size_t count = decodeUtf8(next).size();
    bool any = false;
    for (uint32_t c : decodeUtf8(utf8)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit))
            break;
        if (!accepts(c, next))
            continue;
        appendUtf8(next, c);
        ++count;
        any = true;
    }
    if (any) {
        text_ = std::move(next);
        blink_ = 0.f;
        refresh();
        onValueChanged.invoke(text_);
    }
    return any;
}

// Characters are judged against the new text as it grows, not the old one, so a leading minus is
// allowed even when the field held text. Listeners hear of it if the result differs from before.
void InputField::setText(std::string_view t) {
    std::string old = std::move(text_);
    text_.clear();
    std::string next;
    size_t count = 0;
    for (uint32_t c : decodeUtf8(t)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit))
            break;
        if (accepts(c, next)) {
            appendUtf8(next, c);
            ++count;
        }
    }
    text_ = std::move(next);
    refresh();
    if (text_ != old)
        onValueChanged.invoke(text_);
}

void InputField::keyPressed(KeyCode key, bool shift) {
    if (!focused_ || !interactable)
        return;
    auto k = static_cast<int>(key);
    char c = 0;
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        c = static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
    else if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        c = static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    else if (key == KeyCode::Space)
        c = ' ';
    else if (key == KeyCode::Minus)
        c = shift ? '_' : '-';
    else if (key == KeyCode::Equals)
        c = shift ? '+' : '=';
    else if (key == KeyCode::Comma)
        c = ',';
    else if (key == KeyCode::Period)
        c = '.';
    else if (key == KeyCode::Slash)
        c = shift ? '?' : '/';
    if (c) {
        insert(std::string_view(&c, 1));
    } else if (key == KeyCode::Backspace && !text_.empty()) {
        // For a two-byte character such as C3 A9, i starts on A9, a continuation byte, and steps
        // back to C3, so both go and no broken sequence is left.
        size_t i = text_.size() - 1; // back over one whole UTF-8 character
        while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80)
            --i;
        text_.erase(i);
        blink_ = 0.f;
        refresh();
        onValueChanged.invoke(text_);
    } else if (key == KeyCode::Return) {
        deactivate();
    } else if (key == KeyCode::Escape) {
        // Restored before deactivate, so onEndEdit receives the old text and not the abandoned
        // one.
        if (text_ != original_) {
            text_ = original_;
            onValueChanged.invoke(text_);
        }
        deactivate();
    }
}

void InputField::activate() {
    if (focused_ || !interactable || !isActiveAndEnabled())
        return;
    focused_ = true;
    original_ = text_;
    blink_ = 0.f;
    if (UiSystem* ui = UiSystem::current())
        ui->setFocus(this);
    refresh();
}

// focused_ is cleared first, so a nested call returns at once and onEndEdit fires once per edit.
// The focus is released only if this field still holds it, which keeps another field's focus
// intact.
void InputField::deactivate() {
    if (!focused_)
        return;
    focused_ = false;
    if (UiSystem* ui = UiSystem::current(); ui && ui->focus() == this)
        ui->setFocus(nullptr);
    refresh();
    onEndEdit.invoke(text_);
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();
}

void InputField::refresh() {
    if (Label* l = textComponent.get()) {
        l->text = text_;
        // The caret shows in the first half of each blink period. Edits and activation set blink_
        // to 0, which starts that half anew and keeps the caret visible while typing.
        l->showCaret =
            focused_ && std::fmod(blink_, ui::motion::kCaretBlink) < ui::motion::kCaretBlink * 0.5f;
    }
    if (Label* p = placeholder.get())
        p->object().setActive(text_.empty());
}

void InputField::animate(float dt) {
    Selectable::animate(dt);
    blink_ += dt;
    refresh();
}

void InputField::inspect(Inspector& out) const {
    out.field("text", text_);
    out.field("focused", focused_);
    out.field("interactable", interactable);
}

} // namespace zen
