#include "engine/harness/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"

namespace zen::harness {
namespace {
constexpr int kOnTop = 1000; // above every scene's canvases and the ad layer's
}

void SaveNotice::endOfFrame() {
    if (card_ && Time::realtimeSinceStartup() >= hideAt_) {
        card_->destroy();
        card_ = {};
    }
    if (shown_)
        return;
    const Prefs& prefs = Prefs::current();
    if (prefs.canSave())
        return;
    shown_ = true;
    // The store has logged the file and the reason already.
    ZEN_LOG_DEBUG("prefs", "telling the player: %s", prefs.saveProblem().c_str());
    Scene& scene = Engine::current().persistentScene();
    SceneObject& canvas = ui::canvas(scene, "SaveNotice", kOnTop);
    SceneObject& card = ui::panel(
        canvas, "Card",
        {.anchor = {0.5f, 1.f}, .position = {0.f, -36.f}, .size = {640.f, 120.f}, .pivot = vec2(0.5f, 1.f)});
    card.get<Image>()->raycastTarget = false; // a notice, not a wall: taps reach what is under it
    SceneObject& text = ui::label(card, "Text", {.size = {580.f, 100.f}}, kMessage, ui::type::kCaption);
    text.get<Label>()->wrap = true;
    card_ = Ref<SceneObject>(canvas);
    hideAt_ = Time::realtimeSinceStartup() + kShowSeconds;
}

} // namespace zen::harness
