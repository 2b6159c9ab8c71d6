// The three singleton behaviour bases: one shared instance of a type, kept or replaced in three ways.
// A derived class that overrides onCreate calls the base's onCreate first, as it registers the
// instance there.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace zen {

// Instance always yields one, creating an object for it if needed. A newcomer replaces the stored
// instance and the old one lives on.
template <class T> class Singleton : public Behaviour {
public:
    static inline Ref<T> _instance;
    bool dontDestroyOnLoad = false;

    [[nodiscard]] static T& Instance() {
        if (!_instance) {
            if (T* found = Engine::current().findObjectOfType<T>())
                _instance = Ref<T>(*found);
            else if (T& made = SceneManager::activeScene().spawn(plainTypeName(typeid(T))).template add<T>();
                     !_instance)
                _instance = Ref<T>(made); // inside a build scope onCreate comes later
        }
        return *_instance;
    }

    void onCreate() override {
        _instance = Ref<T>(static_cast<T&>(*this));
        if (dontDestroyOnLoad)
            object().dontDestroyOnLoad();
    }
};

namespace ovrel {

// The first instance stays the only one: a later one destroys its whole object as it is created.
// Instance never creates one.
template <class T> class Singleton : public Behaviour {
public:
    static inline Ref<T> _instance;
    bool dontDestroyOnLoad = false;

    [[nodiscard]] static T* Instance() { return _instance.get(); }

    void onCreate() override {
        if (_instance && _instance.get() != this) {
            object().destroy();
            return;
        }
        _instance = Ref<T>(static_cast<T&>(*this));
        if (dontDestroyOnLoad)
            object().dontDestroyOnLoad();
    }
};

} // namespace ovrel

namespace Helpers {

// Instance finds or makes one (on an object named after the type); creation registers nothing.
template <class T> class GenericSingleton : public Behaviour {
public:
    static inline Ref<T> instance;

    [[nodiscard]] static T& Instance() {
        if (!instance) {
            T* found = Engine::current().findObjectOfType<T>();
            if (!found)
                found = &SceneManager::activeScene().spawn(plainTypeName(typeid(T))).template add<T>();
            instance = Ref<T>(*found);
        }
        return *instance;
    }
};

} // namespace Helpers

} // namespace zen
