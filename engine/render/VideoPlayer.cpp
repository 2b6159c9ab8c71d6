#include "engine/render/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FfmpegLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zen {

namespace {

// Enough to ride out a busy core in a window (an eighth of a second of a 24 fps clip, which decodes
// in well under a millisecond a frame); each frame more costs a picture's memory, and a fixed-clock
// run outpaces any queue anyway.
constexpr size_t kQueuedFrames = 3;
// Larger frames than this are refused: the clip is a texture, not a film.
constexpr int kMaxSide = 4096;
// With LateFrames::Wait, how long a frame waits for a due picture: the decoder runs ahead, so this
// is only reached by a decoder that is stuck, which then costs a stutter, not a freeze.
constexpr auto kDueFrameWait = std::chrono::milliseconds(100);
// With LateFrames::Wait, the first frame after prepare() waits while FFmpeg loads, the clip opens
// and the queue fills, so a run is prepared on the same frame, with the same lead, every time.
constexpr auto kPrepareWait = std::chrono::seconds(2);
// One FFmpeg thread: the clip decodes at many times its rate on one core, and each frame thread
// of libavcodec holds its own copy of the decoder state and pictures.
constexpr int kDecoderThreads = 1;

std::atomic<LateFrames> defaultLate{LateFrames::Wait};
std::atomic<bool> decodersHeld{false};

// Only reached once the worker has found the libraries loaded.
const FfmpegLibrary& ff() {
    return ffmpegLibrary().value();
}

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff().av_strerror(code, text, sizeof text);
    return text;
}

void quietFfmpeg() {
    // Failures reach the player as error codes and are logged once by it, with the clip's path.
    static std::once_flag once;
    std::call_once(once, [] { ff().av_log_set_level(AV_LOG_QUIET); });
}

// Gives the pages of freed decoder state and pictures back to the system: glibc keeps a freed
// arena's memory mapped, so a finished clip would otherwise stay in the process's footprint.
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The size frames are converted to: the clip's own, or fitted inside the largest size shown.
std::pair<int, int> outputSize(int w, int h, int maxW, int maxH) {
    double scale = 1.0;
    if (maxW > 0)
        scale = std::min(scale, static_cast<double>(maxW) / w);
    if (maxH > 0)
        scale = std::min(scale, static_cast<double>(maxH) / h);
    if (scale * scale > 0.75)
        return {w, h};
    return {std::max(1, static_cast<int>(std::lround(w * scale))),
            std::max(1, static_cast<int>(std::lround(h * scale)))};
}

