// VideoPlayer: plays a video clip file into a Texture. A worker thread loads FFmpeg, demuxes and
// decodes ahead into a small bounded queue of RGBA frames; the main thread shows the newest queued
// frame that is due at the player's clock by swapping its pixels into the texture, and the renderer
// uploads it when it next draws, so only the main thread ever touches GL and a headless run without
// GL still decodes. At the clip's end the worker frees its FFmpeg state. The clip's audio is ignored.
// A missing or undecodable clip is logged with its path and the reason, and the player then reports
// finished, so whoever waits on it moves on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zen {

// What a frame does when the picture due at its clock is still decoding.
enum class LateFrames {
    Skip, // keep the picture shown and count the frame late: a window never stutters for the clip
    Wait, // wait for it (a tenth of a second at most): a run on a fixed clock shows the same frames
          // every time, and the decoder, running ahead, leaves at most one frame's decode to wait for
};

class VideoPlayer : public Behaviour {
public:
    // The policy new players take: Wait, unless the host plays in real time (a window).
    static void setDefaultLateFrames(LateFrames policy);
    [[nodiscard]] static LateFrames defaultLateFrames();

    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;          // the clip file
    bool isLooping = false;   // at the end, start again instead of finishing
    bool playOnAwake = false; // prepare and play as soon as the player is enabled
    LateFrames lateFrames = defaultLateFrames();
    // The largest picture it is shown at, in pixels (0: no limit). Frames are converted down to fit
    // it only when that saves a quarter of the pixels or more: a small rescale costs the decoder
    // several times the plain conversion and saves little memory.
    int maxWidth = 0, maxHeight = 0;

    Event<VideoPlayer&> prepareCompleted; // the first frame is in the texture
    Event<VideoPlayer&> loopPointReached; // the clock passed the clip's end (once per pass)
    Event<VideoPlayer&> finished;         // the clip ended without looping, or cannot be played

    // Opens `url` and decodes ahead on the worker; isPrepared() turns true on the first frame after
    // the first picture is queued (with Wait, the next frame waits until the queue is full, so the
    // same run is prepared on the same frame), or the clip fails. Preparing again after a failure
    // (or with a new url) starts over.
    void prepare();
    // Prepares first when needed; the clock starts once the first frame is there.
    void play();
    void pause();
    // Back to the start, not playing; the first frame shows again once it is decoded.
    void stop();

    [[nodiscard]] bool isPrepared() const { return prepared_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isFinished() const { return finished_; }
    [[nodiscard]] bool failed() const { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

    [[nodiscard]] double time() const { return clock_; }    // seconds into the current pass
    [[nodiscard]] double length() const { return length_; } // seconds; 0 until known
    [[nodiscard]] int64_t frameCount() const { return frameCount_; }
    [[nodiscard]] double frameRate() const { return frameRate_; }
    [[nodiscard]] int64_t frame() const { return frame_; } // index of the frame shown, -1 before any
    // Frames in which the picture due was still decoding, so the one before stayed up.
    [[nodiscard]] int64_t lateFrameCount() const { return late_; }
    [[nodiscard]] int width() const { return texture_->width(); }
    [[nodiscard]] int height() const { return texture_->height(); }

    // The frame shown, for a material; the same pixels for a UI image as textureData().
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return texture_; }
    [[nodiscard]] std::shared_ptr<Texture2DData> textureData() const;

    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(Inspector& out) const override;

private:
    struct Decoder; // the worker thread and its FFmpeg state
    void fail(const std::string& reason);
    void finish();
    bool showDueFrames(); // false once the clip has ended for good

    std::shared_ptr<Texture> texture_;
    std::unique_ptr<Decoder> decoder_;
    std::string error_;
    double clock_ = 0.0;
    double length_ = 0.0;
    double frameRate_ = 0.0;
    double playTime_ = 0.0;  // seconds played since the start, across loops
    double shownPts_ = -1.0; // presentation time of the frame shown, within the clip
    double shownAt_ = 0.0;   // the same on the playing clock
    int64_t frameCount_ = 0;
    int64_t frame_ = -1;
    int64_t late_ = 0;
    int pass_ = 0; // passes played through when looping
    bool prepared_ = false;
    bool playing_ = false;
    bool wantPlay_ = false; // play() came before the first frame
    bool finished_ = false;
};

// Tests: while held, every decoder stops before its next picture, as one falling far behind would.
void holdVideoDecoders(bool held);

} // namespace zen
