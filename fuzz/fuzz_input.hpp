#pragma once
// Reading a fuzz input as a stream of choices, and building values of every numeric, text and
// container kind from it. Running out of bytes yields zeros, so every input decodes to something.

#include <zelvara/zv_core/za_obj.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zv_fuzz {

class byte_reader {
public:
    byte_reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t left() const { return size_ - pos_; }

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A value in [lo, hi].
    long in_range(long lo, long hi) {
        const unsigned long span = static_cast<unsigned long>(hi - lo) + 1;
        unsigned long v = byte();
        if (span > 256) v = (v << 8) | byte();
        return lo + static_cast<long>(v % span);
    }
    template <class T> T raw() {
        T v{};
        const std::size_t n = std::min(sizeof(T), left());
        std::memcpy(&v, data_ + pos_, n);
        pos_ += n;
        return v;
    }
    // Bytes up to the next `stop` byte (dropped) or the end of the input.
    std::string text_until(char stop) {
        std::string s;
        while (pos_ < size_ && data_[pos_] != static_cast<std::uint8_t>(stop)) s += static_cast<char>(data_[pos_++]);
        if (pos_ < size_) ++pos_;
        return s;
    }
    std::string rest() {
        std::string s(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        return s;
    }

    // A double that is often one of the values that steer numeric code: zero, signed zero,
    // halves, integers near the type limits, NaN, the infinities, subnormals.
    double number();

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Dims of a small array: 2 to 4 dims, each 0 to `max_extent`.
std::vector<long> small_dims(byte_reader& in, long max_extent);

// A value of a numeric, logical, char or string class, real or complex, dense or sparse, or a
// cell of such values, with the given dims (sparse and string values keep two of them).
std::shared_ptr<zelv::za_obj> make_value(byte_reader& in, const std::vector<long>& dims);

// Makes a scratch folder the home folder and returns it, and bounds the value model's memory.
// The libraries read the home folder while they load, so the first call starts the program again
// (argv as main received it) with the folder in HOME; the program that made the folder removes
// it at exit.
const std::string& use_scratch_home(char** argv);

// Loads the builtin libraries once, in the scratch home folder.
void load_builtins(char** argv);

}  // namespace zv_fuzz
