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

namespace zen {

namespace {

// Enough to ride out one slow decode; more frames only cost memory.
constexpr size_t kQueuedFrames = 4;
// Larger frames than this are refused: the clip is a texture, not a film.
constexpr int kMaxSide = 4096;
// How long a frame waits for a due picture that is still decoding: long enough that a headless run
// (which steps faster than real time) shows the same frames every time even on a busy machine, short
// enough that a decoder falling behind in a window costs a stutter, not a freeze.
constexpr auto kDueFrameWait = std::chrono::milliseconds(100);
// Opening a clip and decoding its first frame takes a few milliseconds: the frame after prepare()
// waits for it (within this bound), so a run is prepared on the same frame every time.
constexpr auto kPrepareWait = std::chrono::milliseconds(250);

// Only reached once prepare() has found the libraries loaded.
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

} // namespace

// Everything between the main thread and the worker is guarded by `mutex`; the FFmpeg state lives
// only on the worker.
struct VideoPlayer::Decoder {
    explicit Decoder(std::string clip, bool loop) : path(std::move(clip)), looping(loop) {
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
    bool ended = false;   // no more frames until a restart
    double passEnd = 0.0; // end of the clip's last frame, known from the first end reached
    double length = 0.0, frameRate = 0.0;
    int64_t frameCount = 0;

    std::thread thread;

    void run();
    void publishFailure(std::string reason) {
        std::lock_guard lock(mutex);
        error = std::move(reason);
        frameReady.notify_all();
    }
};

void VideoPlayer::Decoder::run() {
    const FfmpegLibrary& av = ff();
    AVFormatContext* rawFormat = nullptr;
    if (const int rc = av.avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); rc < 0)
        return publishFailure(avError(rc));
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (const int rc = av.avformat_find_stream_info(format.get(), nullptr); rc < 0)
        return publishFailure("no stream information (" + avError(rc) + ")");
    const AVCodec* codec = nullptr;
    const int streamIndex = av.av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0 || !codec)
        return publishFailure(streamIndex == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video stream"
                                                                       : "no video stream");
    AVStream* stream = format->streams[streamIndex];
    std::unique_ptr<AVCodecContext, CodecCloser> context(av.avcodec_alloc_context3(codec));
    if (!context)
        return publishFailure("out of memory for the decoder");
    if (const int rc = av.avcodec_parameters_to_context(context.get(), stream->codecpar); rc < 0)
        return publishFailure("bad codec parameters (" + avError(rc) + ")");
    context->thread_count = 2; // other work shares the cores; a small clip needs no more
    if (const int rc = av.avcodec_open2(context.get(), codec, nullptr); rc < 0)
        return publishFailure(std::string("cannot open the ") + codec->name + " decoder (" + avError(rc) +
                              ")");
    if (context->width <= 0 || context->height <= 0 || context->width > kMaxSide ||
        context->height > kMaxSide)
        return publishFailure("unsupported frame size " + std::to_string(context->width) + "x" +
                              std::to_string(context->height));

    const double timeBase = av_q2d(stream->time_base);
    const int64_t startTs = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    double rate = av_q2d(av.av_guess_frame_rate(format.get(), stream, nullptr));
    if (!(rate > 0.0 && rate < 1000.0))
        rate = 25.0;
    double clipLength = 0.0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        clipLength = static_cast<double>(stream->duration) * timeBase;
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        clipLength = static_cast<double>(format->duration) / AV_TIME_BASE;
    {
        std::lock_guard lock(mutex);
        frameRate = rate;
        length = clipLength;
        frameCount = stream->nb_frames > 0 ? stream->nb_frames : std::llround(clipLength * rate);
    }

