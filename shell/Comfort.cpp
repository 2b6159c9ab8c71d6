/*
 * Reads and writes the comfort settings in Prefs, keeping no copy here, and pushes changes out.
 * Each setter stores its key and then calls apply(), which reads the settings back, hands reduced
 * motion to the tween system and has the CalmHidden objects hidden or shown. FlashGate asks for
 * the flash limit at each request.
 */
#include "shell/Comfort.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "shell/PrefKeys.h"

namespace shell {

namespace {

bool flag(const char* key) {
    return zen::Prefs::current().getInt(key, 0) == 1;
}

void store(const char* key, bool on) {
    zen::Prefs::current().setInt(key, on ? 1 : 0);
    Comfort::apply();
}

} // namespace

bool Comfort::calm() {
    return flag(keys::CalmMode);
}
bool Comfort::reducedMotion() {
    return flag(keys::ReducedMotion);
}
bool Comfort::flashLimit() {
    return flag(keys::FlashLimit);
}

void Comfort::setCalm(bool on) {
    store(keys::CalmMode, on);
}
void Comfort::setReducedMotion(bool on) {
    store(keys::ReducedMotion, on);
}
void Comfort::setFlashLimit(bool on) {
    store(keys::FlashLimit, on);
}

void Comfort::apply() {
    if (zen::TweenSystem* tweens = zen::TweenSystem::current())
        tweens->gentleMotion = reducedMotion();
    CalmHidden::refreshAll();
}

float Comfort::flashGap() {
    return flashLimit() ? 1.f : 1.f / 3.f;
}

// A refused flash leaves last_ alone, so on a new gate with the limit on, requests at 0, 0.4 and
// 1.1 seconds give yes, no, yes. The time is recorded with the limit off too, so switching it on
// counts the latest flash.
bool FlashGate::allow() {
    const double now = zen::Time::realtimeSinceStartup();
    if (Comfort::flashLimit() && now - last_ < static_cast<double>(Comfort::flashGap()))
        return false;
    last_ = now;
    return true;
}

void CalmHidden::onEnable() {
    if (Comfort::calm()) {
        hiddenByCalm_ = true;
        object().setActive(false);
    }
}

void CalmHidden::refreshAll() {
    zen::Engine* engine = zen::Engine::currentOrNull();
    if (!engine)
        return;
    const bool calm = Comfort::calm();
    for (zen::Scene* scene : {&engine->activeScene(), &engine->persistentScene()})
        for (CalmHidden* c : scene->findComponents<CalmHidden>(true)) {
            // Objects already inactive get no flag, so what the scene itself had hidden stays
            // hidden when calm mode ends.
            if (calm && c->object().activeSelf()) {
                c->hiddenByCalm_ = true;
                c->object().setActive(false);
            } else if (!calm && c->hiddenByCalm_) {
                c->hiddenByCalm_ = false;
                c->object().setActive(true);
            }
        }
}

void CalmHidden::inspect(zen::Inspector& out) const {
    out.field("hiddenByCalm", hiddenByCalm_);
}

zen::SceneObject& calmHidden(zen::SceneObject& object) {
    if (!object.get<CalmHidden>())
        object.add<CalmHidden>();
    return object;
}

} // namespace shell
