/*
 * Runs the callbacks stored per setting, in registration order.
 */
#include "engine/core/ProcessSettings.h"

#include <algorithm>

namespace zen {

void ProcessSettings::remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void ProcessSettings::restoreDefaults() const {
    for (const Entry& e : entries_)
        e.restore();
}

// The getters run now; the returned functions hold the values and setters themselves, so a
// snapshot still writes settings whose entries were removed later. Whatever those setters touch
// must outlive it.
ProcessSettings::Snapshot ProcessSettings::capture() const {
    Snapshot out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(e.capture());
    return out;
}

void ProcessSettings::apply(const Snapshot& snapshot) {
    for (const auto& put : snapshot)
        put();
}

std::vector<std::string> ProcessSettings::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(e.name);
    return out;
}

} // namespace zen
