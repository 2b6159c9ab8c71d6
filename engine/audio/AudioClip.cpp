/*
 * Turns raw samples or WAV bytes into clips of interleaved float audio. Loading a path reads the
 * whole file and passes the bytes to the parser, which walks the RIFF chunks, decodes the data
 * chunk to floats and builds the clip through the same factory as the in-memory routes. The
 * constructor is therefore the one place where channel count, sample rate and sample values are
 * normalised. Parsing problems come back as an Error with the location, while bad constructor
 * arguments or loop points are logged and replaced.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zen {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    // This must come before the resize below and before any call to frames(), since both divide by
    // channels_ and a count of 0 would break them.
    if (channels_ != 1 && channels_ != 2) {
        ZEN_LOG_ERROR("audio", "clip '%s': %d channels, expected 1 or 2; playing it as mono", name_.c_str(),
                      channels_);
        channels_ = 1;
    }
    if (sampleRate_ <= 0) {
        ZEN_LOG_ERROR("audio", "clip '%s': sample rate %d, expected > 0; using 44100", name_.c_str(),
                      sampleRate_);
        sampleRate_ = 44100;
    }
    // Drops a trailing partial frame so that the size is a whole number of frames: 5 stereo
    // samples become 4.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    // NaN and infinities become silence. The finite test has to come first, because std::clamp
    // hands a NaN back unchanged.
    for (float& s : samples_)
        s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, int channels, int sampleRate,
                                                std::span<const int16_t> samples) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    for (size_t i = 0; i < samples.size(); ++i)
        f[i] = static_cast<float>(samples[i]) / 32768.f;
    return fromFloat(std::move(name), channels, sampleRate, std::move(f));
}

void AudioClip::setLoopPoints(size_t start, size_t end) {
    // The end is exclusive, so end == frames() is accepted. An empty or reversed range clears any
    // earlier loop, and the cleared LoopPoints tests false, which means the whole clip.
    if (start >= end || end > frames()) {
        ZEN_LOG_ERROR("audio", "clip '%s': loop %zu..%zu outside its %zu frames; looping it whole",
                      name_.c_str(), start, end, frames());
        loop_ = {};
        return;
    }
    loop_ = {start, end};
}

// Scans every sample on each call; an empty clip gives 0, and the constructor's clamp keeps the
// result at or below 1.
float AudioClip::peak() const {
    float p = 0.f;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

namespace {

// The top byte is widened to unsigned before the shift, since a value of 128 or more moved up 24
// bits does not fit a signed int.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::parseWav(std::span<const uint8_t> b, std::string name,
                                                       const std::string& where) {
    auto fail = [&](std::string what) { return Error{std::move(what), where}; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFmt = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        size_t size = le32(chunk + 4);
        size_t body = pos + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, and
        // every later read inside the chunk rests on this check.
        if (size > b.size() - body)
            return fail("chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' at byte " +
                        std::to_string(pos) + " runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                return fail("fmt chunk of " + std::to_string(size) + " bytes, expected at least 16");
            format = le16(b.data() + body);
            channels = le16(b.data() + body + 2);
            // A rate above the int range turns negative here and is then rejected by the rate
            // check in the data branch.
            rate = static_cast<int>(le32(b.data() + body + 4));
            bits = le16(b.data() + body + 14);
            if (format == 0xFFFE && size >= 26) // WAVE_FORMAT_EXTENSIBLE: the sub-format's first word
                format = le16(b.data() + body + 24);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt)
                return fail("data chunk before the fmt chunk");
            if (channels != 1 && channels != 2)
                return fail(std::to_string(channels) + " channels, expected 1 or 2");
            if (rate <= 0)
                return fail("sample rate " + std::to_string(rate) + ", expected > 0");
            const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = format == 3 && bits == 32;
            if (!pcm && !flt)
                return fail("format " + std::to_string(format) + " with " + std::to_string(bits) +
                            " bits, expected PCM 8/16/24/32-bit or float 32-bit");
            const size_t width = static_cast<size_t>(bits / 8);
            // Leftover bytes too short for a sample are ignored: 7 bytes of 16-bit data give 3
            // samples.
            const size_t count = size / width;
            std::vector<float> out(count);
            const uint8_t* d = b.data() + body;
            for (size_t i = 0; i < count; ++i, d += width) {
                if (flt) {
                    // Assembling the bits first makes the result independent of the host's byte
                    // order; memcpy then reinterprets them as a float without converting the
                    // value.
                    uint32_t u = le32(d);
                    std::memcpy(&out[i], &u, 4);
                } else if (bits == 8) {
                    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255
                    // about 0.992.
                    out[i] = (static_cast<float>(d[0]) - 128.f) / 128.f;
                } else if (bits == 16) {
                    out[i] = static_cast<float>(static_cast<int16_t>(le16(d))) / 32768.f;
                } else if (bits == 24) {
                    // The three bytes go into the top of a 32-bit word and are shifted back down
                    // to extend the sign: FF FF FF becomes FFFFFF00, then -1.
                    int32_t v =
                        static_cast<int32_t>((d[0] << 8) | (d[1] << 16) | (uint32_t(d[2]) << 24)) >> 8;
                    out[i] = static_cast<float>(v) / 8388608.f;
                } else {
                    out[i] = static_cast<float>(static_cast<int32_t>(le32(d))) / 2147483648.f;
                }
            }
            // The first data chunk ends the parse, so chunks after it are not examined.
            return fromFloat(std::move(name), channels, rate, std::move(out));
        }
        // Also how unknown chunks are skipped. A 5-byte chunk with its body at 20 puts the next
        // header at 26.
        pos = body + size + (size & 1); // chunks are padded to an even length
    }
    return fail(haveFmt ? "no data chunk" : "no fmt chunk");
}

Result<std::shared_ptr<AudioClip>> AudioClip::loadWav(const std::string& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error{"cannot open the file", path};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseWav(bytes, std::move(name), path);
}

} // namespace zen