struct Frame {
    double at = 0.0;  // seconds since the start of playing, across loops
    double pts = 0.0; // seconds within the clip
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct FormatCloser {
    void operator()(AVFormatContext* f) const { ff().avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { ff().avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { ff().av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { ff().av_packet_free(&p); }
};
struct ScalerFree {
    void operator()(SwsContext* s) const { ff().sws_freeContext(s); }
};

// An open clip: everything FFmpeg holds for it, freed together (the format last).
struct OpenClip {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    std::unique_ptr<AVPacket, PacketFree> packet;
    std::unique_ptr<AVFrame, FrameFree> picture;
    std::unique_ptr<SwsContext, ScalerFree> scaler;
    AVStream* stream = nullptr;
    int streamIndex = -1;
    double timeBase = 0.0, rate = 25.0, length = 0.0;
    int64_t startTs = 0, frameCount = 0;

    // Empty, or why the clip cannot be played.
    std::string open(const std::string& path) {
        const FfmpegLibrary& av = ff();
        AVFormatContext* rawFormat = nullptr;
        if (const int rc = av.avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); rc < 0)
            return avError(rc);
        format.reset(rawFormat);
        if (const int rc = av.avformat_find_stream_info(format.get(), nullptr); rc < 0)
            return "no stream information (" + avError(rc) + ")";
        const AVCodec* decoder = nullptr;
        streamIndex = av.av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (streamIndex < 0 || !decoder)
            return streamIndex == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video stream"
                                                            : "no video stream";
        stream = format->streams[streamIndex];
        codec.reset(av.avcodec_alloc_context3(decoder));
        if (!codec)
            return "out of memory for the decoder";
        if (const int rc = av.avcodec_parameters_to_context(codec.get(), stream->codecpar); rc < 0)
            return "bad codec parameters (" + avError(rc) + ")";
        codec->thread_count = kDecoderThreads;
        if (const int rc = av.avcodec_open2(codec.get(), decoder, nullptr); rc < 0)
            return std::string("cannot open the ") + decoder->name + " decoder (" + avError(rc) + ")";
        if (codec->width <= 0 || codec->height <= 0 || codec->width > kMaxSide || codec->height > kMaxSide)
            return "unsupported frame size " + std::to_string(codec->width) + "x" +
                   std::to_string(codec->height);
        packet.reset(av.av_packet_alloc());
        picture.reset(av.av_frame_alloc());
        if (!packet || !picture)
            return "out of memory for the decoder";

        timeBase = av_q2d(stream->time_base);
        startTs = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        rate = av_q2d(av.av_guess_frame_rate(format.get(), stream, nullptr));
        if (!(rate > 0.0 && rate < 1000.0))
            rate = 25.0;
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            length = static_cast<double>(stream->duration) * timeBase;
        else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            length = static_cast<double>(format->duration) / AV_TIME_BASE;
        frameCount = stream->nb_frames > 0 ? stream->nb_frames : std::llround(length * rate);
        return {};
    }
};

} // namespace

void holdVideoDecoders(bool held) {
    decodersHeld = held;
}

void VideoPlayer::setDefaultLateFrames(LateFrames policy) {
    defaultLate = policy;
}

LateFrames VideoPlayer::defaultLateFrames() {
    return defaultLate;
}

// Everything between the main thread and the worker is guarded by `mutex`; the FFmpeg state lives
// only on the worker.
struct VideoPlayer::Decoder {
    Decoder(std::string clip, bool loop, int maxW, int maxH)
        : path(std::move(clip)), maxWidth(maxW), maxHeight(maxH), looping(loop) {
        thread = std::thread([this] { run(); });
    }
    ~Decoder() {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }

    const std::string path;
    const int maxWidth, maxHeight;
    std::atomic<bool> looping;

    std::mutex mutex;
    std::condition_variable wake;       // the worker: room in the queue, a restart or quit
    std::condition_variable frameReady; // the main thread: a frame, the end or a failure
    std::deque<Frame> queue;
    std::vector<std::vector<uint8_t>> spare; // pixel buffers handed back for reuse
    bool quit = false;
    bool restart = false;
    uint64_t generation = 0; // bumped by each restart: frames decoded before it are dropped
    // What the worker found.
    std::string error;    // set once: the clip cannot be played
    std::string endNote;  // set when the stream broke off after some frames
    bool ended = false;   // no more frames until a restart; the clip is closed
    bool opened = false;  // the stream's facts below are known
    double passEnd = 0.0; // end of the clip's last frame, known from the first end reached
    double length = 0.0, frameRate = 0.0;
    int64_t frameCount = 0;

    std::thread thread;

    // A shown frame's buffer, for the worker to fill again; dropped once the clip has closed.
    void giveBack(std::vector<uint8_t>&& rgba) {
        std::vector<uint8_t> drop;
        std::lock_guard lock(mutex);
        if (ended)
            drop = std::move(rgba);
        else
            spare.push_back(std::move(rgba));
    }

private:
    int64_t framesEver = 0;
    double passOffset = 0.0;

    void run();
    // Decodes into the queue until the clip ends for good (true) or the player goes (false).
    bool decode(OpenClip& clip);
    void publishFailure(std::string reason) {
        std::lock_guard lock(mutex);
        error = std::move(reason);
        frameReady.notify_all();
    }
};

void VideoPlayer::Decoder::run() {
    // FFmpeg loads here rather than in prepare(): opening its libraries takes tens of milliseconds.
    if (const auto& library = ffmpegLibrary(); !library)
        return publishFailure(library.error().text());
    quietFfmpeg();
    for (;;) {
        {
            OpenClip clip;
            if (std::string why = clip.open(path); !why.empty()) {
                if (framesEver == 0)
                    return publishFailure(why);
                std::lock_guard lock(mutex);
                ended = true;
                endNote = "cannot open it again (" + why + ")";
                frameReady.notify_all();
            } else {
                {
                    std::lock_guard lock(mutex);
                    if (!opened) {
                        opened = true;
                        frameRate = clip.rate;
                        length = clip.length;
                        frameCount = clip.frameCount;
                    }
                }
                if (!decode(clip))
                    return;
            }
        } // the clip's FFmpeg state is freed here
        std::vector<std::vector<uint8_t>> unused;
        {
            std::lock_guard lock(mutex);
            unused.swap(spare);
        }
        unused.clear();
        returnFreedMemory();
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return quit || restart; });
        if (quit)
            return;
        restart = false;
        ended = false;
        passOffset = 0.0;
    }
}

