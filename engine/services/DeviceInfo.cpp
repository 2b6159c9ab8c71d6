/*
 * Answers questions about the machine and keeps one random id per preferences store. Memory size
 * and randomness each come from a replaceable source held in a function-local static, with the
 * operating system as the fallback when none is set. advertisingId() ties the rest together: it
 * reads the stored id, checks it with isUuid(), and only on failure calls newUuid() and stores the
 * result.
 */
#include "engine/services/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace zen {
namespace {

DeviceInfo::EntropySource& entropy() {
    static DeviceInfo::EntropySource source;
    return source;
}

void osRandom(uint8_t* out, size_t n) {
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked, so the loop continues from where the last call
    // ended.
    while (got < n) {
        ssize_t r = getrandom(out + got, n - got, 0);
        if (r <= 0)
            break;
        got += static_cast<size_t>(r);
    }
    if (got < n) { // no kernel entropy: still unique enough per install, though no longer secret
        ZEN_LOG_WARN("services", "getrandom failed; advertising id drawn from the clock-seeded stream");
        // The shift binds tighter than the xor: the seconds move up 20 bits and the process id is
        // mixed into the low end.
        RandomStream rng(static_cast<uint64_t>(getpid()) ^ static_cast<uint64_t>(time(nullptr)) << 20);
        // Starts at got, so bytes the kernel did deliver are kept.
        for (size_t i = got; i < n; ++i)
            out[i] = static_cast<uint8_t>(rng.next());
    }
}

} // namespace

// Reads the first run of digits after the label on the same line; "MemTotal: 16384000 kB" gives
// 16384000 / 1024 = 16000.
int DeviceInfo::parseMemTotalMb(std::string_view text) {
    size_t at = text.find("MemTotal:");
    if (at == std::string_view::npos)
        return -1;
    long long kb = 0;
    bool digits = false;
    // 9 is the length of "MemTotal:".
    for (size_t i = at + 9; i < text.size() && text[i] != '\n'; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            kb = kb * 10 + (text[i] - '0');
            digits = true;
            if (kb > (1ll << 50))
                return -1;
        } else if (digits) {
            break;
        }
    }
    return digits ? static_cast<int>(kb / 1024) : -1;
}

namespace {
DeviceInfo::MemorySource& memorySource() {
    static DeviceInfo::MemorySource source;
    return source;
}
} // namespace

void DeviceInfo::setMemorySource(MemorySource source) {
    memorySource() = std::move(source);
}

int DeviceInfo::systemMemorySize() {
    // The source's answer is returned unchecked, even when it is zero or negative.
    if (memorySource())
        return memorySource()();
    std::ifstream in("/proc/meminfo");
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        // Both -1 (not found) and 0 fall through to sysconf.
        if (int mb = parseMemTotalMb(ss.str()); mb > 0)
            return mb;
    }
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && size > 0)
        return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
    ZEN_LOG_WARN("services", "cannot read the system memory size; reporting 0");
    return 0;
}

std::string DeviceInfo::deviceType() {
    return "Desktop";
}

void DeviceInfo::setEntropySource(EntropySource source) {
    entropy() = std::move(source);
}

std::string DeviceInfo::newUuid() {
    uint8_t b[16];
    if (entropy())
        entropy()(b, sizeof b);
    else
        osRandom(b, sizeof b);
    // These two bytes are patched after either source has filled them, so even a seeded source
    // yields an id that isUuid() accepts.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 dashes and the terminator.
    char s[37];
    std::snprintf(s, sizeof s, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                  b[15]);
    return s;
}

bool DeviceInfo::isUuid(std::string_view s) {
    if (s.size() != 36)
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = s[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    // Character 14 is the high digit of byte 6 and character 19 that of byte 8, the two that
    // newUuid() forces.
    return s[14] == '4' && (s[19] == '8' || s[19] == '9' || s[19] == 'a' || s[19] == 'b');
}

std::string DeviceInfo::advertisingId(Prefs& prefs) {
    std::string id = prefs.getString(kAdvertisingIdKey, "");
    if (isUuid(id))
        return id;
    if (!id.empty())
        ZEN_LOG_WARN("services", "stored %s '%.64s' is not a UUID; making a new one", kAdvertisingIdKey,
                     id.c_str());
    id = newUuid();
    prefs.setString(kAdvertisingIdKey, id);
    return id;
}

std::string DeviceInfo::advertisingId() {
    return advertisingId(Prefs::current());
}

} // namespace zen
