#include "engine/services/ServicesSystem.h"

#include <vector>

namespace zen {
namespace {

std::vector<ServicesSystem*> gLive; // in creation order; the newest is current

void makeCurrent(ServicesSystem* s) {
    Haptics::setCurrent(s ? &s->haptics() : nullptr);
    Opener::setCurrent(s ? &s->opener() : nullptr);
    ReviewService::setCurrent(s ? &s->review() : nullptr);
    ScreenshotShare::setCurrent(s ? &s->share() : nullptr);
    Clipboard::setCurrent(s ? &s->clipboard() : nullptr);
}

} // namespace

ServicesSystem::ServicesSystem(Opener::Launcher launcher) : opener_(std::move(launcher)), share_(&opener_) {
    gLive.push_back(this);
    makeCurrent(this);
}

ServicesSystem::~ServicesSystem() {
    const bool wasCurrent = &Haptics::current() == &haptics_;
    std::erase(gLive, this);
    if (wasCurrent) // hand the services back to a system that is still alive, else the built-in ones
        makeCurrent(gLive.empty() ? nullptr : gLive.back());
}

void ServicesSystem::pollInput() {
    review_.pump();
}

void ServicesSystem::inspect(Inspector& out) const {
    haptics_.inspect(out);
}

} // namespace zen
