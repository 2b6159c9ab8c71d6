/*
 * Keeps the last text set here even when the sink refuses it, so text() still returns it.
 */
#include "engine/services/Clipboard.h"

#include "engine/core/Log.h"

namespace zen {
namespace {
// Not owned: whoever sets it must reset it before that clipboard is destroyed.
Clipboard* gCurrent = nullptr;
}

bool Clipboard::setText(const std::string& text) {
    text_ = text;
    if (!sink_ || sink_(text))
        return true;
    ZEN_LOG_WARN("services", "the system clipboard refused the text");
    return false;
}

Clipboard& Clipboard::current() {
    static Clipboard builtIn;
    return gCurrent ? *gCurrent : builtIn;
}

void Clipboard::setCurrent(Clipboard* clipboard) {
    gCurrent = clipboard;
}

} // namespace zen
