// ClipLibrary: every clip the app can play, by name. Costly clips (music, instrument notes) may be
// registered as makers that run the first time the clip is asked for.
#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class ClipLibrary {
public:
    using Maker = std::function<ClipPtr()>;
    // For whole families of names ("piano:60"); returns null when the name is not its own.
    using Resolver = std::function<ClipPtr(std::string_view name)>;

    void add(ClipPtr clip); // replaces a clip of the same name
    void addLazy(std::string name, Maker maker);
    void addResolver(Resolver resolver);

    // Null (and one warning per name) when nothing is known by that name.
    [[nodiscard]] ClipPtr find(std::string_view name);
    [[nodiscard]] bool has(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> names() const; // sorted; lazy ones included

    // Adds every `<dir>/<name>.wav` as the clip `<name>`, replacing a synthesised one of that name;
    // bad files are logged and skipped. Returns how many were loaded.
    int loadOverrides(const std::string& dir);

private:
    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::map<std::string, Maker, std::less<>> lazy_;
    std::vector<Resolver> resolvers_;
    std::vector<std::string> warned_;
};

} // namespace zen
