/*
 * Paints six flat panels from the stickers held in CubeState: Set pairs each side with its panel,
 * and UpdateMap colours the cells by the first letter of each sticker's name. It takes no reading
 * itself, so the sides must be up to date before Set is called.
 */
#include "games/cube/CubeMap.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiStyle.h"

namespace games::cube {

using namespace zen;

std::optional<vec4> CubeMap::colourOf(char letter) {
    switch (letter) {
    case 'F':
        return vec4(1.f, 0.5f, 0.f, 1.f);
    case 'B':
        return vec4(1.f, 0.f, 0.f, 1.f);
    case 'U':
        return vec4(1.f, 235.f / 255.f, 4.f / 255.f, 1.f);
    case 'D':
        return vec4(1.f, 1.f, 1.f, 1.f);
    case 'L':
        return vec4(0.f, 1.f, 0.f, 1.f);
    case 'R':
        return vec4(0.f, 0.f, 1.f, 1.f);
    default:
        return std::nullopt;
    }
}

void CubeMap::Set() {
    if (!cubeState)
        return;
    UpdateMap(cubeState->front, front.get());
    UpdateMap(cubeState->back, back.get());
    UpdateMap(cubeState->up, up.get());
    UpdateMap(cubeState->down, down.get());
    UpdateMap(cubeState->left, left.get());
    UpdateMap(cubeState->right, right.get());
}

void CubeMap::UpdateMap(const Side& face, SceneObject* side) {
    if (!side)
        return;
    // Child k shows sticker k, so child order matters; a child without an Image is skipped but
    // still uses up its index.
    for (size_t k = 0; k < side->childCount(); ++k) {
        Image* cell = side->child(k).get<Image>();
        if (!cell)
            continue;
        if (k >= face.size() || !face[k] || face[k]->name().empty()) {
            // A ray that found no sticker (a layer not at rest): grey, so the map never shows stale colours.
            cell->color = ui::palette::kDisabled;
            continue;
        }
        // A name starting with any other letter leaves the cell's colour as it was.
        if (const auto c = colourOf(face[k]->name()[0]))
            cell->color = *c;
    }
}

} // namespace games::cube
