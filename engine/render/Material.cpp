/*
 * Builds ready-made materials: each factory starts from the defaults in Material.h and overrides
 * only the fields that give its look, so a changed default reaches the presets that leave that
 * field alone. Each call returns a new object, so editing one result leaves earlier ones as they
 * were.
 */
#include "engine/render/Material.h"

namespace zen {

std::shared_ptr<Material> Material::silicone(glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->smoothness = 0.3f;
    m->specular = 0.18f;
    return m;
}

std::shared_ptr<Material> Material::metal(glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->smoothness = 0.8f;
    m->specular = 0.9f;
    return m;
}

std::shared_ptr<Material> Material::glass(glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->smoothness = 0.9f;
    m->specular = 0.8f;
    m->rim = 0.5f;
    m->blend = BlendMode::Transparent;
    return m;
}

std::shared_ptr<Material> Material::unlit(glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->lit = false;
    return m;
}

} // namespace zen
