// The three singleton bases the app's behaviours derive from. A derived class that overrides
// onCreate calls the base's onCreate first, as it registers the instance there.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace shell {

// Instance always yields one, creating an object for it if needed. A newcomer replaces the stored
// instance and the old one lives on.
template <class T> class Singleton : public zen::Behaviour {
public:
    static inline zen::Ref<T> _instance;
    bool dontDestroyOnLoad = false;

    [[nodiscard]] static T& Instance() {
        if (!_instance) {
            if (T* found = zen::Engine::current().findObjectOfType<T>())
                _instance = zen::Ref<T>(*found);
            else if (T& made = zen::SceneManager::activeScene()
                                   .spawn(zen::plainTypeName(typeid(T)))
                                   .template add<T>();
                     !_instance)
                _instance = zen::Ref<T>(made); // inside a build scope onCreate comes later
        }
        return *_instance;
    }

    void onCreate() override {
        _instance = zen::Ref<T>(static_cast<T&>(*this));
        if (dontDestroyOnLoad)
            object().dontDestroyOnLoad();
    }
};

namespace ovrel {

// The first instance stays the only one: a later one destroys its whole object as it is created.
// Instance never creates one.
template <class T> class Singleton : public zen::Behaviour {
public:
    static inline zen::Ref<T> _instance;
    bool dontDestroyOnLoad = false;

    [[nodiscard]] static T* Instance() { return _instance.get(); }

    void onCreate() override {
        if (_instance && _instance.get() != this) {
            object().destroy();
            return;
        }
        _instance = zen::Ref<T>(static_cast<T&>(*this));
        if (dontDestroyOnLoad)
            object().dontDestroyOnLoad();
    }
};

} // namespace ovrel

namespace Helpers {

// Instance finds or makes one (on an object named after the type); creation registers nothing.
template <class T> class GenericSingleton : public zen::Behaviour {
public:
    static inline zen::Ref<T> instance;

    [[nodiscard]] static T& Instance() {
        if (!instance) {
            T* found = zen::Engine::current().findObjectOfType<T>();
            if (!found)
                found =
                    &zen::SceneManager::activeScene().spawn(zen::plainTypeName(typeid(T))).template add<T>();
            instance = zen::Ref<T>(*found);
        }
        return *instance;
    }
};

} // namespace Helpers

} // namespace shell
