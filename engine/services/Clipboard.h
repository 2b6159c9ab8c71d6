// Clipboard: text the player may paste elsewhere. A window hands it to the system clipboard through
// a sink its host sets; without one (headless, tests) the text is only kept here, where it can be read.
#pragma once

#include <functional>
#include <string>

namespace zen {

class Clipboard {
public:
    // False when the system refused the text.
    using Sink = std::function<bool(const std::string& text)>;

    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Keeps the text and passes it to the sink; false when the sink refused it.
    bool setText(const std::string& text);
    [[nodiscard]] const std::string& text() const { return text_; }

    [[nodiscard]] static Clipboard& current();
    static void setCurrent(Clipboard* clipboard);

private:
    Sink sink_;
    std::string text_;
};

} // namespace zen
