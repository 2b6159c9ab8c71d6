/*
 * Checks the identifiers and hardware facts DeviceInfo reports. The advertising id lives in a
 * Prefs store: it is created on first use, read back afterwards and replaced if what is stored is
 * not a UUID. Random bytes come from a replaceable source shared by all callers, so a test that
 * sets one must put the default back.
 */
#include "engine/services/DeviceInfo.h"

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace zen;

TEST(DeviceInfo, AdvertisingIdIsStablePerStoreAndNewForANewOne) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zen_devinfo_" + std::to_string(getpid()) + ".db"))
            .string();
    std::string first;
    {
        // Leaving this scope releases the store, so the reopened one must read the id from the
        // file.
        auto prefs = Prefs::open(path);
        ASSERT_TRUE(prefs) << prefs.error().text();
        first = DeviceInfo::advertisingId(*prefs.value());
        EXPECT_TRUE(DeviceInfo::isUuid(first)) << first;
        EXPECT_EQ(DeviceInfo::advertisingId(*prefs.value()), first);
    }
    {
        auto reopened = Prefs::open(path);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(DeviceInfo::advertisingId(*reopened.value()), first);
    }
    auto fresh = Prefs::inMemory();
    const std::string other = DeviceInfo::advertisingId(*fresh);
    EXPECT_TRUE(DeviceInfo::isUuid(other));
    EXPECT_NE(other, first);

    // A damaged stored id is replaced, not passed on.
    fresh->setString(DeviceInfo::kAdvertisingIdKey, "not-a-uuid");
    const std::string replaced = DeviceInfo::advertisingId(*fresh);
    EXPECT_TRUE(DeviceInfo::isUuid(replaced));
    EXPECT_EQ(fresh->getString(DeviceInfo::kAdvertisingIdKey), replaced);
    // The database may leave -wal and -shm files beside it; removing one that does not exist is no
    // error.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
}

TEST(DeviceInfo, SeededEntropyGivesRepeatableIds) {
    // Keeps no state between calls: it gives 1, 38, 75 and so on each time, which is why the two
    // ids below come out equal.
    auto seeded = [](uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<uint8_t>(i * 37 + 1);
    };
    DeviceInfo::setEntropySource(seeded);
    const std::string a = DeviceInfo::newUuid(), b = DeviceInfo::newUuid();
    // Null brings back the default source, which the last check here needs to get two different
    // ids.
    DeviceInfo::setEntropySource(nullptr);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(DeviceInfo::isUuid(a));
    EXPECT_NE(DeviceInfo::newUuid(), DeviceInfo::newUuid());
}

TEST(DeviceInfo, MemoryAndType) {
    // Kilobytes are divided by 1024 and rounded down: 16315460 / 1024 is 15933.07. A missing line
    // or one without a number gives -1.
    EXPECT_EQ(DeviceInfo::parseMemTotalMb("MemTotal:       16315460 kB\nMemFree: 1 kB\n"), 15933);
    EXPECT_EQ(DeviceInfo::parseMemTotalMb("MemFree: 1 kB\n"), -1);
    EXPECT_EQ(DeviceInfo::parseMemTotalMb("MemTotal: kB\n"), -1);
    EXPECT_GT(DeviceInfo::systemMemorySize(), 64);
    EXPECT_EQ(DeviceInfo::deviceType(), "Desktop");
}
