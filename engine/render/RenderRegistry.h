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
    // For items that carry their own `registrySlot`: constant time; removal moves the last item
    // into the hole, so the list's order is the order of registration only until a removal.
    template <class T> static void addSlotted(std::vector<T*>& list, T* item) {
        if (item->registrySlot >= 0)
            return;
        item->registrySlot = static_cast<int>(list.size());
        list.push_back(item);
    }
    template <class T> static void removeSlotted(std::vector<T*>& list, T* item) {
        const int slot = item->registrySlot;
        if (slot < 0)
            return;
        T* last = list.back();
        list[static_cast<size_t>(slot)] = last;
        last->registrySlot = slot;
        list.pop_back();
        item->registrySlot = -1;
    }
};

RenderRegistry& renderRegistry();

} // namespace zen::detail
