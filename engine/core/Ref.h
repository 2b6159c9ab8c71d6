// Ref<T>: a slot index plus generation; owns nothing and never dangles. It reads empty from the
// moment its object is destroyed, even though the memory is freed only at the end of the frame.
#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace zen {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    Ref(T& p) : id_(static_cast<const Object&>(p).id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

    [[nodiscard]] T* get() const { return static_cast<T*>(detail::lookupObject(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    [[nodiscard]] ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    // The same object seen as another type, empty when it is not one.
    template <class U> [[nodiscard]] Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

} // namespace zen