bool VideoPlayer::Decoder::decode(OpenClip& clip) {
    const FfmpegLibrary& av = ff();
    const double rate = clip.rate;
    bool draining = false;
    int64_t framesThisPass = 0;
    double lastPts = -1.0;
    auto rewind = [&]() -> bool {
        draining = false;
        framesThisPass = 0;
        lastPts = -1.0;
        av.avcodec_flush_buffers(clip.codec.get());
        return av.av_seek_frame(clip.format.get(), clip.streamIndex, clip.startTs, AVSEEK_FLAG_BACKWARD) >= 0;
    };
    // The end of a pass: loop on (true), or the clip has ended for good (false).
    auto endPass = [&](const std::string& note) -> bool {
        const double end = lastPts + 1.0 / rate;
        std::unique_lock lock(mutex);
        if (passEnd <= 0.0)
            passEnd = end;
        std::string why = note;
        if (framesThisPass > 0 && looping && note.empty()) {
            passOffset += passEnd;
            lock.unlock();
            if (rewind())
                return true;
            lock.lock();
            why = "cannot seek back to its start";
        }
        ended = true;
        if (endNote.empty())
            endNote = why;
        frameReady.notify_all();
        return false;
    };

    for (;;) {
        uint64_t myGeneration = 0;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return quit || restart || queue.size() < kQueuedFrames; });
            while (decodersHeld && !quit)
                wake.wait_for(lock, std::chrono::milliseconds(1));
            if (quit)
                return false;
            if (restart) {
                restart = false;
                passOffset = 0.0;
                lock.unlock();
                if (!rewind()) {
                    lock.lock();
                    ended = true;
                    endNote = "cannot seek back to its start";
                    frameReady.notify_all();
                    return true;
                }
                continue;
            }
            myGeneration = generation;
        }

        const int got = av.avcodec_receive_frame(clip.codec.get(), clip.picture.get());
        if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && draining)) { // nothing more will come
            if (framesEver == 0) {
                publishFailure("no frame could be decoded");
                return false;
            }
            if (!endPass(""))
                return true;
            continue;
        }
        if (got == AVERROR(EAGAIN)) {
            const int read = av.av_read_frame(clip.format.get(), clip.packet.get());
            if (read < 0) {
                av.avcodec_send_packet(clip.codec.get(), nullptr); // flush the frames still held back
                draining = true;
                continue;
            }
            if (clip.packet->stream_index == clip.streamIndex) {
                const int sent = av.avcodec_send_packet(clip.codec.get(), clip.packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN) && framesEver == 0) {
                    av.av_packet_unref(clip.packet.get());
                    publishFailure("undecodable video (" + avError(sent) + ")");
                    return false;
                }
            }
            av.av_packet_unref(clip.packet.get());
            continue;
        }
        if (got < 0) {
            if (framesEver == 0) {
                publishFailure("undecodable video (" + avError(got) + ")");
                return false;
            }
            if (!endPass("the stream broke off (" + avError(got) + ")"))
                return true;
            continue;
        }

        AVFrame* picture = clip.picture.get();
        const int w = picture->width, h = picture->height;
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            av.av_frame_unref(picture);
            continue;
        }
        const int64_t ts = picture->best_effort_timestamp;
        double pts = ts != AV_NOPTS_VALUE ? static_cast<double>(ts - clip.startTs) * clip.timeBase
                                          : lastPts + 1.0 / rate;
        if (pts < lastPts) // a broken timestamp must not run the clock backwards
            pts = lastPts + 1.0 / rate;
        pts = std::max(pts, 0.0);
        lastPts = pts;

        const auto [outW, outH] = outputSize(w, h, maxWidth, maxHeight);
        clip.scaler.reset(av.sws_getCachedContext(clip.scaler.release(), w, h,
                                                  static_cast<AVPixelFormat>(picture->format), outW, outH,
                                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!clip.scaler) {
            av.av_frame_unref(picture);
            if (framesEver == 0) {
                publishFailure("cannot convert its pixel format to RGBA");
                return false;
            }
            continue;
        }
        std::vector<uint8_t> rgba;
        {
            std::lock_guard lock(mutex);
            if (!spare.empty()) {
                rgba = std::move(spare.back());
                spare.pop_back();
            }
        }
        const size_t rowBytes = static_cast<size_t>(outW) * 4;
        rgba.resize(rowBytes * static_cast<size_t>(outH));
        // Textures keep row 0 at the bottom and decoders give the top row first: writing from the
        // last row up turns the picture in the same pass.
        uint8_t* dst[4] = {rgba.data() + rowBytes * static_cast<size_t>(outH - 1), nullptr, nullptr, nullptr};
        int dstStride[4] = {-static_cast<int>(rowBytes), 0, 0, 0};
        av.sws_scale(clip.scaler.get(), picture->data, picture->linesize, 0, h, dst, dstStride);
        av.av_frame_unref(picture);
        ++framesThisPass;
        ++framesEver;

        std::lock_guard lock(mutex);
        if (generation != myGeneration || restart) {
            spare.push_back(std::move(rgba)); // decoded for a pass that was abandoned
            continue;
        }
        queue.push_back(Frame{passOffset + pts, pts, outW, outH, std::move(rgba)});
        frameReady.notify_all();
    }
}

