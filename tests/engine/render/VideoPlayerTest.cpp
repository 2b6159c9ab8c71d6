/*
 * Plays small clips through VideoPlayer inside a real Engine and checks which picture is shown,
 * what the clock says and which events fire. The clips are encoded here with FFmpeg functions
 * looked up at run time, and each frame has its own grey so that a picture identifies itself. The
 * fixture encodes one shared clip per suite, and its tests spawn a player, wait for the worker
 * thread, then step the engine by fixed amounts of time. The last tests cover when the FFmpeg
 * libraries get mapped and how a failed load is reported.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FfmpegLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

using namespace zen;

namespace {

bool mapped(const char* soname) {
    struct Search {
        const char* soname;
        bool found = false;
    } search{soname};
    // Walks the objects loaded into the process right now, so it sees a library however it came in
    // and does not load it by asking, as a plain dlopen would.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            // The entry holds a path, so the soname is searched for inside it; the null check
            // comes first because strstr needs a string.
            s.found |= info->dlpi_name && std::strstr(info->dlpi_name, s.soname) != nullptr;
            // Zero keeps the walk going; any other value would end it.
            return 0;
        },
        &search);
    return search.found;
}

// Must stay above kFfmpegMappedAtStart: globals of one source file are initialised in the order
// they are written, and that one reads these names.
const FfmpegSonames kSonames;
// Taken before main, so it does not depend on which test ran before.
const bool kFfmpegMappedAtStart = mapped(kSonames.avutil.c_str()) || mapped(kSonames.avformat.c_str());

// The clips are encoded here through dlsym as well: linking FFmpeg would map it from the start.
template <class F> F resolved(const char* name) {
    // Runs once, on the first lookup of each function type F, and the result is kept: after a
    // failure, later lookups of that type throw as well. The handles are never closed, so the
    // returned pointers stay valid, and RTLD_GLOBAL is what lets dlsym find the names through
    // RTLD_DEFAULT.
    static const bool opened = [] {
        for (const std::string* s : {&kSonames.avutil, &kSonames.avcodec, &kSonames.avformat})
            if (!dlopen(s->c_str(), RTLD_NOW | RTLD_GLOBAL))
                return false;
        return true;
    }();
    void* fn = opened ? dlsym(RTLD_DEFAULT, name) : nullptr;
    if (!fn)
        throw std::runtime_error(std::string("FFmpeg has no ") + name);
    return reinterpret_cast<F>(fn);
}
// The type comes from FFmpeg's own header, but decltype does not evaluate its operand, so no
// symbol is referenced and the linker needs no FFmpeg library. AV(av_frame_alloc)() looks up
// "av_frame_alloc" and calls it.
#define AV(fn) resolved<decltype(&::fn)>(#fn)

constexpr int kSide = 32, kFrames = 10, kFps = 10;

// Frame i: the top half is grey level lumaOf(i), the bottom half near white, so a test can tell both
// which frame is shown and which way up it is.
int lumaOf(int frame) {
    // Frames 0 to 9 give 40 to 175, inside the studio range of 16 to 235. A step of 15 becomes
    // about 17 levels of grey, well over the tolerance of 6 in expectShowing, so neighbouring
    // frames cannot be mistaken for each other.
    return 40 + 15 * frame;
}
int rgbOfLuma(int y) {
    // Luma 40 gives 24 * 255 / 219 = 27 in whole numbers, and 235 gives 255.
    return (y - 16) * 255 / 219;
} // studio-range luma to full-range grey

// A 1 s MPEG-4 clip in an MP4 file, encoded here so the test needs no binary fixture. `indexFirst`
// puts the index before the frames, as a clip made for streaming has it.
void encodeClip(const std::string& path, bool indexFirst = false) {
    AVFormatContext* out = nullptr;
    // The ASSERT_ macros return from the function they stand in, which is why this one returns
    // void.
    ASSERT_GE(AV(avformat_alloc_output_context2)(&out, nullptr, nullptr, path.c_str()), 0);
    const AVCodec* codec = AV(avcodec_find_encoder)(AV_CODEC_ID_MPEG4);
    ASSERT_NE(codec, nullptr);
    AVStream* stream = AV(avformat_new_stream)(out, nullptr);
    AVCodecContext* enc = AV(avcodec_alloc_context3)(codec);
    enc->width = enc->height = kSide;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so the frame number can serve as the timestamp below.
    enc->time_base = {1, kFps};
    enc->framerate = {kFps, 1};
    enc->gop_size = 4;
    enc->qmin = enc->qmax = 2; // flat colours come back within a level or two
    // MP4 keeps the codec's header in the file header and not in the packets. The flag has to be
    // set before the encoder is opened, since that is when the header is produced.
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ASSERT_GE(AV(avcodec_open2)(enc, codec, nullptr), 0);
    // Copied only after avcodec_open2, so that the stream also receives the header data the
    // encoder made.
    ASSERT_GE(AV(avcodec_parameters_from_context)(stream->codecpar, enc), 0);
    // Only a wish: avformat_write_header may choose another time base, so drain converts
    // timestamps to whatever the stream ends up with.
    stream->time_base = enc->time_base;
    ASSERT_GE(AV(avio_open)(&out->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    AVDictionary* muxOptions = nullptr;
    if (indexFirst)
        AV(av_dict_set)(&muxOptions, "movflags", "faststart", 0);
    ASSERT_GE(AV(avformat_write_header)(out, &muxOptions), 0);
    AV(av_dict_free)(&muxOptions);

    AVFrame* frame = AV(av_frame_alloc)();
    frame->format = enc->pix_fmt;
    frame->width = frame->height = kSide;
    ASSERT_GE(AV(av_frame_get_buffer)(frame, 0), 0);
    AVPacket* packet = AV(av_packet_alloc)();
    // Writes out the packets the encoder has ready. A nonzero result ends the loop, whether the
    // encoder wants more input or has been flushed to its end.
    auto drain = [&] {
        while (AV(avcodec_receive_packet)(enc, packet) == 0) {
            packet->duration = 1; // so the container's length covers the last frame
            // The last frame starts at tick 9 and lasts 1, so the clip ends at tick 10, which is 1
            // s at 10 fps.
            AV(av_packet_rescale_ts)(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            AV(av_interleaved_write_frame)(out, packet);
        }
    };
    for (int i = 0; i < kFrames; ++i) {
        // The encoder may still hold a reference to the buffer of the frame sent before; this
        // gives the frame a buffer of its own before the pixels are overwritten.
        ASSERT_GE(AV(av_frame_make_writable)(frame), 0);
        // Rows are linesize bytes apart, which can be more than the width because of padding.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                frame->data[0][y * frame->linesize[0] + x] =
                    static_cast<uint8_t>(y < kSide / 2 ? lumaOf(i) : 235);
        // Both chroma planes are half size each way in YUV 4:2:0, and 128 is neutral, so the
        // picture is pure grey.
        for (int plane = 1; plane < 3; ++plane)
            for (int y = 0; y < kSide / 2; ++y)
                for (int x = 0; x < kSide / 2; ++x)
                    frame->data[plane][y * frame->linesize[plane] + x] = 128;
        frame->pts = i;
        ASSERT_GE(AV(avcodec_send_frame)(enc, frame), 0);
        drain();
    }
    // A null frame tells the encoder that no more input comes; the drain after it collects packets
    // held back until then. Both must happen before the trailer, which completes the index.
    AV(avcodec_send_frame)(enc, nullptr);
    drain();
    // Still writes to the file, so the file is closed only afterwards. With faststart this is also
    // where the index is moved to the front.
    AV(av_write_trailer)(out);
    AV(avio_closep)(&out->pb);
    AV(av_packet_free)(&packet);
    AV(av_frame_free)(&frame);
    AV(avcodec_free_context)(&enc);
    AV(avformat_free_context)(out);
}

// ctest runs every case as its own process, side by side: each process keeps to files of its own.
std::string scratch(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("zen_video_" + std::to_string(getpid()) + "_" + name))
        .string();
}

// Owns the engine and the event counters, which are new for each test, while the clip is encoded
// once and shared. A test spawns a player, waits with stepUntil, then moves the clock with
// stepSeconds.
class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AV(av_log_set_level)(AV_LOG_ERROR);
        clip_ = scratch("test_clip.mp4");
        encodeClip(clip_);
    }
    static void TearDownTestSuite() { std::filesystem::remove(clip_); }

    VideoPlayer& spawnPlayer(const std::string& url) {
        VideoPlayer& p = engine_.activeScene().spawn("Video").add<VideoPlayer>();
        p.url = url;
        // Both counters belong to the fixture, so a test that spawns several players adds up their
        // events unless it resets them.
        p.loopPointReached += [this](VideoPlayer&) { ++loops_; };
        p.finished += [this](VideoPlayer&) { ++finishes_; };
        return p;
    }
    // The worker decodes in real time while frames here are stepped at once: wait for it a little.
    void stepUntil(VideoPlayer& p, bool (VideoPlayer::*state)() const) {
        // Gives up silently after 400 rounds, at least 2 s of sleeping, so callers check the state
        // themselves afterwards.
        for (int i = 0; i < 400 && !(p.*state)(); ++i) {
            engine_.frame(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void stepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest step: kDt as a float is slightly over 1/60, so 0.25 /
        // kDt falls just short of 15 and would be cut to 14.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5); i < n; ++i)
            engine_.frame(kDt);
    }
    // The grey of the shown picture's top and bottom halves.
    static std::pair<int, int> greys(const VideoPlayer& p) {
        const Texture2DData& d = p.texture()->data;
        const int x = d.width / 2;
        // Row 0 is the bottom, so for a height of 32 the top half is sampled at row 28 and the
        // bottom half at row 4, both well away from the seam in the middle where compression can
        // blur the greys.
        return {d.rgba[((d.height - 4) * d.width + x) * 4], d.rgba[(4 * d.width + x) * 4]};
    }
    static void expectShowing(const VideoPlayer& p, int frame) {
        EXPECT_EQ(p.frame(), frame);
        const auto [top, bottom] = greys(p);
        EXPECT_NEAR(top, rgbOfLuma(lumaOf(frame)), 6) << "frame " << frame;
        EXPECT_NEAR(bottom, 255, 6) << "the picture is upside down";
    }

    static constexpr float kDt = 1.f / 60.f;
    static inline std::string clip_;
    Engine engine_;
    int loops_ = 0, finishes_ = 0;
};

TEST_F(VideoPlayerTest, ShowsTheFrameDueAtItsClockAndFinishesAtTheEnd) {
    VideoPlayer& p = spawnPlayer(clip_);
    p.play();
    stepUntil(p, &VideoPlayer::isPrepared);
    ASSERT_TRUE(p.isPrepared()) << p.error();
    EXPECT_EQ(p.width(), kSide);
    EXPECT_EQ(p.height(), kSide);
    EXPECT_EQ(p.frameCount(), kFrames);
    EXPECT_NEAR(p.length(), 1.0, 1e-6);
    expectShowing(p, 0);

    const struct {
        double until; // seconds of clock
        int frame;
    } steps[] = {{0.25, 2}, {0.45, 4}, {0.95, 9}};
    // The clock is expected to start at zero once the player is prepared. The times fall in the
    // middle of a frame, as 0.25 * 10 = 2.5 shows frame 2, so small rounding errors in the clock
    // cannot tip the result.
    double clock = 0.0;
    for (const auto& s : steps) {
        stepSeconds(s.until - clock);
        clock = s.until;
        EXPECT_NEAR(p.time(), s.until, 1e-3);
        EXPECT_TRUE(p.isPlaying());
        expectShowing(p, s.frame);
    }
    EXPECT_EQ(finishes_, 0);
    // Carries the clock from 0.95 past the end at 1.0. Reaching the end raises loopPointReached
    // even when the clip does not loop, and the last picture stays up.
    stepSeconds(0.2);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isFinished());
    EXPECT_FALSE(p.failed());
    EXPECT_EQ(loops_, 1);
    EXPECT_EQ(finishes_, 1);
    expectShowing(p, 9);
    stepSeconds(0.5);
    EXPECT_EQ(finishes_, 1) << "the end is reported once";
}

TEST_F(VideoPlayerTest, LoopsBackToTheStartWithoutFinishing) {
    VideoPlayer& p = spawnPlayer(clip_);
    p.isLooping = true;
    p.play();
    stepUntil(p, &VideoPlayer::isPrepared);
    ASSERT_TRUE(p.isPrepared()) << p.error();
    // Passes the end at 1.0 and 2.0, hence two loops, and leaves 0.55 s on the clock, which is
    // frame 5.
    stepSeconds(2.55);
    EXPECT_EQ(loops_, 2);
    EXPECT_EQ(finishes_, 0);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.55, 1e-3);
    expectShowing(p, 5);
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndStopGoesBackToTheFirstFrame) {
    VideoPlayer& p = spawnPlayer(clip_);
    p.play();
    stepUntil(p, &VideoPlayer::isPrepared);
    ASSERT_TRUE(p.isPrepared()) << p.error();
    stepSeconds(0.35);
    p.pause();
    // Without the pause the clock would reach 0.85. It has to stay at 0.35, so that 0.3 s more of
    // play gives 0.65 and frame 6.
    stepSeconds(0.5);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.35, 1e-3);
    expectShowing(p, 3);
    p.play();
    stepSeconds(0.3);
    expectShowing(p, 6);

    p.stop();
    // The clock is back at zero at once, but the first picture may have to come from the worker
    // again, so the loop below waits for it.
    EXPECT_NEAR(p.time(), 0.0, 1e-9);
    for (int i = 0; i < 400 && p.frame() != 0; ++i) {
        engine_.frame(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    expectShowing(p, 0);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(finishes_, 0);
}

TEST_F(VideoPlayerTest, AClipCutShortPlaysTheFramesItHoldsAndFinishes) {
    const std::string whole = scratch("streaming.mp4");
    const std::string cut = scratch("streaming_cut.mp4");
    encodeClip(whole, true);
    {
        std::ifstream in(whole, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Half the frames' data goes, the index before it stays: a download that stopped early.
        const size_t frames = bytes.find("mdat") + 4;
        ASSERT_LT(frames, bytes.size());
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, frames + (bytes.size() - frames) / 2);
    }
    VideoPlayer& p = spawnPlayer(cut);
    p.play();
    stepUntil(p, &VideoPlayer::isPrepared);
    ASSERT_TRUE(p.isPrepared()) << p.error();
    // Longer than the whole clip, so playback reaches the end wherever the frames run out.
    stepSeconds(1.5);
    EXPECT_TRUE(p.isFinished());
    EXPECT_FALSE(p.failed());
    EXPECT_EQ(finishes_, 1);
    EXPECT_GT(p.frame(), 2);
    // Frame 9 lay in the part cut off, so the last picture must be an earlier one.
    EXPECT_LT(p.frame(), kFrames - 1);
    // The index still promises 1 s; once the frames run out the length is corrected. If frame 5 is
    // the last, it becomes 0.6 s.
    EXPECT_NEAR(p.length(), (p.frame() + 1) / double(kFps), 1e-6) << "the length is where the frames end";
    std::filesystem::remove(whole);
    std::filesystem::remove(cut);
}

TEST_F(VideoPlayerTest, ABadClipIsLoggedWithItsPathAndReportsFinished) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string garbage = scratch("garbage.mp4");
    const std::string cut = scratch("cut.mp4");
    std::ofstream(garbage) << "this is not a video at all, just some words that fill a file";
    {
        std::ifstream whole(clip_, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        // The shared clip was written without faststart, so its index stands after the frames and
        // is lost here. That makes this clip impossible to open, unlike the one in the test above,
        // which kept its index and plays in part.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    }
    const struct {
        const char* what;
        std::string url;
    } cases[] = {{"missing", (dir / "zen_no_such_clip.mp4").string()},
                 {"garbage", garbage},
                 {"cut short", cut},
                 {"no url", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clearRecent();
        // The counter is shared by the players of this test, and each case expects exactly one
        // event.
        finishes_ = 0;
        VideoPlayer& p = spawnPlayer(c.url);
        p.play();
        // A clip that fails also counts as finished, so code waiting for the end of a video is not
        // left hanging.
        stepUntil(p, &VideoPlayer::isFinished);
        EXPECT_TRUE(p.isFinished());
        EXPECT_TRUE(p.failed());
        EXPECT_FALSE(p.isPrepared());
        EXPECT_FALSE(p.isPlaying());
        EXPECT_EQ(finishes_, 1);
        bool logged = false;
        for (const std::string& line : Log::recent())
            logged |= line.find("cannot play '" + c.url + "'") != std::string::npos;
        EXPECT_TRUE(logged) << "no log line names " << c.url;
        p.object().destroy();
        engine_.frame(kDt);
    }
    std::filesystem::remove(garbage);
    std::filesystem::remove(cut);
}

TEST_F(VideoPlayerTest, ADecoderFallingBehindMakesFramesLateNotStuckAndThenTheDueFrameShows) {
    const struct {
        LateFrames policy;
        int frames; // stepped while the decoder is held
    } cases[] = {{LateFrames::Skip, 30}, {LateFrames::Wait, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy == LateFrames::Skip ? "skip" : "wait");
        VideoPlayer& p = spawnPlayer(clip_);
        p.lateFrames = c.policy;
        p.play();
        stepUntil(p, &VideoPlayer::isPlaying);
        ASSERT_TRUE(p.isPlaying()) << p.error();
        // Has to be lifted again before the catch-up loop below, which depends on the decoder
        // delivering new frames.
        holdVideoDecoders(true);
        for (int i = 0; i < 60 && p.lateFrameCount() == 0; ++i) // what was queued before plays out
            engine_.frame(kDt);
        ASSERT_GT(p.lateFrameCount(), 0);
        // Taken after the first late frame, when the queue has run dry, so from here the picture
        // must stand still and the late count must rise by one per step.
        const int64_t before = p.frame();
        const int64_t late = p.lateFrameCount();
        for (int i = 0; i < c.frames; ++i)
            engine_.frame(kDt);
        EXPECT_EQ(p.lateFrameCount() - late, c.frames) << "each frame stepped is late, none waits forever";
        EXPECT_EQ(p.frame(), before) << "the last picture stays up";
        holdVideoDecoders(false);
        // The decoder catches up; the player then shows the newest frame due, skipping the rest.
        const double clock = p.time();
        // The small addition guards the cast: a clock a hair under 0.7 still gives frame 7 and not
        // 6.
        const int due = static_cast<int>(clock * kFps + 1e-6);
        for (int i = 0; i < 400 && p.frame() < due; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // A step of zero lets the player pick up decoded frames without moving its clock, so
            // the due frame stays the same while the worker catches up in real time.
            engine_.frame(0.f);
        }
        EXPECT_NEAR(p.time(), clock, 1e-9);
        expectShowing(p, due);
        p.object().destroy();
        engine_.frame(kDt);
    }
}

TEST_F(VideoPlayerTest, PlayingAgainAfterTheEndReopensTheClipFromItsFirstFrame) {
    VideoPlayer& p = spawnPlayer(clip_);
    p.play();
    stepUntil(p, &VideoPlayer::isPrepared);
    ASSERT_TRUE(p.isPrepared()) << p.error();
    stepSeconds(1.2);
    ASSERT_TRUE(p.isFinished());
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the worker closes the clip
    p.play();
    // The player still shows frame 9 from the first run, so a change to 0 proves the clip was
    // opened again. Steps of zero keep the clock from running past frame 0 while waiting.
    for (int i = 0; i < 400 && p.frame() != 0; ++i) {
        engine_.frame(0.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    expectShowing(p, 0);
    stepSeconds(0.45);
    expectShowing(p, 4);
    // 0.45 + 0.7 = 1.15 s is past the end again, which makes the second finish.
    stepSeconds(0.7);
    EXPECT_TRUE(p.isFinished());
    EXPECT_FALSE(p.failed());
    EXPECT_EQ(finishes_, 2);
}

// A plain TEST and not part of the fixture, because encoding the shared clip would map FFmpeg
// before the player has done anything.
TEST(FfmpegLibrary, IsMappedOnlyOnceAPlayerPrepares) {
    EXPECT_FALSE(kFfmpegMappedAtStart) << "something links FFmpeg into the program again";
    Engine engine;
    VideoPlayer& p = engine.activeScene().spawn("Video").add<VideoPlayer>();
    // The file need not exist: the libraries are loaded before the clip is opened, and the failure
    // then ends the wait through isFinished.
    p.url = (std::filesystem::temp_directory_path() / "zen_no_such_clip.mp4").string();
    p.prepare();
    for (int i = 0; i < 400 && !p.isFinished(); ++i) { // the worker loads them
        engine.frame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const std::string* s : {&kSonames.avutil, &kSonames.swscale, &kSonames.avcodec, &kSonames.avformat})
        EXPECT_TRUE(mapped(s->c_str())) << *s;
}

TEST(FfmpegLibrary, AMissingLibraryOrFunctionIsNamed) {
    FfmpegSonames noLibrary, noFunction;
    // The first library opened, so nothing real is loaded and closed again: FFmpeg's dependencies
    // leave allocations behind when unloaded, which the leak checker would count against us.
    noLibrary.avutil = "libzen_no_such_avutil.so.1";
    // libm opens without trouble but has none of FFmpeg's functions, so this case gets past
    // loading and fails at the function lookup.
    noFunction.avutil = "libm.so.6";
    const struct {
        FfmpegSonames names;
        const char* named;
    } cases[] = {{noLibrary, "cannot load libzen_no_such_avutil.so.1"},
                 {noFunction, "libm.so.6 has no function av_strerror"}};
    for (const auto& c : cases) {
        const auto loaded = loadFfmpeg(c.names);
        ASSERT_FALSE(loaded.ok()) << c.named;
        EXPECT_NE(loaded.error().text().find(c.named), std::string::npos) << loaded.error().text();
    }
}

} // namespace
