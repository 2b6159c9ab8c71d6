// DeviceInfo: what the app may learn about the machine: memory, device type, and a per-installation
// advertising id that is made once and kept in the preferences store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zen {

class Prefs;

class DeviceInfo {
public:
    static constexpr const char* kAdvertisingIdKey = "advertising_id";

    // Physical memory in MB (MemTotal of /proc/meminfo, else sysconf), or what the memory source
    // set below says.
    [[nodiscard]] static int systemMemorySize();
    // Stands in for the machine's memory (a test of a low-end device); null goes back to the machine.
    using MemorySource = std::function<int()>;
    static void setMemorySource(MemorySource source);
    // "Desktop" here; phones and tablets would say "Handheld".
    [[nodiscard]] static std::string deviceType();

    // The id stored in `prefs`; a missing or malformed one is replaced by a new random UUID v4.
    [[nodiscard]] static std::string advertisingId(Prefs& prefs);
    [[nodiscard]] static std::string advertisingId(); // of Prefs::current()

    // Where new ids get their randomness: the OS by default. A headless run may set a seeded source
    // so its state dumps repeat; null goes back to the OS.
    using EntropySource = std::function<void(uint8_t* out, size_t n)>;
    static void setEntropySource(EntropySource source);

    [[nodiscard]] static std::string newUuid();
    [[nodiscard]] static bool isUuid(std::string_view s); // lower-case 8-4-4-4-12 hex, version 4
    // MemTotal in MB from the text of /proc/meminfo; -1 when it is not there.
    [[nodiscard]] static int parseMemTotalMb(std::string_view meminfo);
};

} // namespace zen
