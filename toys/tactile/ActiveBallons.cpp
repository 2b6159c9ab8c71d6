/*
 * Switches a whole group of balloons on or off together, skipping empty references, and reports
 * how many of them are still shown out of the group's size.
 */
#include "toys/tactile/ActiveBallons.h"

namespace toys::tactile {

void ActiveBallons::Resetall() {
    for (const auto& b : Ballons)
        if (b)
            b->setActive(true);
}

void ActiveBallons::onDisable() {
    for (const auto& b : Ballons)
        if (b)
            b->setActive(false);
}

void ActiveBallons::inspect(zen::Inspector& out) const {
    int shown = 0;
    for (const auto& b : Ballons)
        shown += b && b->activeSelf() ? 1 : 0;
    out.field("shown", shown);
    out.field("balloons", static_cast<int>(Ballons.size()));
}

} // namespace toys::tactile
