/*
 * Makes the toys' materials from the engine's silicone and metal bases and then overwrites their
 * finish. soft and glossy go through silicone with a preset, so a change there reaches both.
 */
#include "shell/kit/Palette.h"

#include "engine/render/Material.h"

namespace kit {

std::shared_ptr<zen::Material> silicone(zen::vec4 color, const Finish& finish) {
    auto m = zen::Material::silicone(color);
    m->smoothness = finish.smoothness;
    m->specular = finish.specular;
    m->rim = finish.rim;
    m->emission = finish.emission;
    return m;
}

std::shared_ptr<zen::Material> soft(zen::vec4 color) {
    return silicone(color, kSoft);
}

std::shared_ptr<zen::Material> glossy(zen::vec4 color) {
    return silicone(color, kGlossy);
}

std::shared_ptr<zen::Material> chrome(zen::vec4 color) {
    // Only the smoothness is replaced; the rest stays as Material::metal set it.
    auto m = zen::Material::metal(color);
    m->smoothness = 0.88f;
    return m;
}

} // namespace kit
