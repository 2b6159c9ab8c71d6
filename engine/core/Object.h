// Object: the base of everything a Ref can point at. Each object owns a slot in the handle table;
// destroying it bumps the slot's generation so every Ref to it reads empty from that moment.
#pragma once

#include <cstdint>

namespace zen {

struct ObjectId {
    uint32_t index = 0; // 0 is null
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId id() const { return id_; }
    // True from the moment destroy() is called; the memory lives on until the end of the frame.
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Engine;
    // Invalidates every Ref at once; the object stays in memory until its owner frees it.
    void markDestroyed();

    ObjectId id_;
    bool destroyed_ = false;
};

namespace detail {
[[nodiscard]] Object* lookupObject(ObjectId id);
[[nodiscard]] uint32_t liveObjectCount();
} // namespace detail

} // namespace zen
