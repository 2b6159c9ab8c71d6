// Callbacks tied to an object's life. A callback bound to a Ref does nothing once that object is
// destroyed; an event subscription bound to one also drops itself the next time the event fires.
//
//     button.onClick += zen::bound(Ref<Fan>(fan), &Fan::Reset);          // no guard lambda
//     zen::subscribe(dial.onDragBegin, Ref<Cube>(cube), [](Cube& c) { c.hum(); });
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <utility>

namespace zen {

// `fn` is called as fn(T&, args...): a member function pointer or a callable taking the object.
template <class T, class F> [[nodiscard]] auto bound(Ref<T> ref, F fn) {
    return [ref, fn = std::move(fn)](auto&&... args) {
        if (T* object = ref.get())
            std::invoke(fn, *object, std::forward<decltype(args)>(args)...);
    };
}

// Subscribes `fn` (called as fn(T&, args...)) while `ref` lives; returns the subscription id.
template <class T, class F, class... Args> int subscribe(Event<Args...>& event, Ref<T> ref, F fn) {
    auto id = std::make_shared<int>(0);
    // The event owns the listener, so the captured event outlives every call of it.
    *id = event.subscribe([&event, id, ref, fn = std::move(fn)](Args... args) {
        T* object = ref.get();
        if (!object) {
            event.unsubscribe(*id);
            return;
        }
        std::invoke(fn, *object, args...);
    });
    return *id;
}

} // namespace zen
