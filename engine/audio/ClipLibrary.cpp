/*
 * Turns names into clips in three stages: finished clips first, then makers waiting for their
 * first request, then resolvers in the order they were added. What a maker or resolver produces is
 * stored as a finished clip, so the next lookup stops at the first stage.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace zen {

void ClipLibrary::add(ClipPtr clip) {
    if (!clip)
        return;
    lazy_.erase(clip->name());
    clips_[clip->name()] = std::move(clip);
}

void ClipLibrary::addLazy(std::string name, Maker maker) {
    clips_.erase(name);
    lazy_[std::move(name)] = std::move(maker);
}

void ClipLibrary::addResolver(Resolver resolver) {
    resolvers_.push_back(std::move(resolver));
}

ClipPtr ClipLibrary::find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    if (auto it = lazy_.find(name); it != lazy_.end()) {
        // The entry is taken out before the maker runs, so the maker runs at most once. A null
        // result is neither stored nor warned about here; the next request goes on to the
        // resolvers.
        Maker maker = std::move(it->second);
        lazy_.erase(it);
        ClipPtr clip = maker();
        if (clip)
            clips_[std::string(name)] = clip;
        return clip;
    }
    for (const Resolver& r : resolvers_)
        if (ClipPtr clip = r(name)) {
            clips_[std::string(name)] = clip;
            return clip;
        }
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        ZEN_LOG_WARN("audio", "no clip named '%.*s'", static_cast<int>(name.size()), name.data());
    }
    return nullptr;
}

bool ClipLibrary::has(std::string_view name) const {
    // Resolvers are not asked, so a name known to a resolver alone counts as absent until find has
    // stored its clip.
    return clips_.find(name) != clips_.end() || lazy_.find(name) != lazy_.end();
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    // No name comes up twice, since add and addLazy each erase it from the other map.
    for (const auto& [n, c] : clips_)
        out.push_back(n);
    for (const auto& [n, m] : lazy_)
        out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

int ClipLibrary::loadOverrides(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return 0;
    int replaced = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // The match is case-sensitive: pop.wav replaces "pop", while pop.WAV is passed over.
        if (entry.path().extension() != ".wav")
            continue;
        std::string name = entry.path().stem().string();
        auto clip = AudioClip::loadWav(entry.path().string(), name);
        if (!clip) {
            ZEN_LOG_WARN("audio", "%s; keeping the synthesised '%s'", clip.error().text().c_str(),
                         name.c_str());
            continue;
        }
        add(clip.value());
        ++replaced;
    }
    return replaced;
}

} // namespace zen
