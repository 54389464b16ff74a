// mx_computeQuasiRand: points of GSL's quasi-random sequences (sobol, halton, reversehalton,
// niederreiter_2) behind one process-wide state: the generator's name, MaxDims (kept and
// reported only) and Offset, the number of points already drawn. A draw gives the next numPts
// points, one per row, and raises Offset by numPts.
//
// The state does not hold a generator; one is kept between draws while its name, its dims and
// its position match, and is otherwise made afresh and stepped past the first Offset points.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gsl/gsl_qrng.h>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "sf_entries.hpp"
#include "sf_error.hpp"
#include "sf_map.hpp"
#include "sf_messages.hpp"

namespace zelv::sf {

namespace {

struct generator_kind {
    const char* name;
    const gsl_qrng_type* const* type;
    long max_dims;  // GSL makes generators past these and gives wrong points
};

const generator_kind generator_kinds[] = {
    {"sobol", &gsl_qrng_sobol, 40},
    {"halton", &gsl_qrng_halton, 1229},
    {"reversehalton", &gsl_qrng_reversehalton, 1229},
    {"niederreiter_2", &gsl_qrng_niederreiter_2, 12},
};

// Sobol's points have 30 bits; longer sequences repeat, and their replay takes minutes.
constexpr std::int64_t longest_sequence = std::int64_t{1} << 30;

constexpr char bad_state[] = "传入的拟随机数生成器状态错误！";

struct qrng_free {
    void operator()(gsl_qrng* q) const { gsl_qrng_free(q); }
};

struct live_generator {
    std::unique_ptr<gsl_qrng, qrng_free> q;
    const generator_kind* kind = nullptr;
    long dims = 0;
    std::int64_t position = 0;  // points drawn from it
    std::vector<double> point;  // dims coordinates, the generator's output
};

struct QuasiRandState {
    std::string type = "sobol";
    std::int64_t max_dims = 50;
    std::int64_t offset = 0;
    live_generator live;

    void to_struct(za_obj& target) const;
    void set_from_struct(const za_obj& source);
    matrix<double> draw(long num_pts, long dims);
};

QuasiRandState& quasi_rand_state() {
    static QuasiRandState state;
    return state;
}

void QuasiRandState::to_struct(za_obj& target) const {
    auto* s = new structure();
    target = za_obj(ZA_STRUCT, s);
    s->set_field("Type", new za_obj(type));
    s->set_field("MaxDims", new za_obj(static_cast<long>(max_dims)));
    s->set_field("Offset", new za_obj(static_cast<long>(offset)));
}

// A struct with the three fields, all read before any is stored: a refused state changes nothing.
void QuasiRandState::set_from_struct(const za_obj& source) {
    if (source.type() != ZA_STRUCT) invalid(bad_state);
    const structure& s = source.payload<structure>();
    if (s.is_empty()) return;
    const auto type_value = s.get_field("Type"), dims_value = s.get_field("MaxDims"),
               offset_value = s.get_field("Offset");
    if (!type_value || !dims_value || !offset_value) invalid(bad_state);
    const std::optional<std::string> new_type = type_value->try_as_string();
    const std::optional<long> new_dims = dims_value->try_as_int();
    const std::optional<long> new_offset = offset_value->try_as_int();
    // A negative Offset would stand for points before the sequence's first.
    if (!new_type || !new_dims || !new_offset || *new_offset < 0) invalid(bad_state);
    type = *new_type;
    max_dims = *new_dims;
    offset = *new_offset;
    live = {};
}

matrix<double> QuasiRandState::draw(long num_pts, long dims) {
    const generator_kind* kind = nullptr;
    for (const generator_kind& k : generator_kinds)
        if (type == k.name) kind = &k;
    if (!kind) invalid("不支持的拟随机数序列生成器！");
    if (dims > kind->max_dims || num_pts > longest_sequence - offset) argument_error();
    // Every element is written below before the array is handed out.
    matrix<double> points = matrix<double>::for_overwrite({num_pts, dims});
    SfErrorState& record = get_sf_error_state();
    if (!live.q || live.kind != kind || live.dims != dims || live.position != offset) {
        live = {};
        std::unique_ptr<gsl_qrng, qrng_free> q(gsl_qrng_alloc(*kind->type, static_cast<unsigned>(dims)));
        check_sf_error(record);
        if (!q) invalid("gsl_qrng_alloc 调用失败，内存不足!");
        std::vector<double> point(static_cast<std::size_t>(dims));
        for (std::int64_t i = 0; i < offset; ++i) {
            gsl_qrng_get(q.get(), point.data());
            check_sf_error(record);
        }
        live = {std::move(q), kind, dims, offset, std::move(point)};
    }
    double* const point = live.point.data();
    double* const out = points.data();
    for (long r = 0; r < num_pts; ++r) {
        gsl_qrng_get(live.q.get(), point);
        if (record.raised) {
            live = {};
            throw_sf_error(record);
        }
        for (long j = 0; j < dims; ++j) out[r + j * num_pts] = point[j];
    }
    live.position += num_pts;
    offset += num_pts;
    return points;
}

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_computeQuasiRand_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    if (in.size() > 2) internal::msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) internal::msg::core_arg_error("输出参数过多。");
    QuasiRandState& state = quasi_rand_state();
    if (in.size() == 1) {
        state.set_from_struct(*in[0]);
        return;
    }
    if (in.empty()) {
        if (out.empty()) return;
        if (!out[0]) out[0] = std::make_shared<za_obj>();
        state.to_struct(*out[0]);
        return;
    }
    const std::optional<long> num_pts = in[0]->try_as_int(), dims = in[1]->try_as_int();
    if (!num_pts || !dims || *num_pts < 1 || *dims < 1) invalid("输入的 numPts dims 应该为正整数");
    // Without an output slot the points are still drawn: the sequence goes on as after any draw.
    matrix<double> points = state.draw(*num_pts, *dims);
    if (out.empty()) return;
    if (!out[0] || out[0].get() == in[0].get() || out[0].get() == in[1].get()) out[0] = std::make_shared<za_obj>();
    *out[0] = za_obj(ZA_DOUBLE, new matrix<double>(std::move(points)));
}

}  // namespace zelv
