// gallery's integerdata, uniformdata and normaldata: arrays drawn from a Mersenne Twister of
// their own, seeded by the call, so that the same arguments give the same numbers; and cycol,
// whose block comes from randn and the shared generator.
#include <cmath>
#include <cstdint>
#include <random>

#include <zelvara/zv_core/block_memory.hpp>

#include "../message.hpp"
#include "../random/random_builtins.hpp"
#include "gallery_support.hpp"

namespace zelv::internal {

namespace {

// MT19937 as std::mt19937 defines it, seeding included, on 32-bit state words: the same outputs,
// about twice as fast as the standard alias's 64-bit words here.
using mt19937_32 = std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                                0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;

// Double in [0, 1) from two outputs, the second one high.
double canonical(mt19937_32& e) {
    // The outputs are 32-bit; converting them as such avoids the unsigned 64-bit conversion.
    const double u1 = static_cast<std::uint32_t>(e());
    const double u2 = static_cast<std::uint32_t>(e());
    const double h = (u2 * 4294967296.0 + u1) * 0x1p-64;
    return h < 1.0 ? h : 1.0 - 0x1p-53;
}

// Uniform integer in [lo, lo + range] by rejection on the 32-bit outputs.
struct integer_draw {
    long lo;
    std::uint64_t range;
    double operator()(mt19937_32& e) const {
        if (range == 0xFFFFFFFFull) return static_cast<double>(lo + static_cast<long>(e()));
        const std::uint64_t u = range + 1, s = 0xFFFFFFFFull / u, limit = u * s;
        std::uint64_t x = e();
        while (x >= limit) x = e();
        return static_cast<double>(lo + static_cast<long>(x / s));
    }
};

struct uniform_draw {
    double operator()(mt19937_32& e) const { return canonical(e) * (1.0 - 0.0) + 0.0; }
};

// Polar method; the second variate of a pair waits for the next draw.
struct normal_draw {
    bool cached = false;
    double saved = 0;
    double operator()(mt19937_32& e) {
        if (cached) {
            cached = false;
            return saved * 1.0 + 0.0;
        }
        double x = 0, y = 0, r2 = 0;
        do {
            x = 2.0 * canonical(e) - 1.0;
            y = 2.0 * canonical(e) - 1.0;
            r2 = x * x + y * y;
        } while (r2 > 1.0 || r2 == 0.0);
        const double m = std::sqrt((std::log(r2) * -2.0) / r2);
        saved = x * m;
        cached = true;
        return y * m * 1.0 + 0.0;
    }
};

// The elements of v as 32-bit integers; any conversion failure raises text.
std::vector<int> int_elements_or(const za_obj& v, const std::string& text) {
    try {
        return dense_elements<int>(v.as_int_mat());
    } catch (const std::exception&) {
        throw std::invalid_argument(text);
    }
}

std::uint32_t seed_arg(const za_obj& v) {
    const char* message = "随机数种子必须是小于 2^32 的非负整数值。";
    const long s = gallery_int_or(v, message);
    if (s < 0 || s > 0xFFFFFFFFL) msg::arg_error(message);
    return static_cast<std::uint32_t>(s);
}

// Dimensions from the size inputs [first, last): one array, or one scalar per dimension.
std::vector<long> size_args(const value_inputs& in, std::size_t first, std::size_t last) {
    std::vector<long> dims;
    auto positive = [](long v) { return v > 0 ? v : 0L; };
    if (last - first == 1) {
        const std::vector<int> e = int_elements_or(*in[first], msg::tr("维度必须是正整数向量。"));
        if (e.empty()) dims = {0, 0};
        else if (e.size() == 1) dims = {positive(e[0]), positive(e[0])};
        else
            for (int x : e) dims.push_back(positive(x));
    } else {
        for (std::size_t i = first; i < last; ++i) dims.push_back(positive(gallery_int_or(*in[i], "维度必须是正整数标量。")));
    }
    long total = 1;
    for (long d : dims) total = checked_product(total, d);
    return dims;
}

// Every requested result, drawn in storage order from one engine.
template <class Draw> void draw_results(const value_inputs& in, std::size_t first, value_outputs& out, Draw draw) {
    const std::uint32_t seed = seed_arg(*in.back());
    const std::vector<long> dims = size_args(in, first, in.size() - 1);
    mt19937_32 engine(seed);
    for (auto& slot : out) {
        matrix<double>* a = nullptr;
        {
            const blocks_for_overwrite every_element_drawn;
            a = new matrix<double>(dims);
        }
        za_obj result(ZA_DOUBLE, a);
        double* p = a->data();
        const long n = a->size();
        for (long k = 0; k < n; ++k) p[k] = draw(engine);
        slot = std::make_shared<za_obj>(std::move(result));
    }
}

}  // namespace

void gallery_integerdata(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 3, any_count_, any_count_);
    static const std::string range_message = msg::tr(
        "输入必须是一个正的标量整数值 IMAX，或者是两个整数值 [IMIN IMAX]，其中 IMIN 必须小于或等于 IMAX。");
    const std::vector<int> e = int_elements_or(*in[0], range_message);
    if (e.empty() || e.size() > 2) throw std::invalid_argument(range_message);
    const long lo = e.size() == 1 ? 1 : e[0], hi = e.back();
    if (lo > hi) throw std::invalid_argument(range_message);
    draw_results(in, 1, out, integer_draw{lo, static_cast<std::uint64_t>(hi - lo)});
}

void gallery_uniformdata(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 2, any_count_, any_count_);
    draw_results(in, 0, out, uniform_draw{});
}

void gallery_normaldata(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 2, any_count_, any_count_);
    normal_draw draw;
    draw_results(in, 0, out, [&draw](mt19937_32& e) { return draw(e); });
}

void gallery_cycol(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 2);
    const char* n_message = "输入的 n 必须是正整数标量或两元素向量。";
    long m = 0, c = 0;
    if (gallery_array_scalar(*in[0])) {
        m = c = gallery_int_or(*in[0], n_message);
    } else {
        const std::vector<int> e = int_elements_or(*in[0], msg::tr(n_message));
        if (e.size() != 2) msg::arg_error(n_message);
        m = e[0];
        c = e[1];
    }
    const long rows = std::max(m, 0L);
    c = std::max(c, 0L);
    long k = std::max(1L, static_cast<long>(std::round(static_cast<double>(c) * 0.25)));
    if (in.size() > 1) {
        k = gallery_int_or(*in[1], "输入的 k 必须是正整数标量。");
        if (k < 1) msg::arg_error("输入的 k 必须是正整数标量。");
    }
    checked_product(rows, c);
    if (c == 0 || m <= 0) {
        out[0] = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(rows, c));
        return;
    }
    value_inputs sizes{std::make_shared<const za_obj>(m), std::make_shared<const za_obj>(std::min(k, c))};
    builtin_randn(sizes, out);
    out[0]->copy_on_write();
    auto& a = out[0]->payload<matrix<double>>();
    a.conservative_resize(m, c);
    for (long j = k; j < c; ++j)
        for (long i = 0; i < m; ++i) a(i, j) = a(i, j % k);
}

}  // namespace zelv::internal
