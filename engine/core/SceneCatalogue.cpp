/*
 * Keeps one process-wide map from build index to scene entry. A slot can be named first and given
 * its builder later, and lookups go by index, by name, or by text that may be either. Returned
 * pointers aim into the map's nodes, so they survive later registrations but not a clear.
 */
#include "engine/core/SceneCatalogue.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace zen {
namespace {

std::map<int, SceneEntry>& entries() {
    static std::map<int, SceneEntry> e;
    return e;
}

} // namespace

void SceneCatalogue::plan(int buildIndex, std::string name) {
    // Only the index and name are written, so a builder already registered here stays.
    SceneEntry& e = entries()[buildIndex];
    e.buildIndex = buildIndex;
    e.name = std::move(name);
}

void SceneCatalogue::registerScene(int buildIndex, std::string name, SceneBuilder builder, bool landscape) {
    if (buildIndex < 0) {
        ZEN_LOG_ERROR("scene", "scene '%s' has build index %d (expected 0..%d)", name.c_str(), buildIndex,
                      kSceneCount - 1);
        return;
    }
    auto& map = entries();
    // Filling a planned slot or registering the same name again is silent; only a different name
    // over an existing builder warns.
    if (auto it = map.find(buildIndex); it != map.end() && it->second.builder && it->second.name != name)
        ZEN_LOG_WARN("scene", "build index %d: '%s' replaces '%s'", buildIndex, name.c_str(),
                     it->second.name.c_str());
    map[buildIndex] = SceneEntry{buildIndex, std::move(name), std::move(builder), landscape};
}

const SceneEntry* SceneCatalogue::byIndex(int buildIndex) {
    auto it = entries().find(buildIndex);
    return it == entries().end() ? nullptr : &it->second;
}

const SceneEntry* SceneCatalogue::byName(std::string_view name) {
    for (auto& [i, e] : entries())
        if (e.name == name)
            return &e;
    return nullptr;
}

const SceneEntry* SceneCatalogue::byNameOrIndex(std::string_view text) {
    int index = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must parse: "12" is index 12, but "3D" stops at the D and is looked up as a
    // name, as is a number too large for int.
    if (ec == std::errc() && end == text.data() + text.size())
        return byIndex(index);
    return byName(text);
}

std::vector<SceneEntry> SceneCatalogue::all() {
    std::vector<SceneEntry> out;
    for (auto& [i, e] : entries())
        out.push_back(e);
    return out;
}

void SceneCatalogue::clear() {
    entries().clear();
}

} // namespace zen
