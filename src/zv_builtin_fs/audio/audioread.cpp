// audioread: decoding through a GStreamer pipeline built per call.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../audio_channels.hpp"
#include "../deferred_libraries.hpp"
#include "../format_text.hpp"
#include "../fs_message.hpp"
#include "../url_download.hpp"
#include "audio_frames.hpp"

namespace zelv::fs {

namespace {

// Initialises GStreamer once; deinitialises it at exit when this library started it.
class gstreamer_guard {
public:
    // The library check comes first because the constructor already calls into GStreamer. The
    // function-local static makes concurrent first calls wait until initialisation is complete.
    static void ensure() {
        require_library(deferred_library::audio);
        static gstreamer_guard guard;
    }
    ~gstreamer_guard() {
        if (started_) gst_deinit();
    }

private:
    gstreamer_guard() {
        std::lock_guard lock(mutex_);
        // If the host process has already initialised GStreamer, started_ stays false and the
        // destructor leaves it running for the host.
        if (!gst_is_initialized()) {
            gst_init(nullptr, nullptr);
            started_ = true;
        }
    }
    std::mutex mutex_;
    bool started_ = false;
};

// Carries the result of linking the dynamic pad from GStreamer's streaming thread to the waiting
// decodeAudioFile. linked means that an attempt was made, and failed tells how it went, so both
// are set under the mutex. element is the converter for decodebin, but the whole pipeline for the
// demuxer callback.
struct PadLinkState {
    std::mutex mutex;
    std::condition_variable cv;
    bool linked = false;
    bool failed = false;
    GstElement* element = nullptr;
};

// decodebin creates its output pads after looking at the data, so the link to the converter is
// made here. The first pad settles the outcome; later ones find linked set and change nothing.
void onDecodebinPadAdded(GstElement*, GstPad* pad, gpointer data) {
    auto* state = static_cast<PadLinkState*>(data);
    GstPad* sink = gst_element_get_static_pad(state->element, "sink");
    const bool ok = !gst_pad_is_linked(sink) && gst_pad_link(pad, sink) == GST_PAD_LINK_OK;
    gst_object_unref(sink);
    std::lock_guard lock(state->mutex);
    if (state->linked) return;  // a later pad of another stream
    state->failed = !ok;
    state->linked = true;
    state->cv.notify_all();
}

// Looks up the parser by the element name given when the pipeline was built, so the two names must
// stay the same. Once the parser's sink is linked, further pads, such as a video track, are
// ignored; after a failed link the next pad tries again.
void onDemuxPadAdded(GstElement*, GstPad* pad, gpointer data) {
    auto* state = static_cast<PadLinkState*>(data);
    GstElement* parser = gst_bin_get_by_name(GST_BIN(state->element), "aacparse");
    if (!parser) return;
    GstPad* sink = gst_element_get_static_pad(parser, "sink");
    if (!gst_pad_is_linked(sink)) {
        const bool ok = gst_pad_link(pad, sink) == GST_PAD_LINK_OK;
        std::lock_guard lock(state->mutex);
        state->failed = !ok;
        state->linked = true;
        state->cv.notify_all();
    }
    // Both lookups returned a new reference, which has to be given back.
    gst_object_unref(sink);
    gst_object_unref(parser);
}

// Owns the pipeline on every way out, exceptions included. GStreamer requires the NULL state
// before the last reference goes, and reaching it also stops the streaming threads.
struct pipeline_ref {
    GstElement* p = nullptr;
    ~pipeline_ref() {
        if (p) {
            gst_element_set_state(p, GST_STATE_NULL);
            gst_object_unref(p);
        }
    }
};

// The two failures callers see: this one for a pipeline that cannot be built or breaks while
// running, the next for a file that no decoder takes or whose pad does not fit.
[[noreturn]] void decode_failed() { throw std::runtime_error(tr("解析音频数据失败。")); }
[[noreturn]] void unsupported() { throw std::runtime_error(tr("不支持该文件类型。")); }

// Whether the pipeline's bus holds an error message (or gets one within wait).
bool bus_error(GstElement* pipeline, GstClockTime wait = 0) {
    // Popping removes the error from the bus, so a caller has to remember a true result; a second
    // call would not find the same message. Messages of other types in front of it are discarded.
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* msg = wait ? gst_bus_timed_pop_filtered(bus, wait, GST_MESSAGE_ERROR)
                           : gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (!msg) return false;
    gst_message_unref(msg);
    return true;
}

// Copies the bytes because a sample need not be aligned for T within the buffer, for instance with
// an odd start address. The value is taken in the host's byte order.
template <class T>
T load(const std::uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Appends the frames of one buffer in format; false for a format outside the table.
bool convert_buffer(const std::string& format, bool normalise, const FrameContext& ctx, std::uint64_t& counter,
                    std::vector<double>& lastFrame) {
    // Integer samples are scaled by a power of two, so the smallest one becomes exactly -1: for
    // S16LE, -32768 * 2^-15 = -1 and 32767 gives about 0.99997. Unsigned formats first subtract
    // their midpoint, so a U8 value of 128 becomes 0. Floating-point formats pass through
    // unscaled.
    auto scaled = [normalise](double x, double scale) { return normalise ? x * scale : x; };
    if (format == "F64LE") convert_frames(ctx, 8, [](const std::uint8_t* p) { return load<double>(p); }, counter, lastFrame);
    else if (format == "F32LE") convert_frames(ctx, 4, [](const std::uint8_t* p) { return static_cast<double>(load<float>(p)); }, counter, lastFrame);
    else if (format == "S32LE") convert_frames(ctx, 4, [&](const std::uint8_t* p) { return scaled(load<std::int32_t>(p), 0x1p-31); }, counter, lastFrame);
    else if (format == "S24_32LE")
        convert_frames(ctx, 4, [&](const std::uint8_t* p) {
            // 24 bits in the low part of the word.
            const std::int32_t w = static_cast<std::int32_t>(load<std::uint32_t>(p) << 8) >> 8;
            // The two shifts copied bit 23 into the top byte: 0x800000 became -8388608, which
            // scales to -1.
            return normalise ? w * 0x1p-23 : static_cast<double>(w);
        }, counter, lastFrame);
    else if (format == "S24LE")
        convert_frames(ctx, 3, [&](const std::uint8_t* p) {
            const std::uint32_t u = p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
            // Native 24-bit samples move to the upper three bytes of the 32-bit integer, so a
            // sample of 1 is returned as 256 and full scale spans the integer's range.
            if (!normalise) return static_cast<double>(static_cast<std::int32_t>(u << 8));
            // Bit 23 is the sign, so 2^24 is subtracted when it is set: 0xFFFFFF becomes -1.
            const std::int32_t v = (u & 0x800000u) ? static_cast<std::int32_t>(u) - 0x1000000 : static_cast<std::int32_t>(u);
            return v * 0x1p-23;
        }, counter, lastFrame);
    else if (format == "S16LE") convert_frames(ctx, 2, [&](const std::uint8_t* p) { return scaled(load<std::int16_t>(p), 0x1p-15); }, counter, lastFrame);
    else if (format == "U16LE") convert_frames(ctx, 2, [&](const std::uint8_t* p) { return normalise ? (load<std::uint16_t>(p) - 32768.0) * 0x1p-15 : load<std::uint16_t>(p); }, counter, lastFrame);
    else if (format == "U8") convert_frames(ctx, 1, [&](const std::uint8_t* p) { return normalise ? (p[0] - 128.0) * 0x1p-7 : p[0]; }, counter, lastFrame);
    else if (format == "S8") convert_frames(ctx, 1, [&](const std::uint8_t* p) { return scaled(static_cast<std::int8_t>(p[0]), 0x1p-7); }, counter, lastFrame);
    else return false;
    return true;
}

// Bytes per sample, which must agree with the sizes convert_buffer passes to convert_frames. Zero
// marks an unknown format, leaving convert_buffer to refuse it.
std::size_t sample_size(const std::string& format) {
    if (format == "F64LE") return 8;
    if (format == "F32LE" || format == "S32LE" || format == "S24_32LE") return 4;
    if (format == "S24LE") return 3;
    if (format == "S16LE" || format == "U16LE") return 2;
    if (format == "U8" || format == "S8") return 1;
    return 0;
}

// Type codes that store_samples turns back into an element type. The 24-bit formats share the
// 32-bit integer code, and anything unlisted, F64LE included, is a double.
std::int32_t native_type(const std::string& format) {
    if (format == "F32LE") return 10;
    if (format == "S32LE" || format == "S24_32LE" || format == "S24LE") return 3;
    if (format == "S16LE") return 2;
    if (format == "U16LE") return 6;
    if (format == "U8") return 5;
    if (format == "S8") return 1;
    return 9;
}

// Returns null when the plugin providing the factory is not installed, so callers check each
// element before using it.
GstElement* make(const char* factory, const char* name) { return gst_element_factory_make(factory, name); }

}  // namespace

// Builds a pipeline for the file, starts it and waits for the decoder's pad to be linked, then
// pulls buffers until the range or the stream ends. Samples go either straight into a preallocated
// matrix or into per-channel lists. Whether the requested range exists is decided at the end, when
// the frame count is known.
DecodedAudio decodeAudioFile(const std::string& path, std::uint64_t first, std::uint64_t last, bool native) {
    gstreamer_guard::ensure();
    DecodedAudio audio;
    // Declared before the pipeline so that it is destroyed after it: the callbacks hold a pointer
    // to this state until the pipeline has stopped.
    PadLinkState state;
    pipeline_ref pipeline;
    // The comparison is case-sensitive; ".MP4" takes the general decodebin path below.
    const std::string ext = std::filesystem::path(path).extension().string();
    GstElement *source, *sink;
    if (ext == ".mp4" || ext == ".m4a") {
        pipeline.p = gst_pipeline_new("aac-audio-pipeline");
        source = make("filesrc", "source");
        GstElement* demux = make("qtdemux", "demux");
        GstElement* parser = make("aacparse", "aacparse");
        GstElement* decoder = make("avdec_aac", "decoder");
        GstElement* convert = make("audioconvert", "convert");
        sink = make("appsink", "sink");
        if (!pipeline.p || !source || !demux || !parser || !decoder || !convert || !sink) {
            // The bin does not own the elements yet, so those that were created are released by
            // hand. After gst_bin_add_many the pipeline's own release covers them.
            for (GstElement* e : {source, demux, parser, decoder, convert, sink})
                if (e) gst_object_unref(e);
            decode_failed();
        }
        gst_bin_add_many(GST_BIN(pipeline.p), source, demux, parser, decoder, convert, sink, nullptr);
        // The demuxer is not linked to the parser here because its pads appear once the file has
        // been read; onDemuxPadAdded closes that gap.
        if (!gst_element_link(source, demux) || !gst_element_link_many(parser, decoder, convert, sink, nullptr)) decode_failed();
        state.element = pipeline.p;
        g_signal_connect(demux, "pad-added", G_CALLBACK(onDemuxPadAdded), &state);
    } else {
        pipeline.p = gst_pipeline_new("audio-pipeline");
        source = make("filesrc", "src");
        GstElement* decode = make("decodebin", "decode");
        GstElement* convert = make("audioconvert", "convert");
        GstElement* resample = make("audioresample", "resample");
        sink = make("appsink", "sink");
        if (!pipeline.p || !source || !decode || !convert || !resample || !sink) {
            for (GstElement* e : {source, decode, convert, resample, sink})
                if (e) gst_object_unref(e);
            decode_failed();
        }
        gst_bin_add_many(GST_BIN(pipeline.p), source, decode, convert, resample, sink, nullptr);
        if (!gst_element_link(source, decode) || !gst_element_link_many(convert, resample, sink, nullptr)) decode_failed();
        // Set before the pipeline starts, since the callback reads it on another thread. The
        // converter's sink pad is the one left open by the links above.
        state.element = convert;
        g_signal_connect(decode, "pad-added", G_CALLBACK(onDecodebinPadAdded), &state);
    }
    // Large reads: fewer buffers handed between the streaming thread and this one.
    g_object_set(source, "location", path.c_str(), "blocksize", 1u << 20, nullptr);
    // Without sync, buffers arrive as fast as they are decoded instead of at playback speed.
    // Samples are pulled by the loop below, so no signals are needed.
    g_object_set(sink, "emit-signals", FALSE, "sync", FALSE, nullptr);
    // A native read sets no caps, so the stream keeps its own format, and one outside
    // convert_buffer's table is reported as unsupported.
    if (!native) {
        // The stream's own sample format when it is one scaled here (the same values a conversion
        // to doubles in the pipeline gives, without its pass over the samples); others are
        // converted to doubles in the pipeline.
        GstCaps* caps = gst_caps_from_string(
            "audio/x-raw, format=(string){ F64LE, F32LE, S32LE, S24LE, S16LE, U16LE, U8, S8 }, "
            "layout=(string)interleaved");
        g_object_set(sink, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
    // The change usually completes in the background, so success here does not mean that the file
    // can be decoded. Later errors arrive on the bus.
    if (gst_element_set_state(pipeline.p, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) decode_failed();
    {
        // A file no decoder takes reports an error on the bus before any pad appears.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::unique_lock lock(state.mutex);
        bool error_seen = false;  // taken off the bus here, so not seen by the reading loop
        while (!state.linked) {
            if (std::chrono::steady_clock::now() >= deadline) unsupported();
            // An error on the bus does not wake this wait, so it ends every 20 ms to let the bus
            // be polled.
            state.cv.wait_for(lock, std::chrono::milliseconds(20));
            if (!state.linked) {
                // The pad callback needs this mutex, so it is released while the bus is polled.
                // The pad may arrive in that gap, which is why linked is tested again after
                // locking.
                lock.unlock();
                const bool error = bus_error(pipeline.p);
                lock.lock();
                if (error && !state.linked) unsupported();
                error_seen = error_seen || error;
            }
        }
        if (state.failed) unsupported();
        // The pad was linked but an error had also been taken off the bus, so the format is known
        // and the decoding itself failed.
        if (error_seen) decode_failed();
    }
    // Frames seen so far over all buffers, advanced by convert_frames. It is the 1-based number of
    // the latest frame, so it compares directly with first and last.
    std::uint64_t counter = 0;
    // Start of the result matrix while samples are written straight into it, with capacity rows
    // per column. Null means that they go to the channel lists.
    double* direct = nullptr;
    std::uint64_t capacity = 0;
    // The frames of first..last read so far.
    auto filled = [&] { return counter >= first ? std::min(counter, last) - first + 1 : 0; };
    std::vector<double> lastFrame;
    bool firstSample = true;
    // A stream that stops delivering without reaching its end fails after this long.
    constexpr auto stall = std::chrono::seconds(10);
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
        // The 50 ms limit hands control back regularly, so errors, the end of the stream and
        // stalls are noticed even when no sample comes.
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 50 * GST_MSECOND);
        if (!sample) {
            // Errors are looked at before the end of the stream, so a decoder that breaks off is
            // not taken for a short file.
            if (bus_error(pipeline.p)) decode_failed();
            if (gst_app_sink_is_eos(GST_APP_SINK(sink))) {
                // A stream that ends before its first sample may report why just after.
                if (firstSample && bus_error(pipeline.p, 100 * GST_MSECOND)) decode_failed();
                break;
            }
            if (std::chrono::steady_clock::now() - lastProgress > stall) decode_failed();
            continue;
        }
        lastProgress = std::chrono::steady_clock::now();
        // Releases the sample on every way out of the loop body, including break and exceptions.
        // The caps and the format string read below belong to it.
        std::unique_ptr<GstSample, void (*)(GstSample*)> held(sample, [](GstSample* s) { gst_sample_unref(s); });
        // The list path stops one past the range, so with last = 1000 the counter reaches 1001 and
        // the next sample ends the loop.
        if (last != unbounded_frame && counter > last) break;
        GstStructure* st = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
        const char* fmt = gst_structure_get_string(st, "format");
        int rate = 0, channels = 0;
        gst_structure_get_int(st, "rate", &rate);
        gst_structure_get_int(st, "channels", &channels);
        const std::string format = fmt ? fmt : "";
        // Also catches caps without a channel count, which leave the value at 0; it is used as a
        // divisor below.
        if (channels < 1) decode_failed();
        // The first sample fixes the rate, the channel count and the native type for the whole
        // result.
        if (firstSample) {
            firstSample = false;
            audio.sampleRate = static_cast<std::uint32_t>(rate);
            audio.channels.assign(static_cast<std::size_t>(channels), {});
            if (native) audio.typeCode = native_type(format);
            // Room for the whole range at once, when the stream tells its length.
            gint64 nanoseconds = 0;
            if (first != unbounded_frame && rate > 0 && gst_element_query_duration(pipeline.p, GST_FORMAT_TIME, &nanoseconds) && nanoseconds > 0) {
                // Rounds up so that a partial frame still gets a row: 1.5 s at 44100 Hz is 66150
                // frames, and with first = 1000 and no upper bound 65151 of them are wanted. The
                // test against first keeps the unsigned subtraction from wrapping.
                std::uint64_t wanted = static_cast<std::uint64_t>(gst_util_uint64_scale_ceil(static_cast<guint64>(nanoseconds), static_cast<guint64>(rate), GST_SECOND));
                if (wanted >= first) wanted = std::min<std::uint64_t>(wanted, last) - first + 1;
                else wanted = 0;
                // Limits how many rows a wrong duration can ask for.
                wanted = std::min<std::uint64_t>(wanted, 1ull << 32);
                if (native) {
                    for (auto& c : audio.channels) c.reserve(static_cast<std::size_t>(wanted));
                } else if (wanted > 0) {
                    // Doubles go straight into the result's columns.
                    auto* m = new matrix<double>(static_cast<long>(wanted), channels);
                    audio.columns = std::make_shared<za_obj>(ZA_DOUBLE, m);
                    // Points into the matrix held by audio.columns, so it is valid for as long as
                    // that object is kept.
                    direct = m->data();
                    capacity = wanted;
                }
            }
        }
        // The columns were laid out for the first sample's channel count, so a change in
        // mid-stream cannot be stored.
        if (static_cast<std::size_t>(channels) != audio.channels.size()) decode_failed();
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) decode_failed();
        if (direct) {
            // A stream longer than it told goes on in the channel lists.
            const std::size_t bytes = sample_size(format);
            const std::uint64_t frames = bytes ? map.size / bytes / static_cast<std::size_t>(channels) : 0;
            const std::uint64_t end = std::min(counter + frames, last);
            // Checked before converting because convert_frames writes to direct without a bounds
            // test. With first = 1, capacity 1000, 900 frames read and 200 arriving, the range
            // would need 1100 rows, so the 900 are moved to the lists.
            if (end >= first && end - first + 1 > capacity) {
                const std::uint64_t n = filled();
                for (std::size_t j = 0; j < audio.channels.size(); ++j)
                    audio.channels[j].assign(direct + j * capacity, direct + j * capacity + n);
                // The rows have been copied by now. Clearing direct sends this buffer and the
                // later ones to the lists.
                audio.columns.reset();
                direct = nullptr;
            }
        }
        FrameContext ctx{map.data, map.size, channels, first, last, &audio.channels, direct, capacity};
        bool known = false;
        try {
            known = convert_buffer(format, !native, ctx, counter, lastFrame);
        } catch (...) {
            // Appending to the channel lists can run out of memory, and the buffer has to be
            // unmapped on that way out too.
            gst_buffer_unmap(buffer, &map);
            throw;
        }
        gst_buffer_unmap(buffer, &map);
        if (!known) throw std::invalid_argument(formatText(tr("不支持的音频格式: %s"), format.c_str()));
    }
    if (firstSample) return {};  // no samples: a 0x0 double
    // Replaces each channel by the single last frame, which convert_frames collected from the
    // final buffer.
    auto keepLast = [&] {
        for (std::size_t j = 0; j < audio.channels.size(); ++j) audio.channels[j].assign(1, j < lastFrame.size() ? lastFrame[j] : 0.0);
    };
    auto range_error = [&] {
        char text[256];
        formatBuffer(text, sizeof text, tr("请求的范围大于文件中的总样本数。TotalSamples 是 %d。"), static_cast<int>(counter));
        throw std::invalid_argument(text);
    };
    // The matrix may have more rows than the stream delivered, so the number of filled rows is
    // passed along.
    if (audio.columns) audio.frames = filled();
    if (first == unbounded_frame && last == unbounded_frame) keepLast();
    else if (first == unbounded_frame) {
        // An unbounded start with a finite end is accepted when that end is exactly the last frame
        // of the file, and then gives that one frame.
        if (counter == last) keepLast();
        else range_error();
    } else if (counter < first || (last != unbounded_frame && counter < last)) range_error();
    return audio;
}

namespace {

// True for 'native'. index receives the position of the match in the list, so 1 is the second
// choice; empty text is refused before matching.
bool parseAudioDataType(const std::string& text) {
    unsigned long index = 0;
    if (text.empty() || !internal::strings_input_match_prefix(text, {"double", "native"}, index, false))
        arg_error("dataType 必须为 'double' 或 'native' 其中之一。");
    return index == 1;
}

// Accepts a string scalar or a single row of characters. A char value without a payload counts as
// empty text.
bool is_text(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.has_payload() && v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    if (!v.has_payload()) return true;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

// The second argument is either the sample range or the data type, told apart by its kind. Outputs
// not mentioned by the arguments keep the defaults set by the caller.
void parseAudioreadArguments(const inputs_t& in, std::string& name, std::uint64_t& first, std::uint64_t& last, bool& native) {
    auto text = in[0]->try_as_string();
    if (!text || !is_text(*in[0])) arg_error("filename 必须为字符向量或字符串标量。");
    name = *text;
    if (in.size() >= 2) {
        const za_obj& s = *in[1];
        if (is_text(s)) {
            // With three arguments the second has to be the range, since the data type comes
            // third.
            if (in.size() == 3) arg_error("samples 必须为 1x2 的 double 类型正整数向量，其中第一个值小于或等于第二个值。");
            native = parseAudioDataType(s.has_payload() ? s.as_string() : std::string());
        } else if (s.type() == ZA_DOUBLE) {
            if (!s.has_payload() || s.payload<matrix<double>>().is_empty()) arg_error("samples 应为非空。");
            const auto& m = s.payload<matrix<double>>();
            if (m.size() != 2) arg_error("samples 应为 列数 等于 2 的数组。");
            const double a = m[0], b = m[1];
            // NaN is tested first because the comparisons that follow are false for it and would
            // let it through to the cast.
            if (std::isnan(a) || std::isnan(b)) arg_error("samples 的值不能为 nan 值。");
            if (a <= 0 || b <= 0) arg_error("samples 必须为正值。");
            // An infinite start is exempt from the order test, so [Inf 500] passes and
            // decodeAudioFile compares 500 with the length of the file.
            if (m.ndims() != 2 || m.rows() != 1 || (std::isfinite(a) && a > b))
                arg_error("samples 必须为 1x2 向量，其中第一个值小于或等于第二个值。");
            if (std::floor(a) != a || std::floor(b) != b) arg_error("samples 必须为整数值。");
            // Infinity becomes the marker for an open bound; converting it to an integer directly
            // would be undefined.
            first = std::isinf(a) ? unbounded_frame : static_cast<std::uint64_t>(a);
            last = std::isinf(b) ? unbounded_frame : static_cast<std::uint64_t>(b);
        } else {
            arg_error("samples 数据类型必须为 double。");
        }
    }
    if (in.size() == 3) native = parseAudioDataType(in[2]->as_string());
}

// The counterpart of native_type: each code selects the element type of the output matrix, and
// doubles are the default.
void store_samples(outputs_t& out, const DecodedAudio& audio) {
    switch (audio.typeCode) {
    case 1: channelsToMatrix<signed char>(out, audio); break;
    case 2: channelsToMatrix<short>(out, audio); break;
    case 3: channelsToMatrix<int>(out, audio); break;
    case 5: channelsToMatrix<unsigned char>(out, audio); break;
    case 6: channelsToMatrix<unsigned short>(out, audio); break;
    case 10: channelsToMatrix<float>(out, audio); break;
    default: channelsToMatrix<double>(out, audio); break;
    }
}

// Resolves a URL or a local path to a readable file, decodes it and fills the outputs. Error
// messages quote the name as given, not the path of the temporary copy.
void readAudioFile(outputs_t& out, const std::string& name, std::uint64_t first, std::uint64_t last, bool native) {
    std::string path = name;
    // Kept at function scope so that the downloaded copy lasts until decoding has finished.
    std::unique_ptr<TemporaryDownload> download;
    auto missing = [&] { throw std::invalid_argument(formatText(tr("文件路径 '%s' 不存在。"), name.c_str())); };
    if (is_url(name)) {
        // The decoder picks its pipeline by the extension, so the copy keeps the address's.
        download = std::make_unique<TemporaryDownload>(std::filesystem::path(name).extension().string());
        if (!download->ok() || !download_url_to_file(name, download->path())) missing();
        path = download->path();
    } else {
        std::error_code ec;
        if (!std::filesystem::exists(name, ec)) missing();
    }
    const DecodedAudio audio = decodeAudioFile(path, first, last, native);
    store_samples(out, audio);
    // The sample rate is stored when a second output was requested.
    if (out.size() > 1) out[1] = std::make_shared<za_obj>(static_cast<double>(audio.sampleRate));
}

void builtin_audioread(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 3);
    check_outputs(out, 2);
    std::string name;
    std::uint64_t first = 1, last = unbounded_frame;
    bool native = false;
    parseAudioreadArguments(in, name, first, last, native);
    readAudioFile(out, name, first, last, native);
}

const builtin_row audio_table[] = {
    {"audioread", builtin_audioread,
     "\naudioread 读取音频文件。\n\n    [y,Fs] = audioread(filename) 读取音频文件，y 每列一个声道，Fs 为采样率。\n"
     "    [y,Fs] = audioread(filename,samples) 读取 samples = [start, finish] 范围内的样本帧。\n"
     "    [y,Fs] = audioread(___,dataType) dataType 为 'double'（默认）或 'native'。\n"},
};

// A static object, so its constructor runs with the static initialisation of the library, before
// audioread can be looked up.
const builtin_table_registrar registrar{audio_table};

}  // namespace

}  // namespace zelv::fs
