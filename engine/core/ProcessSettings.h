// ProcessSettings: the settings a scene may change for the whole process (gravity, the fixed step,
// the time scale, multi-touch, the light environment ...). Each owner registers a getter, a setter
// and its default; the engine puts every one back to its default when the active scene unloads,
// so no scene inherits what the one before it changed, however it was left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zen {

class ProcessSettings {
public:
    using Id = uint32_t;
    // Puts each captured setting back to the value it had when captured.
    using Snapshot = std::vector<std::function<void()>>;

    template <class T>
    Id add(std::string name, std::function<T()> get, std::function<void(T)> set, T defaultValue) {
        Entry e;
        e.id = next_++;
        e.name = std::move(name);
        e.restore = [set, defaultValue] { set(defaultValue); };
        e.capture = [get, set]() -> std::function<void()> { return [set, v = get()] { set(v); }; };
        entries_.push_back(std::move(e));
        return entries_.back().id;
    }
    void remove(Id id);

    // Every setting to its default, in the order they were added.
    void restoreDefaults() const;
    [[nodiscard]] Snapshot capture() const;
    static void apply(const Snapshot& snapshot);

    [[nodiscard]] std::vector<std::string> names() const;

private:
    struct Entry {
        Id id = 0;
        std::string name;
        std::function<void()> restore;
        std::function<std::function<void()>()> capture;
    };
    std::vector<Entry> entries_;
    Id next_ = 1;
};

} // namespace zen
