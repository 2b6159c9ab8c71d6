/*
 * Gathers the state of the engine into one JSON document and returns it as text or writes it to a
 * file. The scene, clock, preferences and log come first, then the fields each system reports
 * through an Inspector, then a flat list of scene objects with their components. Reported values
 * pass through one recursive conversion to JSON.
 */
#include "engine/harness/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace zen::harness {
namespace {

using nlohmann::json;

// Arrays and objects recurse through their shared pointers, which must not be null or form a
// cycle. An unset value becomes null.
json toJson(const InspectValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, std::shared_ptr<InspectArray>>) {
                json a = json::array();
                for (const auto& item : *v)
                    a.push_back(toJson(item));
                return a;
            } else if constexpr (std::is_same_v<V, std::shared_ptr<InspectObject>>) {
                json o = json::object();
                for (const auto& [k, item] : *v)
                    o[k] = toJson(item);
                return o;
            } else if constexpr (std::is_same_v<V, double>) {
                // JSON has no notation for NaN or infinity, so both are written as null.
                return std::isfinite(v) ? json(v) : json(nullptr);
            } else
                return v;
        },
        value.v);
}

json vecJson(vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Appends the object and then its descendants, depth first, so a parent stands before its children
// and "path" carries the hierarchy. A destroyed object is left out together with everything below
// it.
void dumpObject(SceneObject& o, json& out) {
    if (o.isDestroyed())
        return;
    const Transform& t = o.transform();
    json obj = {{"path", o.path()},
                {"name", o.name()},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"tag", o.tag()},
                {"layer", o.layer()},
                {"position", vecJson(t.position())},
                {"rotation", vecJson(t.eulerAngles())},
                {"scale", vecJson(t.lossyScale())}};
    json components = json::array();
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (c.isDestroyed())
            continue;
        json cj = {{"type", c.typeName()}, {"enabled", c.enabled()}};
        // Declared outside the try, so fields reported before an exception are still written and
        // the dump goes on with the next component.
        Inspector inspector;
        try {
            c.inspect(inspector);
        } catch (const std::exception& e) {
            ZEN_LOG_WARN("harness", "%s: %s inspect threw '%s'", o.path().c_str(), c.typeName().c_str(),
                         e.what());
        }
        // These come after "type" and "enabled", so a reported field with either name replaces the
        // standard one.
        for (const auto& [k, v] : inspector.fields())
            cj[k] = toJson(v);
        components.push_back(std::move(cj));
    }
    obj["components"] = std::move(components);
    out.push_back(std::move(obj));
    for (size_t i = 0; i < o.childCount(); ++i)
        dumpObject(o.child(i), out);
}

} // namespace

std::string stateDumpJson(Engine& engine) {
    Scene& scene = engine.activeScene();
    json dump = {{"scene", {{"name", scene.name()}, {"index", scene.buildIndex()}}},
                 {"frame", Time::frameCount()},
                 {"time", Time::time()},
                 {"timeScale", Time::timeScale()}};
    json prefs = json::object();
    for (const auto& [key, value] : Prefs::current().all()) {
        switch (value.type) {
        case PrefType::Int:
            prefs[key] = value.i;
            break;
        case PrefType::Float:
            prefs[key] = value.f;
            break;
        case PrefType::String:
            prefs[key] = value.s;
            break;
        }
    }
    dump["prefs"] = std::move(prefs);
    dump["log"] = Log::recent();
    // Keeps the key present when no system reports "audio"; one that does replaces the empty array
    // below.
    dump["audio"] = json::array();
    for (const auto& system : engine.systems()) {
        Inspector inspector;
        system->inspect(inspector);
        // System fields land at the top level beside "scene" and "prefs", so an equal name
        // overwrites the earlier entry. "objects" is set after this loop and wins over a field of
        // that name.
        for (const auto& [k, v] : inspector.fields())
            dump[k] = toJson(v);
    }
    json objects = json::array();
    // Objects of the active scene come first, then those of the persistent scene.
    for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
        for (size_t i = 0; i < s->rootCount(); ++i)
            dumpObject(s->root(i), objects);
    dump["objects"] = std::move(objects);
    return dump.dump(1);
}

bool writeStateDump(Engine& engine, const std::string& path) {
    // Opening empties an existing file, and it happens before the dump is built, so a path that
    // cannot be opened fails without that work.
    std::ofstream out(path);
    if (!out) {
        ZEN_LOG_ERROR("harness", "cannot write the state dump to %s", path.c_str());
        return false;
    }
    out << stateDumpJson(engine) << "\n";
    return static_cast<bool>(out);
}

} // namespace zen::harness
