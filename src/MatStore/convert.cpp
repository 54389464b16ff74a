// The exported conversion templates, instantiated once per element type of the value model.
#include "convert.hpp"

#include <memory>
#include <vector>

using namespace matstore;

// Whole values are converted: 10 bytes of miINT32 give two numbers and the last 2 bytes are
// dropped. A type without plain numbers, such as miMATRIX, has size 0 and is refused before the
// division. The result of convert_into needs no check, because it handles the same types that
// type_size gives a size for.
template <class T> std::vector<T> convertStoredData(const std::vector<char>& bytes, std::uint32_t type)
{
    const std::size_t size = type_size(type);
    if (!size) throw MatIOException("Unsupported source data type");
    const std::size_t n = bytes.size() / size;
    std::vector<T> out(n);
    convert_into<T>(bytes.data(), n, type, out.data());
    return out;
}

template <class T>
MatIOContainer makeNumericVariable(const std::vector<char>& re, const std::vector<char>& im, std::uint32_t reType,
                                   std::uint32_t imType)
{
    MatIOContainer c;
    const std::vector<T> real = convertStoredData<T>(re, reType);
    if (im.empty()) {
        std::unique_ptr<char[]> buf(new char[real.size() * sizeof(T)]);
        if (!real.empty()) std::memcpy(buf.get(), real.data(), real.size() * sizeof(T));
        c.data = buf.release();
        return c;
    }
    const std::vector<T> imag = convertStoredData<T>(im, imType);
    // Counts are compared after conversion, since the two parts may be stored with different
    // types.
    if (imag.size() != real.size()) throw MatIOException("Real and imaginary parts have different sizes");
    std::unique_ptr<char[]> buf(new char[2 * real.size() * sizeof(T)]);
    T* out = reinterpret_cast<T*>(buf.get());
    // Interleaves the parts: real 1, 2 and imaginary 3, 4 become 1, 3, 2, 4.
    for (std::size_t i = 0; i < real.size(); ++i) {
        out[2 * i] = real[i];
        out[2 * i + 1] = imag[i];
    }
    c.data = buf.release();
    return c;
}

// The template bodies live in this source file, so a type missing from this list fails at link
// time. char needs its own line, being distinct from both 8-bit integer types.
#define MAT_CONVERT_INSTANCE(T)                                                                      \
    template std::vector<T> convertStoredData<T>(const std::vector<char>&, std::uint32_t);        \
    template MatIOContainer makeNumericVariable<T>(const std::vector<char>&, const std::vector<char>&, \
                                                   std::uint32_t, std::uint32_t);
MAT_CONVERT_INSTANCE(char)
MAT_CONVERT_INSTANCE(std::int8_t)
MAT_CONVERT_INSTANCE(std::uint8_t)
MAT_CONVERT_INSTANCE(std::int16_t)
MAT_CONVERT_INSTANCE(std::uint16_t)
MAT_CONVERT_INSTANCE(std::int32_t)
MAT_CONVERT_INSTANCE(std::uint32_t)
MAT_CONVERT_INSTANCE(std::int64_t)
MAT_CONVERT_INSTANCE(std::uint64_t)
MAT_CONVERT_INSTANCE(float)
MAT_CONVERT_INSTANCE(double)
#undef MAT_CONVERT_INSTANCE
