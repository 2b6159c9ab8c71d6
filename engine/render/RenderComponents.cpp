// Registry, settings and the small components' out-of-line members.
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace zen {

namespace detail {
// Built on first use, so a component that registers early finds it ready whatever the order of
// static initialisation.
RenderRegistry& renderRegistry() {
    static RenderRegistry r;
    return r;
}
} // namespace detail

// One instance shared by all callers; changes through the reference persist until reset().
RenderSettings& RenderSettings::current() {
    static RenderSettings s;
    return s;
}

void Light::inspect(Inspector& out) const {
    out.field("lightType", type == LightType::Directional ? "directional" : "point");
    out.field("color", color);
    out.field("intensity", intensity);
}
void Light::onEnable() {
    detail::RenderRegistry::add(detail::renderRegistry().lights, this);
}
void Light::onDisable() {
    detail::RenderRegistry::remove(detail::renderRegistry().lights, this);
}
// Removes the light again in case it dies while still enabled, which would leave a dangling
// pointer for the next frame. Removing an absent item does nothing.
Light::~Light() {
    detail::RenderRegistry::remove(detail::renderRegistry().lights, this);
}

void SpriteRenderer::inspect(Inspector& out) const {
    out.field("color", color);
    out.field("visible", isActiveAndEnabled());
    out.field("sortingOrder", sortingOrder);
}
void SpriteRenderer::onEnable() {
    detail::RenderRegistry::add(detail::renderRegistry().sprites, this);
}
void SpriteRenderer::onDisable() {
    detail::RenderRegistry::remove(detail::renderRegistry().sprites, this);
}
// Same guard as for lights: the registry holds plain pointers and cannot notice a destroyed
// sprite.
SpriteRenderer::~SpriteRenderer() {
    detail::RenderRegistry::remove(detail::renderRegistry().sprites, this);
}

} // namespace zen