    std::unique_ptr<AVPacket, PacketFree> packet(av.av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> picture(av.av_frame_alloc());
    std::unique_ptr<SwsContext, ScalerFree> scaler;
    if (!packet || !picture)
        return publishFailure("out of memory for the decoder");

    bool draining = false;
    int64_t framesThisPass = 0, framesEver = 0;
    double passOffset = 0.0, lastPts = -1.0;
    auto rewind = [&]() -> bool {
        draining = false;
        framesThisPass = 0;
        lastPts = -1.0;
        av.avcodec_flush_buffers(context.get());
        return av.av_seek_frame(format.get(), streamIndex, startTs, AVSEEK_FLAG_BACKWARD) >= 0;
    };
    // The end of a pass: loop, or wait for a restart.
    auto endPass = [&](const std::string& note) {
        const double end = lastPts + 1.0 / rate;
        std::unique_lock lock(mutex);
        if (passEnd <= 0.0)
            passEnd = end;
        std::string why = note;
        if (framesThisPass > 0 && looping && note.empty()) {
            passOffset += passEnd;
            lock.unlock();
            if (rewind())
                return;
            lock.lock();
            why = "cannot seek back to its start";
        }
        ended = true;
        if (endNote.empty())
            endNote = why;
        frameReady.notify_all();
    };

    for (;;) {
        uint64_t myGeneration = 0;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return quit || restart || (!ended && queue.size() < kQueuedFrames); });
            if (quit)
                return;
            if (restart) {
                restart = false;
                ended = false;
                passOffset = 0.0;
                lock.unlock();
                if (!rewind()) {
                    lock.lock();
                    ended = true;
                    endNote = "cannot seek back to its start";
                    frameReady.notify_all();
                }
                continue;
            }
            myGeneration = generation;
        }

        const int got = av.avcodec_receive_frame(context.get(), picture.get());
        if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && draining)) { // nothing more will come
            if (framesEver == 0)
                return publishFailure("no frame could be decoded");
            endPass("");
            continue;
        }
        if (got == AVERROR(EAGAIN)) {
            const int read = av.av_read_frame(format.get(), packet.get());
            if (read < 0) {
                av.avcodec_send_packet(context.get(), nullptr); // flush the frames still held back
                draining = true;
                continue;
            }
            if (packet->stream_index == streamIndex) {
                const int sent = av.avcodec_send_packet(context.get(), packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN) && framesEver == 0) {
                    av.av_packet_unref(packet.get());
                    return publishFailure("undecodable video (" + avError(sent) + ")");
                }
            }
            av.av_packet_unref(packet.get());
            continue;
        }
        if (got < 0) {
            if (framesEver == 0)
                return publishFailure("undecodable video (" + avError(got) + ")");
            endPass("the stream broke off (" + avError(got) + ")");
            continue;
        }

        const int w = picture->width, h = picture->height;
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            av.av_frame_unref(picture.get());
            continue;
        }
        const int64_t ts = picture->best_effort_timestamp;
        double pts =
            ts != AV_NOPTS_VALUE ? static_cast<double>(ts - startTs) * timeBase : lastPts + 1.0 / rate;
        if (pts < lastPts) // a broken timestamp must not run the clock backwards
            pts = lastPts + 1.0 / rate;
        pts = std::max(pts, 0.0);
        lastPts = pts;

        std::vector<uint8_t> rgba;
        {
            std::lock_guard lock(mutex);
            if (!spare.empty()) {
                rgba = std::move(spare.back());
                spare.pop_back();
            }
        }
        const size_t rowBytes = static_cast<size_t>(w) * 4;
        rgba.resize(rowBytes * static_cast<size_t>(h));
        scaler.reset(av.sws_getCachedContext(scaler.release(), w, h,
                                             static_cast<AVPixelFormat>(picture->format), w, h,
                                             AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) {
            av.av_frame_unref(picture.get());
            if (framesEver == 0)
                return publishFailure("cannot convert its pixel format to RGBA");
            continue;
        }
        uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {static_cast<int>(rowBytes), 0, 0, 0};
        av.sws_scale(scaler.get(), picture->data, picture->linesize, 0, h, dst, dstStride);
        av.av_frame_unref(picture.get());
        // Textures keep row 0 at the bottom; decoders give the top row first.
        std::vector<uint8_t> row(rowBytes);
        for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = rgba.data() + static_cast<size_t>(top) * rowBytes;
            uint8_t* b = rgba.data() + static_cast<size_t>(bottom) * rowBytes;
            std::memcpy(row.data(), a, rowBytes);
            std::memcpy(a, b, rowBytes);
            std::memcpy(b, row.data(), rowBytes);
        }
        ++framesThisPass;
        ++framesEver;

        std::lock_guard lock(mutex);
        if (generation != myGeneration || restart) {
            spare.push_back(std::move(rgba)); // decoded for a pass that was abandoned
            continue;
        }
        queue.push_back(Frame{passOffset + pts, pts, w, h, std::move(rgba)});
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
    // The libraries load with the first clip; without them a clip fails like an undecodable one.
    if (const auto& library = ffmpegLibrary(); !library) {
        fail(library.error().text());
        return;
    }
    quietFfmpeg();
    decoder_ = std::make_unique<Decoder>(url, isLooping);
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
        decoder_->ended = false;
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
            decoder_->frameReady.wait_for(lock, kPrepareWait, [&] {
                return !decoder_->queue.empty() || !decoder_->error.empty() || decoder_->ended;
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
                if (any)
                    decoder_->spare.push_back(std::move(due.rgba));
                due = std::move(decoder_->queue.front());
                decoder_->queue.pop_front();
                any = true;
                continue;
            }
            // The next picture is due but still decoding: give the worker a moment.
            const double next = (any ? due.at : shownAt_) + 1.0 / frameRate_;
            if (!playing_ || decoder_->ended || !decoder_->error.empty() || next > playTime_ + 1e-6)
                break;
            if (!decoder_->frameReady.wait_for(lock, kDueFrameWait, [&] {
                    return !decoder_->queue.empty() || decoder_->ended || !decoder_->error.empty();
                }))
                break;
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
    {
        std::lock_guard lock(decoder_->mutex);
        decoder_->spare.push_back(std::move(due.rgba));
    }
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
    if (!error_.empty())
        out.field("error", error_);
}

} // namespace zen
