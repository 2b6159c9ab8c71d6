// InputField: single-line text entry. A tap focuses it; keys then type into it, Return ends the
// edit (onEndEdit), Escape restores the text it had when focused and ends the edit.
#pragma once

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace zen {

class Label;

enum class ContentType {
    Standard,      // any printable character
    Alphanumeric,  // a-z, A-Z, 0-9
    IntegerNumber, // 0-9 with an optional leading minus
    DecimalNumber, // as integer, plus one decimal point
    Digits         // 0-9 only
};

class InputField : public Selectable {
public:
    InputField();

    Ref<Label> textComponent;
    Ref<Label> placeholder; // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // 0: no limit; counts characters, not bytes
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Keeps the characters the content type allows, up to the limit.
    void setText(std::string_view text);
    // Typed text (UTF-8) at the end; false when nothing was accepted.
    bool insert(std::string_view utf8);
    void keyPressed(KeyCode key, bool shift);
    // Whether `c` may go at the end of `current` under this content type.
    [[nodiscard]] bool accepts(uint32_t c, std::string_view current) const;

    [[nodiscard]] bool focused() const { return focused_; }
    void activate();
    void deactivate();

    void animate(float dt) override;
    void onDisable() override;
    void inspect(Inspector& out) const override;

protected:
    void submit() override { activate(); }

private:
    void refresh();
    std::string text_, original_;
    bool focused_ = false;
    float blink_ = 0.f;
};

} // namespace zen
