// The circular functions of angles in degrees. An integer-valued angle whose value is exactly 0,
// +-1 or infinite gets exactly that value; every other angle goes through the radian function of
// the converted angle. The integer test and the remainders are shared; each function keeps its own
// table of exact values, sign handling and formula order, which the last bit of the results shows.
#include <cmath>
#include <complex>
#include <limits>

#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "unary/unary_engine_impl.hpp"

namespace zelv::internal {

namespace {

using unary::all_floating;
using unary::code_set;

template <class R> struct precision;
template <> struct precision<double> {
    static constexpr double eps = 0x1p-52;
    static constexpr double factor = 0.017453292519943295;  // pi / 180
};
template <> struct precision<float> {
    static constexpr float eps = 0x1p-23f;
    static constexpr float factor = static_cast<float>(0.017453292519943295);
};

inline constexpr double pi = 3.141592653589793;

// The remainder tests compare in double, with the element type's tolerance.
template <class R> inline constexpr double tolerance = precision<R>::eps;

// True when x is integer-valued within the element's tolerance; w is then its integer part, in
// double (exact for a single). A magnitude below the tolerance counts, with w = +-0; NaN never
// does; +-Inf does, but every remainder of it is NaN and so matches no exact value.
template <class R> bool integral(R x, double& w) {
    // Below 2^62 the truncating conversion gives the integer part exactly and x - w the fraction
    // (only the sign of a zero integer part differs from modf's, and no test reads it).
    if (std::fabs(x) < R(0x1p62)) {
        w = static_cast<double>(static_cast<long long>(x));
        return std::fabs(static_cast<double>(x) - w) < precision<R>::eps;
    }
    R n;
    const R f = std::modf(x, &n);
    w = n;
    return std::fabs(f) < precision<R>::eps;
}

// fmod(w, m) of an integer-valued w: exact, carrying the sign of w; an integer division where
// w fits gives the same value quicker.
inline double rem(double w, int m) {
    if (std::fabs(w) < 0x1p62) return static_cast<double>(static_cast<long long>(w) % m);
    return std::fmod(w, static_cast<double>(m));
}

inline bool near(double v, double target, double tol) { return std::fabs(v - target) < tol; }

// fmod(w, 360), exact, brought into [0, 360).
inline double turn(double w) {
    const double m = rem(w, 360);
    return m < 0 ? m + 360.0 : m;
}

// (x * pi) / 180 in double, the product rounded first.
inline double radians(double x) { return (x * pi) / 180.0; }

// z * (k + 0i) as the full complex product; when both parts come out NaN and z has an infinite
// part, the infinities are kept: (Inf + Inf i) * k is Inf + Inf i, not NaN + NaN i.
template <class R> std::complex<R> times_factor(std::complex<R> z) {
    const R k = precision<R>::factor;
    const R zero = 0;
    R re = z.real() * k - z.imag() * zero;
    R im = z.real() * zero + z.imag() * k;
    if (std::isnan(re) && std::isnan(im) && (std::isinf(z.real()) || std::isinf(z.imag()))) {
        const R a = std::copysign(std::isinf(z.real()) ? R(1) : R(0), z.real());
        const R b = std::copysign(std::isinf(z.imag()) ? R(1) : R(0), z.imag());
        const R inf = std::numeric_limits<R>::infinity();
        re = inf * (a * k - b * zero);
        im = inf * (a * zero + b * k);
    }
    return {re, im};
}

// (1 + 0i) / w by the platform's complex division: a zero divisor gives +-Inf + NaN i.
template <class R> std::complex<R> reciprocal(std::complex<R> w) { return std::complex<R>(1, 0) / w; }

template <class R> constexpr R inf = std::numeric_limits<R>::infinity();

// The real rule for a real element, the complex one for a complex element.
template <class Fn> struct elementwise {
    template <class T> T operator()(T x) const {
        if constexpr (is_complex_elem<T>) return Fn::complex(x);
        else return Fn::real(x);
    }
};

// A complex element with a negligible imaginary part takes the real rule, imaginary part +0.
template <class R> bool near_real(std::complex<R> z) { return std::fabs(z.imag()) < precision<R>::eps; }

struct cosd_fn {
    template <class R> static R real(R x) {
        double w;
        if (integral(x, w)) {
            const double tol = tolerance<R>;
            if (std::fabs(rem(w, 360)) < tol) return 1;
            if (std::fabs(rem(w, 180)) < tol) return -1;
            if (std::fabs(rem(w, 90)) < tol) return 0;
        }
        return std::cos(x * precision<R>::factor);
    }
    template <class R> static std::complex<R> complex(std::complex<R> z) {
        if (near_real(z)) return {real(z.real()), R(0)};
        return std::cos(times_factor(z));
    }
};

struct sind_fn {
    template <class R> static R real(R x) {
        double w;
        if (integral(x, w)) {
            const double tol = tolerance<R>;
            const double r360 = std::fabs(rem(w, 360));
            if (std::fabs(rem(w, 180)) < tol) return 0;
            if (near(r360, 270.0, tol)) return x > 0 ? -1 : 1;
            if (near(r360, 90.0, tol)) return x > 0 ? 1 : -1;
        }
        return std::sin(precision<R>::factor * x);
    }
    // Off the real axis both parts are scaled apart, not by the complex product.
    template <class R> static std::complex<R> complex(std::complex<R> z) {
        if (near_real(z)) return {real(z.real()), R(0)};
        const R k = precision<R>::factor;
        return std::sin(std::complex<R>(k * z.real(), k * z.imag()));
    }
};

struct tand_fn {
    template <class R> static R real(R x) {
        double w;
        if (integral(x, w)) {
            const double tol = tolerance<R>;
            const double m = turn(w);
            if (std::fabs(rem(w, 180)) < tol) return 0;
            if (near(m, 90.0, tol)) return inf<R>;
            if (near(m, 270.0, tol)) return -inf<R>;
        }
        return static_cast<R>(std::tan(radians(x)));
    }
    template <class R> static std::complex<R> complex(std::complex<R> z) {
        if (near_real(z)) return {real(z.real()), R(0)};
        return std::tan(times_factor(z));
    }
};

// A negative integer part is brought into [0, 360) first, as tand does, so that -90 gives +0,
// -180 -Inf and -360 +Inf rather than the radian formula's near-zero and huge finite values.
struct cotd_fn {
    template <class R> static R real(R x) {
        double w;
        if (integral(x, w)) {
            const double tol = tolerance<R>;
            const double m = turn(w);
            if (near(rem(m, 180), 90.0, tol)) return 0;
            if (std::fabs(m) < tol) return inf<R>;
            if (near(m, 180.0, tol)) return -inf<R>;
        }
        return static_cast<R>(1.0 / std::tan(radians(x)));
    }
    // Near the real axis a complex single takes the double real rule.
    template <class R> static std::complex<R> complex(std::complex<R> z) {
        if (near_real(z)) return {static_cast<R>(real(double(z.real()))), R(0)};
        return reciprocal(std::tan(times_factor(z)));
    }
};

// Odd: the sign of the argument is taken off first and put back on the result, so the poles
// are +Inf at 0, 180, ... and -Inf at -0, -180, ...
struct cscd_fn {
    template <class R> static R real(R x) {
        const R a = std::fabs(x);
        double w;
        R t;
        if (integral(a, w) && std::fabs(rem(w, 180)) < tolerance<R>) t = inf<R>;
        else t = static_cast<R>(1.0 / std::sin(radians(a)));
        return std::signbit(x) ? -t : t;
    }
    // No exact poles off the real rule: cscd(180 + 0i) is finite.
    template <class R> static std::complex<R> complex(std::complex<R> z) { return reciprocal(std::sin(times_factor(z))); }
};

// Even: the sign is cleared first; the only exact values are the poles at odd multiples of 90.
struct secd_fn {
    template <class R> static R real(R x) {
        const R y = std::fabs(x);
        double n;
        if (integral(y, n) && near(rem(n, 180), 90.0, tolerance<R>)) return inf<R>;
        return static_cast<R>(1.0 / std::cos(radians(y)));
    }
    template <class R> static std::complex<R> complex(std::complex<R> z) { return reciprocal(std::cos(times_factor(z))); }
};

template <class Fn, const char* Name> struct degree_builtin {
    static constexpr const char* name = Name;
    static constexpr code_set accepts = all_floating;
    using rule = elementwise<Fn>;
};

template <class Fn, const char* Name> void entry(value_inputs& in, value_outputs& out) {
    unary::unary_map<degree_builtin<Fn, Name>>(in, out);
}

constexpr char sind_name[] = "sind", cosd_name[] = "cosd", tand_name[] = "tand", cotd_name[] = "cotd",
               cscd_name[] = "cscd", secd_name[] = "secd";

const builtin_row builtin_table[] = {
    {sind_name, entry<sind_fn, sind_name>,
     "\nsind 参数的正弦，以角度为单位。\n\n    Y = sind(X) 返回 X 各元素的正弦。\n"
     "    对于整数 X, sind(X*180) 正好是零，而 sin(X*pi) 反映了圆周率浮点值的准确性。\n    该函数同时接受实数和复数输入。\n"
     "    对于 X 的实数值，sind(X) 返回区间 [-1, 1] 内的实数值。\n    对于 X 的复数值，sind(X) 返回复数值。\n    \n示例：\n"
     "    A = [30,60,90;120,150,180];\n    B = sind(A)\n"},
    {cosd_name, entry<cosd_fn, cosd_name>,
     "\ncosd 参数的余弦，以角度为单位。\n\n    Y = cosd(X) 返回 X 各元素的余弦。\n"
     "    对于奇整数 n，cosd(n*90) 正好是零，而 cos(n*pi/2) 反映了圆周率浮点值的准确性。\n    该函数同时接受实数和复数输入。\n"
     "\n示例：\n    A = [0,60,90;180,270,360];\n    B = cosd(A)\n"},
    {tand_name, entry<tand_fn, tand_name>,
     "\ntand 以度表示参数的正切。\n\n    Y = tand(X) 返回 X 各元素的正切(以度表示)。\n"
     "    对于奇整数 n，tand(n*90) 的值是无穷大的，而 tan(n*pi/2) 的值是一个很大但有限的数，这反映了 pi 的浮点值精度。\n\n"
     "示例：\n    X = [0, 90, 180];\n    Y = tand(X)\n"},
    {cotd_name, entry<cotd_fn, cotd_name>,
     "\ncotd 参数的余切，以角度为单位。\n\n    Y = cotd(X) 返回 X 各元素的余切，即 1 ./ tand(X)。\n"
     "    对于整数 n，cotd(n*180) 是无穷大，cotd(n*180+90) 正好是零。\n    该函数同时接受实数和复数输入。\n\n"
     "示例：\n    X = [0, 45, 90];\n    Y = cotd(X)\n"},
    {cscd_name, entry<cscd_fn, cscd_name>,
     "\ncscd 参数的余割，以角度为单位。\n\n    Y = cscd(X) 返回 X 各元素的余割，即 1 ./ sind(X)。\n"
     "    对于整数 n，cscd(n*180) 是无穷大。\n    该函数同时接受实数和复数输入。\n\n示例：\n    X = [0, 30, 90];\n"
     "    Y = cscd(X)\n"},
    {secd_name, entry<secd_fn, secd_name>,
     "\nsecd 参数的正割，以度为单位\n\n    Y = secd(X) 返回 X 的元素的正割。该函数同时接受实数和复数输入。\n\n示例：\n"
     "    secd(90) // 返回 inf\n\n    z = [35+i 15+2i 10+3i];\n"
     "    y = secd(z) // 返回 1.2204 + 0.0149i   1.0346 + 0.0097i   1.0140 + 0.0094i\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
