#pragma once
// Decoded audio samples and their conversion to a dense matrix value (one column per channel).
#include <cstdint>
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::fs {

struct DecodedAudio {
    std::vector<std::vector<double>> channels;
    // Instead of channels: a double matrix of one column per channel whose first frames rows
    // hold the samples (it may have more rows).
    std::shared_ptr<za_obj> columns;
    std::uint64_t frames = 0;
    std::uint32_t sampleRate = 0;
    // za_type code of the result, 1 to 10.
    std::int32_t typeCode = 9;
};

// Rows = samples of the first channel; a shorter channel leaves the rest of its column at zero.
// Integer elements truncate toward zero, saturating at the type's limits (NaN gives 0).
template <class T>
void channelsToMatrix(std::vector<std::shared_ptr<za_obj>>& outputs, const DecodedAudio& audio);

#define ZV_CHANNELS_EXTERN(T) \
    extern template void channelsToMatrix<T>(std::vector<std::shared_ptr<za_obj>>&, const DecodedAudio&);
ZV_CHANNELS_EXTERN(signed char)
ZV_CHANNELS_EXTERN(short)
ZV_CHANNELS_EXTERN(int)
ZV_CHANNELS_EXTERN(long)
ZV_CHANNELS_EXTERN(unsigned char)
ZV_CHANNELS_EXTERN(unsigned short)
ZV_CHANNELS_EXTERN(unsigned int)
ZV_CHANNELS_EXTERN(unsigned long)
ZV_CHANNELS_EXTERN(double)
ZV_CHANNELS_EXTERN(float)
#undef ZV_CHANNELS_EXTERN

}  // namespace zelv::fs
