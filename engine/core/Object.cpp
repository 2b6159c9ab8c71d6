/*
 * Hands each object a slot index and generation, and resolves such ids back to pointers. Freed
 * slots are reused, and the generation tells a slot's present owner from earlier ones.
 */
#include "engine/core/Object.h"

#include <vector>

namespace zen {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The handle table is main-thread only, like the rest of the scene graph.
struct HandleTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays null
    std::vector<uint32_t> free;
    uint32_t live = 0;
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

} // namespace

Object::Object() {
    HandleTable& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        // Slot 0 is already taken, so the first object gets index 1.
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    markDestroyed();
}

void Object::markDestroyed() {
    // The destructor calls this again after an explicit destroy. By then the slot may belong to a
    // newer object, which a second pass would unregister.
    if (destroyed_)
        return;
    destroyed_ = true;
    HandleTable& t = table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // If {3, 1} is destroyed, the next object there becomes {3, 2}, and lookups of {3, 1} return
    // null.
    ++slot.generation;
    t.free.push_back(id_.index);
    --t.live;
}

namespace detail {

Object* lookupObject(ObjectId id) {
    HandleTable& t = table();
    if (id.index == 0 || id.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t liveObjectCount() {
    return table().live;
}

} // namespace detail
} // namespace zen