// ---------------------------------------------------------------------------------------------------

VideoPlayer::VideoPlayer() : texture_(std::make_shared<Texture>()) {
    // Transparent until the first frame, so an image showing it draws nothing meanwhile.
    texture_->data.width = texture_->data.height = 1;
    texture_->data.rgba = {0, 0, 0, 0};
    texture_->repeat = false;
    texture_->mipmaps = false; // a new picture every frame: mipmaps would cost more than they give
}

VideoPlayer::~VideoPlayer() = default;

std::shared_ptr<Texture2DData> VideoPlayer::textureData() const {
    return std::shared_ptr<Texture2DData>(texture_, &texture_->data);
}

void VideoPlayer::prepare() {
    if (decoder_ && !failed() && decoder_->path == url)
        return;
    decoder_.reset();
    error_.clear();
    prepared_ = playing_ = finished_ = false;
    clock_ = length_ = frameRate_ = 0.0;
    playTime_ = 0.0;
    shownPts_ = -1.0;
    frameCount_ = 0;
    frame_ = -1;
    pass_ = 0;
    if (url.empty()) {
        fail("no clip file given");
        return;
    }
    late_ = 0;
    decoder_ = std::make_unique<Decoder>(url, isLooping, maxWidth, maxHeight);
}

void VideoPlayer::play() {
    if (failed())
        return;
    if (finished_)
        stop();
    if (!decoder_)
        prepare();
    if (failed())
        return;
    if (prepared_)
        playing_ = true;
    else
        wantPlay_ = true;
}

void VideoPlayer::pause() {
    playing_ = false;
    wantPlay_ = false;
}

void VideoPlayer::stop() {
    playing_ = wantPlay_ = false;
    finished_ = false;
    clock_ = playTime_ = 0.0;
    pass_ = 0;
    if (!decoder_ || failed())
        return;
    {
        std::lock_guard lock(decoder_->mutex);
        for (Frame& f : decoder_->queue)
            decoder_->spare.push_back(std::move(f.rgba));
        decoder_->queue.clear();
        decoder_->restart = true;
        ++decoder_->generation;
    }
    decoder_->wake.notify_one();
}

void VideoPlayer::fail(const std::string& reason) {
    error_ = reason;
    ZEN_LOG_ERROR("video", "cannot play '%s': %s", url.c_str(), reason.c_str());
    decoder_.reset();
    finish();
}

void VideoPlayer::finish() {
    playing_ = wantPlay_ = false;
    finished_ = true;
    finished(*this);
}

void VideoPlayer::onEnable() {
    if (playOnAwake && !finished_)
        play();
}

