#include "engine/render/FfmpegLibrary.h"

#include <dlfcn.h>

#include <vector>

namespace zen {

namespace {

// Opens the libraries in order and binds slots from the one opened last; the first failure is kept
// and skips the rest, and unless the table is kept every library opened is closed again.
class Opener {
public:
    ~Opener() {
        if (!keep_)
            for (void* h : handles_)
                dlclose(h);
    }
    void* open(const std::string& soname) {
        if (!error_.empty())
            return nullptr;
        // Local: the libraries' symbols stay out of the process's namespace, where they could
        // shadow another copy that some other library brought in.
        void* h = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            error_ = "cannot load " + soname + " (" + (why ? why : "?") + ")";
            return nullptr;
        }
        handles_.push_back(h);
        names_.push_back(soname);
        return h;
    }
    template <class F> void bind(F& slot, const char* name) {
        if (!error_.empty())
            return;
        if (void* p = dlsym(handles_.back(), name))
            slot = reinterpret_cast<F>(p);
        else
            error_ = names_.back() + " has no function " + name;
    }
    [[nodiscard]] const std::string& error() const { return error_; }
    void keep() { keep_ = true; }

private:
    std::vector<void*> handles_;
    std::vector<std::string> names_;
    std::string error_;
    bool keep_ = false;
};

} // namespace

Result<FfmpegLibrary> loadFfmpeg(const FfmpegSonames& names) {
    FfmpegLibrary t;
    Opener lib;
// Binds a slot to the function of its own name in the library opened last.
#define ZEN_BIND(fn) lib.bind(t.fn, #fn)
    if (lib.open(names.avutil)) {
        ZEN_BIND(av_strerror);
        ZEN_BIND(av_log_set_level);
        ZEN_BIND(av_frame_alloc);
        ZEN_BIND(av_frame_free);
        ZEN_BIND(av_frame_unref);
    }
    if (lib.open(names.swscale)) {
        ZEN_BIND(sws_getCachedContext);
        ZEN_BIND(sws_scale);
        ZEN_BIND(sws_freeContext);
    }
    if (lib.open(names.avcodec)) {
        ZEN_BIND(avcodec_alloc_context3);
        ZEN_BIND(avcodec_free_context);
        ZEN_BIND(avcodec_parameters_to_context);
        ZEN_BIND(avcodec_open2);
        ZEN_BIND(avcodec_flush_buffers);
        ZEN_BIND(avcodec_send_packet);
        ZEN_BIND(avcodec_receive_frame);
        ZEN_BIND(av_packet_alloc);
        ZEN_BIND(av_packet_free);
        ZEN_BIND(av_packet_unref);
    }
    if (lib.open(names.avformat)) {
        ZEN_BIND(avformat_open_input);
        ZEN_BIND(avformat_close_input);
        ZEN_BIND(avformat_find_stream_info);
        ZEN_BIND(av_find_best_stream);
        ZEN_BIND(av_guess_frame_rate);
        ZEN_BIND(av_read_frame);
        ZEN_BIND(av_seek_frame);
    }
#undef ZEN_BIND
    if (!lib.error().empty())
        return Error{lib.error(), "FFmpeg"};
    lib.keep();
    return t;
}

const Result<FfmpegLibrary>& ffmpegLibrary() {
    // Never destroyed or unloaded: a decoder thread may still be winding down while the process exits.
    static const auto* table = new Result<FfmpegLibrary>(loadFfmpeg());
    return *table;
}

} // namespace zen
