#pragma once
// Interleaved sample frames of one decoded buffer into per-channel columns of doubles.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zelv::fs {

constexpr std::uint64_t unbounded_frame = std::numeric_limits<std::uint64_t>::max();

struct FrameContext {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    int channels = 1;
    // 1-based and inclusive; first unbounded: only count frames and keep the last one.
    std::uint64_t first = 1;
    std::uint64_t last = unbounded_frame;
    std::vector<std::vector<double>>* output = nullptr;
    // When set, frames first.. go straight into these columns of capacity rows each (the caller
    // makes sure the buffer's frames fit) instead of output.
    double* direct = nullptr;
    std::uint64_t capacity = 0;
};

// read(pointer to one sample) gives its value; bytes is the size of one sample.
template <class Read>
void convert_frames(const FrameContext& ctx, std::size_t bytes, Read&& read, std::uint64_t& counter,
                    std::vector<double>& lastFrame) {
    const std::size_t k = static_cast<std::size_t>(ctx.channels);
    const std::size_t frames = ctx.size / bytes / k;
    lastFrame.clear();
    if (frames == 0) return;
    const std::size_t stride = bytes * k;
    if (ctx.first == unbounded_frame) {
        const std::uint8_t* frame = ctx.data + (frames - 1) * stride;
        for (std::size_t j = 0; j < k; ++j) lastFrame.push_back(read(frame + j * bytes));
        counter += frames;
        return;
    }
    if (ctx.direct) {
        // Frames of this buffer inside first..last, and the row of the first of them.
        const std::uint64_t before = counter;
        counter += frames;
        const std::uint64_t lo = std::max<std::uint64_t>(before + 1, ctx.first);
        const std::uint64_t hi = std::min<std::uint64_t>(counter, ctx.last);
        if (lo > hi) return;
        const std::uint8_t* frame = ctx.data + (lo - before - 1) * stride;
        const std::size_t n = static_cast<std::size_t>(hi - lo + 1);
        for (std::size_t j = 0; j < k; ++j) {
            double* column = ctx.direct + j * ctx.capacity + (lo - ctx.first);
            const std::uint8_t* p = frame + j * bytes;
            for (std::size_t i = 0; i < n; ++i, p += stride) column[i] = read(p);
        }
        return;
    }
    auto& out = *ctx.output;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint64_t c = ++counter;
        if (c < ctx.first) continue;
        if (c > ctx.last) return;
        const std::uint8_t* frame = ctx.data + i * stride;
        for (std::size_t j = 0; j < k; ++j) {
            const double v = read(frame + j * bytes);
            out[j].push_back(v);
            if (i + 1 == frames) lastFrame.push_back(v);
        }
    }
}

struct DecodedAudio;
// Decodes frames first to last (1-based, inclusive; first unbounded: the last frame only) of the
// file at path; native keeps the stream's sample type instead of doubles in -1 to 1.
DecodedAudio decodeAudioFile(const std::string& path, std::uint64_t first, std::uint64_t last, bool native);

}  // namespace zelv::fs
