// Plain-text listing of dense arrays.
#include <complex>
#include <ostream>

#include <libintl.h>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

namespace {
template <class T> void put(std::ostream& os, const T& v) {
    if constexpr (std::is_same_v<T, float>) os << static_cast<double>(v);
    else if constexpr (std::is_same_v<T, unsigned short> || std::is_same_v<T, unsigned int> ||
                       std::is_same_v<T, unsigned long>)
        os << static_cast<unsigned long>(v);
    else if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>)
        os << static_cast<char>(v);  // the byte itself, not its number
    else os << v;
}
}  // namespace

template <class T> std::ostream& operator<<(std::ostream& os, const matrix<T>& m) {
    if (m.is_empty()) {
        os << dgettext("zelv_core", "(空矩阵)") << std::endl;
        return os;
    }
    const long pages = m.tail_dim(2);
    const long nd = m.ndims();
    const T* base = m.data();
    for (long p = 0; p < pages; ++p) {
        if (pages != 1) os << "(:, :, " << (p + 1) << ") = " << '\n';
        // Offset of page p: its subscripts over dims 2.. in column-major order times their strides.
        long off = 0, rest = p;
        for (long d = 2; d < nd; ++d) {
            off += (rest % m.dim(d)) * m.stride(d);
            rest /= m.dim(d);
        }
        for (long r = 0; r < m.rows(); ++r) {
            for (long c = 0; c < m.cols(); ++c) {
                put(os, base[off + r * m.stride(0) + c * m.stride(1)]);
                os << '\t';
            }
            os << '\n';
        }
    }
    os.flush();
    return os;
}

#define ZV_PRINT(T) template std::ostream& operator<< <T>(std::ostream&, const matrix<T>&);
ZV_PRINT(double)
ZV_PRINT(float)
ZV_PRINT(std::complex<double>)
ZV_PRINT(std::complex<float>)
ZV_PRINT(signed char)
ZV_PRINT(short)
ZV_PRINT(int)
ZV_PRINT(long)
ZV_PRINT(unsigned char)
ZV_PRINT(unsigned short)
ZV_PRINT(unsigned int)
ZV_PRINT(unsigned long)
ZV_PRINT(char)
ZV_PRINT(bool)
#undef ZV_PRINT

}  // namespace zelv
