/*
 * Forwards a component's requests to the engine that owns the frame. Enabling and destroying only
 * change flags here; the engine then runs the hooks, at once for a liveness change and later for a
 * destroy. Routine calls go through the owning object's scene, so they need an attached component.
 * An exception escaping a routine is logged and ends that routine alone.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace zen {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (object_ && !isDestroyed())
        object_->scene().engine().refreshLiveness(*this);
}

void Component::destroy() {
    if (isDestroyed() || !object_)
        return;
    // Marked before queueing, so a second destroy() returns early and the engine's queue holds
    // this component once.
    markDestroyed();
    object_->scene().engine().queueDestroy(*this);
}

std::string Component::typeName() const {
    return plainTypeName(typeid(*this));
}

std::string plainTypeName(const std::type_info& type) {
    int status = 0;
    const char* mangled = type.name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, hence free; on failure the pointer is null, which free
    // accepts.
    std::free(demangled);
    // Namespaces are noise in a dump: "games::maze::MazeSpawner" shows as "MazeSpawner".
    if (size_t colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

RoutineId Component::startRoutine(Routine routine) {
    return object_->scene().engine().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    object_->scene().engine().stopRoutine(id);
}

void Component::stopAllRoutines() {
    object_->scene().engine().stopRoutines(*this);
}

void Routine::promise_type::unhandled_exception() {
    // Swallowing the exception lets the coroutine reach its final suspend point, so the engine
    // sees it as done.
    try {
        throw;
    } catch (const std::exception& e) {
        ZEN_LOG_ERROR("routine", "a routine stopped on an exception: %s", e.what());
    } catch (...) {
        ZEN_LOG_ERROR("routine", "a routine stopped on an unknown exception");
    }
}

} // namespace zen
