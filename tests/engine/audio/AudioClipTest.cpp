/*
 * Feeds hand-built WAV images to AudioClip::parseWav and checks the decoded samples, or the error
 * text and path when the bytes are bad. The helpers assemble a complete file in memory, so each
 * case can vary one header field at a time. The last test writes such an image to disk and lets
 * ClipLibrary::loadOverrides replace a clip that was added under the same name.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zen;

namespace {

// WAV stores numbers lowest byte first, whatever the host does: 0x11223344 is appended as 44 33 22
// 11.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Builds the smallest usual layout: a 44-byte header followed by the data. Nothing is validated,
// so a test can ask for impossible fields such as three channels or a zero rate.
std::vector<uint8_t> wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte preamble, so it is the 44 header bytes less 8, plus
    // the data.
    put32(b, static_cast<uint32_t>(36 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, static_cast<uint16_t>(format));
    put16(b, static_cast<uint16_t>(channels));
    put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4.
    put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    put16(b, static_cast<uint16_t>(channels * bits / 8));
    put16(b, static_cast<uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> int16Data(std::initializer_list<int16_t> v) {
    std::vector<uint8_t> d;
    for (int16_t s : v)
        put16(d, static_cast<uint16_t>(s));
    return d;
}

} // namespace

TEST(AudioClip, ParsesPcmAndFloatWav) {
    // Four values over two channels make two frames, interleaved left then right. Samples are
    // scaled by 32768, so 16384 reads back as 0.5.
    auto stereo =
        AudioClip::parseWav(wav(1, 2, 22050, 16, int16Data({16384, -16384, 0, 32767})), "s", "s.wav");
    ASSERT_TRUE(stereo) << stereo.error().text();
    EXPECT_EQ(stereo.value()->channels(), 2);
    EXPECT_EQ(stereo.value()->frequency(), 22050);
    EXPECT_EQ(stereo.value()->frames(), 2u);
    EXPECT_FLOAT_EQ(stereo.value()->samples()[0], 0.5f);
    EXPECT_FLOAT_EQ(stereo.value()->samples()[1], -0.5f);

    // Two 32-bit floats fill the 8 bytes. Format 3 marks them as IEEE float, so they must come
    // back unscaled.
    std::vector<uint8_t> fdata(8);
    const float f[2] = {0.25f, -1.0f};
    std::memcpy(fdata.data(), f, 8);
    auto mono = AudioClip::parseWav(wav(3, 1, 48000, 32, fdata), "f", "f.wav");
    ASSERT_TRUE(mono) << mono.error().text();
    EXPECT_EQ(mono.value()->frames(), 2u);
    EXPECT_FLOAT_EQ(mono.value()->samples()[0], 0.25f);
    EXPECT_NEAR(mono.value()->length(), 2.f / 48000.f, 1e-9);
}

TEST(AudioClip, RejectsBadWavNamingWhatAndWhere) {
    const std::vector<uint8_t> whole = wav(1, 1, 44100, 16, int16Data({1, 2, 3}));
    // Keeping exactly the 44 header bytes leaves a data chunk that declares 6 bytes with none
    // following.
    const std::vector<uint8_t> truncated(whole.begin(), whole.begin() + 44); // the data chunk cut short
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expected;
    } cases[] = {
        {"not riff", {'J', 'U', 'N', 'K', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE"},
        {"three channels", wav(1, 3, 44100, 16, int16Data({0, 0, 0})), "3 channels"},
        {"adpcm", wav(2, 1, 44100, 4, int16Data({0})), "expected PCM"},
        {"zero rate", wav(1, 1, 0, 16, int16Data({0})), "sample rate 0"},
        {"chunk past the end", truncated, "runs past the end"},
    };
    for (const auto& c : cases) {
        auto r = AudioClip::parseWav(c.bytes, "x", "assets/audio/x.wav");
        ASSERT_FALSE(r) << c.name;
        // Only a fragment is matched, so the message may say more, but it has to name the
        // offending value or problem.
        EXPECT_NE(r.error().what.find(c.expected), std::string::npos) << c.name << ": " << r.error().text();
        EXPECT_EQ(r.error().where, "assets/audio/x.wav") << c.name;
    }
}

TEST(ClipLibrary, WavOverridesReplaceByNameAndBadFilesAreSkipped) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("zen_clips_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto good = wav(1, 1, 8000, 16, int16Data({100, 200, 300}));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before loadOverrides reads it.
    std::ofstream(dir / "pop.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    std::ofstream(dir / "thud.wav") << "garbage";

    ClipLibrary lib;
    // These clips run at 44100 Hz and the good file at 8000 Hz, so the frequency alone tells which
    // version the library holds.
    lib.add(AudioClip::fromFloat("pop", 1, 44100, std::vector<float>(10, 0.1f)));
    lib.add(AudioClip::fromFloat("thud", 1, 44100, std::vector<float>(10, 0.1f)));
    // The count covers only files that were loaded: pop.wav counts, the garbage thud.wav does not,
    // and the existing thud stays.
    EXPECT_EQ(lib.loadOverrides(dir.string()), 1);
    EXPECT_EQ(lib.find("pop")->frequency(), 8000);
    EXPECT_EQ(lib.find("thud")->frequency(), 44100);
    EXPECT_EQ(lib.find("nothing"), nullptr);
    std::filesystem::remove_all(dir);
}
