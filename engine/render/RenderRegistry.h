// The enabled cameras, lights and renderers, kept as they enable and disable so a frame never walks
// the scene graph to find them.
#pragma once

#include <algorithm>
#include <vector>

namespace zen {
class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;
class DynamicRenderer;
} // namespace zen

namespace zen::detail {

struct RenderRegistry {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<DynamicRenderer*> dynamics;

    template <class T> static void add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end())
            list.push_back(item);
    }
    template <class T> static void remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

RenderRegistry& renderRegistry();

} // namespace zen::detail
