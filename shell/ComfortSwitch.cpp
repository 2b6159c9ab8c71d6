/*
 * Ties a sliding switch to one comfort setting. isOn and flip go through Comfort, so this class
 * holds no on/off state of its own, and onUpdate polls the setting to pick the glyph, which
 * therefore follows changes made elsewhere too.
 */
#include "shell/ComfortSwitch.h"

#include "shell/Comfort.h"

namespace shell {

bool ComfortSwitch::isOn() const {
    switch (setting) {
    case Setting::Calm:
        return Comfort::calm();
    case Setting::ReducedMotion:
        return Comfort::reducedMotion();
    case Setting::FlashLimit:
        return Comfort::flashLimit();
    }
    return false;
}

bool ComfortSwitch::flip() {
    const bool next = !isOn();
    switch (setting) {
    case Setting::Calm:
        Comfort::setCalm(next);
        break;
    case Setting::ReducedMotion:
        Comfort::setReducedMotion(next);
        break;
    case Setting::FlashLimit:
        Comfort::setFlashLimit(next);
        break;
    }
    if (UIHandler::isOnSound && UIHandler && UIHandler->ButtonClickSound)
        UIHandler->ButtonClickSound->play();
    return true;
}

void ComfortSwitch::onUpdate() {
    ToggleSliderMusic::onUpdate();
    if (tiles.size() < 2)
        return;
    // Tile 1 shows when the setting is on and tile 0 when it is off. setActive runs only when a
    // tile's state differs from the wanted one.
    const bool on = isOn();
    for (int look = 0; look < 2; ++look)
        if (zen::SceneObject* t = tiles[look].get(); t && t->activeSelf() != (on == (look == 1)))
            t->setActive(on == (look == 1));
}

void ComfortSwitch::inspect(zen::Inspector& out) const {
    // Indexed by the enum's value, so the order must match Setting.
    static constexpr const char* kNames[] = {"calm", "reducedMotion", "flashLimit"};
    out.field("setting", kNames[static_cast<int>(setting)]);
    out.field("on", isOn());
}

} // namespace shell
