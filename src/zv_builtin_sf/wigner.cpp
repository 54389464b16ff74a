// wigner_3j, wigner_6j and wigner_9j: one Wigner coupling coefficient of int32 arguments in
// doubled units (v stands for v/2), from the first element of each argument, through GSL.
#include <array>
#include <cstddef>

#include <gsl/gsl_sf_coupling.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_messages.hpp"

namespace zelv::sf {

namespace {

// The messages naming an argument that is not int32, in argument order: 3j, then 6j and 9j.
constexpr const char* not_int32_m[] = {"参数ja只能为int32!", "参数jb只能为int32!", "参数jc只能为int32!",
                                       "参数ma只能为int32!", "参数mb只能为int32!", "参数mc只能为int32!"};
constexpr const char* not_int32_j[] = {"参数ja只能为int32!", "参数jb只能为int32!", "参数jc只能为int32!",
                                       "参数jd只能为int32!", "参数je只能为int32!", "参数jf只能为int32!",
                                       "参数jg只能为int32!", "参数jh只能为int32!", "参数ji只能为int32!"};

// The first element of each argument, after the counts, the types, the output count and the
// emptiness are checked in that order.
template <std::size_t N>
std::array<int, N> coupling_arguments(const value_inputs& in, const value_outputs& out, const char* const* names) {
    if (in.size() != N) invalid("输入参数个数不正确！");
    for (std::size_t j = 0; j < N; ++j)
        if (in[j]->type() != ZA_INT32) invalid(names[j]);
    if (out.size() != 1) invalid("输出参数个数不正确 !");
    std::array<int, N> two{};
    for (std::size_t j = 0; j < N; ++j) {
        const matrix<int>& m = in[j]->payload<matrix<int>>();
        if (m.size() == 0) invalid("矩阵不能为空!");
        two[j] = m.contiguous().data()[0];
    }
    return two;
}

void store(value_outputs& out, double v) {
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = za_obj(v);
}

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_wigner_3j_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    const auto a = coupling_arguments<6>(in, out, not_int32_m);
    SfErrorState& state = get_sf_error_state();
    const double v = gsl_sf_coupling_3j(a[0], a[1], a[2], a[3], a[4], a[5]);
    check_sf_error(state);
    store(out, v);
}

void proto_wigner_6j_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    const auto a = coupling_arguments<6>(in, out, not_int32_j);
    SfErrorState& state = get_sf_error_state();
    const double v = gsl_sf_coupling_6j(a[0], a[1], a[2], a[3], a[4], a[5]);
    check_sf_error(state);
    store(out, v);
}

void proto_wigner_9j_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    const auto a = coupling_arguments<9>(in, out, not_int32_j);
    SfErrorState& state = get_sf_error_state();
    const double v = gsl_sf_coupling_9j(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    check_sf_error(state);
    store(out, v);
}

}  // namespace zelv
