/*
 * Turns decoded audio into one dense matrix, a column per channel, and stores it in outputs[0], so
 * outputs must already hold at least one slot. Samples come either from a ready double matrix,
 * which takes precedence when set, or from separate per-channel vectors. Both routes pass samples
 * through the same element conversion unless the target is double and the data can be shared or
 * copied as is.
 */
#include "audio_channels.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::fs {

namespace {

template <class T>
T convert_sample(double x) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(x);
    } else {
        // A plain cast of an out-of-range double is undefined; clamp first.
        if (std::isnan(x)) return T(0);
        const double t = std::trunc(x);
        if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
        // For long, the maximum as a double rounds up to 2^63, so >= is needed: a plain > would
        // let 2^63 reach the cast. For unsigned char, 300.7 truncates to 300 and gives 255.
        if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        return static_cast<T>(t);
    }
}

}  // namespace

template <class T>
void channelsToMatrix(std::vector<std::shared_ptr<za_obj>>& outputs, const DecodedAudio& audio) {
    if (audio.columns) {
        const auto& full = audio.columns->payload<matrix<double>>();
        const long cols = full.cols(), rows = static_cast<long>(audio.frames);
        if (rows == full.rows() && std::is_same_v<T, double>) {
            // The result shares the decoded matrix instead of copying it, possible only when no
            // spare rows have to be dropped.
            outputs[0] = audio.columns;
            return;
        }
        auto* m = new matrix<T>(rows, cols);
        auto value = std::make_shared<za_obj>(audio.typeCode, m);
        for (long c = 0; c < cols; ++c) {
            // Source and result strides differ when spare rows exist: with 5 stored rows and 3
            // frames, column 1 starts at element 5 here but at 3 in the result.
            const double* from = full.data() + c * full.rows();
            for (long i = 0; i < rows; ++i) m->data()[c * rows + i] = convert_sample<T>(from[i]);
        }
        outputs[0] = std::move(value);
        return;
    }
    const long cols = static_cast<long>(audio.channels.size());
    const long rows = cols ? static_cast<long>(audio.channels[0].size()) : 0;
    auto* m = new matrix<T>(rows, cols);
    auto value = std::make_shared<za_obj>(audio.typeCode, m);
    T* data = m->data();
    for (long c = 0; c < cols; ++c) {
        const auto& samples = audio.channels[c];
        // A channel longer than the first is cut to the first's length.
        const long n = std::min<long>(rows, static_cast<long>(samples.size()));
        T* column = data + c * rows;
        // With 4 rows and a 2-sample channel, rows 2 and 3 become zero.
        std::fill(column + n, column + rows, T(0));
        if constexpr (std::is_same_v<T, double>) {
            // An empty vector may return a null data pointer, which memcpy must not receive even
            // for zero bytes.
            if (n) std::memcpy(column, samples.data(), static_cast<std::size_t>(n) * sizeof(double));
        } else {
            for (long i = 0; i < n; ++i) column[i] = convert_sample<T>(samples[i]);
        }
    }
    outputs[0] = std::move(value);
}

// The template body is visible only here, so each element type callers use needs an instantiation
// matching the header's extern list.
template void channelsToMatrix<signed char>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<short>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<int>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<long>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<unsigned char>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<unsigned short>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<unsigned int>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<unsigned long>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<double>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
template void channelsToMatrix<float>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);

}  // namespace zelv::fs
