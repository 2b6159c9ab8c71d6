/*
 * Polls the graphics level each frame and switches fog and bloom to match, so a level changed
 * during play takes effect without an event. SetFramerate separately writes its target rate once
 * on start.
 */
#include "games/bowling/MyQualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PostEffects.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

namespace games::bowling {

void MyQualitySettings::onCreate() {
    if (auto* fx = object().get<zen::PostEffects>())
        m_fastBloomComponent = *fx;
}

int MyQualitySettings::effectiveLevel() {
    if (auto* renderer = zen::Engine::current().system<zen::RenderSystem>())
        if (!renderer->quality().postEffects)
            return zen::QualitySettings::kLow;
    return zen::QualitySettings::level;
}

void MyQualitySettings::onUpdate() {
    const int level = effectiveLevel();
    // A negative level leaves both effects in their last state.
    if (level < 0 || !m_fastBloomComponent)
        return;
    // This renderer has two levels; its top one carries both effects.
    m_fastBloomComponent->fog.enabled = level >= 1;
    // Despite its name, highqualityFog gates bloom; fog depends on the level alone.
    m_fastBloomComponent->bloom.enabled = level >= 1 && highqualityFog;
}

void SetFramerate::onStart() {
    zen::QualitySettings::targetFrameRate = framerate;
}

} // namespace games::bowling