void VideoPlayer::onUpdate() {
    if (!decoder_)
        return;
    decoder_->looping = isLooping;
    if (!prepared_) {
        std::string reason;
        {
            std::unique_lock lock(decoder_->mutex);
            if (lateFrames == LateFrames::Wait)
                decoder_->frameReady.wait_for(lock, kPrepareWait, [&] {
                    return decoder_->queue.size() >= kQueuedFrames || !decoder_->error.empty() ||
                           decoder_->ended;
                });
            if (!decoder_->error.empty())
                reason = decoder_->error;
            else if (decoder_->queue.empty())
                return;
            length_ = decoder_->length;
            frameRate_ = decoder_->frameRate;
            frameCount_ = decoder_->frameCount;
        }
        if (!reason.empty()) {
            fail(reason);
            return;
        }
        prepared_ = true;
        showDueFrames();
        prepareCompleted(*this);
        if (wantPlay_) {
            wantPlay_ = false;
            playing_ = true;
        }
        return; // the clock starts with the next frame, so the first picture is seen for a frame
    }
    if (playing_)
        playTime_ += Time::deltaTime();
    if (!showDueFrames())
        return;
    if (!playing_)
        return;

    double passEnd = 0.0;
    bool workerEnded = false;
    std::string note;
    {
        std::lock_guard lock(decoder_->mutex);
        passEnd = decoder_->passEnd;
        workerEnded = decoder_->ended && decoder_->queue.empty();
        note = decoder_->endNote;
    }
    if (passEnd > 0.0) // where the frames really end rules over what the header said
        length_ = passEnd;
    if (passEnd > 0.0 && frameCount_ <= 0)
        frameCount_ = std::llround(passEnd * frameRate_);
    if (passEnd > 0.0 && playTime_ >= static_cast<double>(pass_ + 1) * passEnd) {
        ++pass_;
        loopPointReached(*this);
        if (!note.empty())
            ZEN_LOG_WARN("video", "'%s' ended early: %s", url.c_str(), note.c_str());
        if (!isLooping) {
            clock_ = passEnd;
            finish();
            return;
        }
        if (workerEnded) { // looping was asked for after the worker had stopped: start over
            stop();
            playing_ = true;
            return;
        }
    }
    clock_ = passEnd > 0.0 ? playTime_ - static_cast<double>(pass_) * passEnd : playTime_;
}

bool VideoPlayer::showDueFrames() {
    Frame due;
    bool any = false;
    std::string failure;
    {
        std::unique_lock lock(decoder_->mutex);
        for (;;) {
            if (!decoder_->queue.empty()) {
                // The newest frame whose time has come; the very first one shows at once.
                if (decoder_->queue.front().at > playTime_ + 1e-6 && (any || shownPts_ >= 0.0))
                    break;
                if (any && !decoder_->ended) // skipped unseen; after the clip closed it just goes
                    decoder_->spare.push_back(std::move(due.rgba));
                due = std::move(decoder_->queue.front());
                decoder_->queue.pop_front();
                any = true;
                continue;
            }
            const double next = (any ? due.at : shownAt_) + 1.0 / frameRate_;
            if (!playing_ || decoder_->ended || !decoder_->error.empty() || next > playTime_ + 1e-6)
                break;
            // The next picture is due but still decoding.
            if (lateFrames == LateFrames::Skip || !decoder_->frameReady.wait_for(lock, kDueFrameWait, [&] {
                    return !decoder_->queue.empty() || decoder_->ended || !decoder_->error.empty();
                })) {
                ++late_;
                break;
            }
        }
        if (!decoder_->error.empty() && !any)
            failure = decoder_->error;
    }
    if (!failure.empty()) {
        fail(failure);
        return false;
    }
    decoder_->wake.notify_one();
    if (!any)
        return true;
    Texture2DData& d = texture_->data;
    std::swap(d.rgba, due.rgba);
    d.width = due.width;
    d.height = due.height;
    texture_->markChanged();
    decoder_->giveBack(std::move(due.rgba));
    shownPts_ = due.pts;
    shownAt_ = due.at;
    frame_ = std::llround(due.pts * frameRate_);
    return true;
}

void VideoPlayer::onDestroy() {
    decoder_.reset();
}

void VideoPlayer::inspect(Inspector& out) const {
    out.field("url", url);
    out.field("prepared", prepared_);
    out.field("playing", playing_);
    out.field("finished", finished_);
    out.field("time", clock_);
    out.field("length", length_);
    out.field("frame", frame_);
    out.field("frameCount", frameCount_);
    out.field("lateFrames", late_);
    if (!error_.empty())
        out.field("error", error_);
}

} // namespace zen
