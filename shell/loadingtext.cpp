/*
 * Copies the image's fill into a percentage label each frame and loads the next scene once at 100.
 */
#include "shell/loadingtext.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "shell/QualitySettings.h"

namespace shell {

void loadingtext::onStart() {
    zen::Time::setTimeScale(1.f);
    QualitySettings::keepScreenOn = true;
}

void loadingtext::onUpdate() {
    const zen::Image* image = object().get<zen::Image>();
    if (!image)
        return;
    loadingvalue = image->fillAmount;
    showloadingvalue = loadingvalue * 100.f;
    // The cast cuts off the fraction, so a fill of 0.999 reads 99 and does not load yet.
    currentlyloaded = static_cast<int>(loadingvalue * 100.f);
    if (loading_text)
        loading_text->text = std::to_string(currentlyloaded) + "%";
    if (currentlyloaded == 100 && !loading_) {
        loading_ = true; // one load, however many frames the fill stays full
        zen::SceneManager::loadScene(loadlevelname);
    }
}

} // namespace shell
