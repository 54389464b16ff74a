// The dense and sparse index planners through the indexing builtin: a target of any class and
// small size, one to four subscripts (colons, numeric lists with any values, logical masks,
// integer and text subscripts), and a reference, an assignment or a deletion. Where the target is
// a real double matrix, the same operation on its sparse form must give the same values.

#include "fuzz_input.hpp"

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <type_traits>

namespace {

using namespace zelv;
using value = std::shared_ptr<const za_obj>;

// Positions past the target's extent are legitimate requests (an assignment grows the target to
// hold them), and one of a few hundred million elements is made, which with its copies needs
// more memory than a fuzz run may use. Finite positions past a few times the extent are folded
// back below that bound, keeping sign and fraction; NaN, the infinities and positions past 2^31
// (refused as out of memory before anything is made, whatever the element size) stay.
template <class T> T folded(T x, double bound) {
    constexpr double refused = 2147483648.0;
    if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>) {
        return {folded(x.real(), bound), folded(x.imag(), bound)};
    } else if constexpr (std::is_same_v<T, bool>) {
        return x;
    } else if constexpr (std::is_floating_point_v<T>) {
        const double m = std::fabs(static_cast<double>(x));
        return std::isfinite(m) && m > bound && m <= refused ? static_cast<T>(std::fmod(static_cast<double>(x), bound)) : x;
    } else {
        const long double v = static_cast<long double>(x);
        const long double m = v < 0 ? -v : v;
        return m > bound && m <= refused ? static_cast<T>(x % static_cast<T>(bound)) : x;
    }
}

template <class T> void fold_all(T* data, long n, double bound) {
    for (long i = 0; i < n; ++i) data[i] = folded(data[i], bound);
}

void fold_positions(za_obj& v, long extent) {
    const double bound = 4.0 * static_cast<double>(extent) + 8.0;
    switch (v.type()) {
#define ZV_FOLD_DENSE(T, code)                                                  \
    case code: {                                                                \
        auto& m = v.payload<matrix<T>>();                                       \
        fold_all(m.data(), m.size(), bound);                                    \
        break;                                                                  \
    }
        ZV_DENSE_ELEMENT_TYPES(ZV_FOLD_DENSE)
#undef ZV_FOLD_DENSE
#define ZV_FOLD_SPARSE(T, code)                                                 \
    case code: {                                                                \
        auto& m = v.payload<sparse_matrix<T>>();                                \
        fold_all(m.pr(), m.nzmax(), bound);                                     \
        break;                                                                  \
    }
        ZV_SPARSE_ELEMENT_TYPES(ZV_FOLD_SPARSE)
#undef ZV_FOLD_SPARSE
    default: break;
    }
}

value subscript(zv_fuzz::byte_reader& in, long extent) {
    const std::uint8_t kind = in.byte();
    switch (kind % 8) {
    case 0: return std::make_shared<za_obj>(za_obj(":", ZA_CHAR));
    case 1:
    case 2: {
        // Positions mostly in and just past the extent.
        auto* m = new matrix<double>(1, in.in_range(0, 6));
        for (long i = 0; i < m->size(); ++i)
            m->data()[i] = in.byte() < 220 ? double(in.in_range(1, extent + 2)) : folded(in.number(), 4.0 * extent + 8.0);
        return std::make_shared<za_obj>(ZA_DOUBLE, m);
    }
    case 3: {
        auto* m = new matrix<bool>(1, in.in_range(0, extent + 2));
        for (long i = 0; i < m->size(); ++i) m->data()[i] = in.byte() & 1;
        return std::make_shared<za_obj>(ZA_LOGICAL, m);
    }
    case 4: {
        // A matrix of positions: its shape can carry over to the result.
        auto* m = new matrix<double>(in.in_range(0, 3), in.in_range(0, 3));
        for (long i = 0; i < m->size(); ++i) m->data()[i] = double(in.in_range(0, extent + 1));
        return std::make_shared<za_obj>(ZA_DOUBLE, m);
    }
    default: {
        auto v = zv_fuzz::make_value(in, {1, in.in_range(0, 3)});
        fold_positions(*v, extent);
        return v;
    }
    }
}

// The extent subscript k addresses, from the target's size (4 for a target without one).
long extent_of(const value& target, std::size_t k, std::size_t count) {
    std::vector<value> in{target};
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    try {
        lookup_builtin_function("size")(in, out);
    } catch (const std::exception&) {
        return 4;
    }
    if (out[0]->type() != ZA_DOUBLE) return 4;
    const auto& dims = out[0]->payload<matrix<double>>();
    double n = 1;
    if (count == 1)
        for (long i = 0; i < dims.size(); ++i) n *= dims.data()[i];
    else
        n = static_cast<long>(k) < dims.size() ? dims.data()[k] : 1;
    return static_cast<long>(std::min(n, 64.0));
}

// The builtin's result, or null after an error.
std::shared_ptr<za_obj> run_block(std::vector<value> in, bool reference) {
    std::vector<std::shared_ptr<za_obj>> out;
    if (reference) out.push_back(std::make_shared<za_obj>());
    try {
        lookup_builtin_function("block")(in, out);
    } catch (const std::exception&) {
        return nullptr;
    }
    return reference ? out[0] : std::const_pointer_cast<za_obj>(in[0]);
}

// The full form, or null when it cannot be made (a result too large for memory).
std::shared_ptr<za_obj> full_of(const std::shared_ptr<za_obj>& v) {
    std::vector<value> in{v};
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    try {
        lookup_builtin_function("full")(in, out);
    } catch (const std::exception&) {
        return nullptr;
    }
    return out[0];
}

value sparse_of(const matrix<double>& m) {
    std::vector<triplet<double>> entries;
    for (long j = 0; j < m.cols(); ++j)
        for (long i = 0; i < m.rows(); ++i)
            if (m.data()[i + j * m.rows()] != 0) entries.push_back({m.data()[i + j * m.rows()], j, i});
    return std::make_shared<za_obj>(ZA_SPARSE_DOUBLE, new sparse_matrix<double>(entries, m.rows(), m.cols()));
}

bool same_doubles(const za_obj& a, const za_obj& b) {
    if (a.type() != ZA_DOUBLE || b.type() != ZA_DOUBLE) return a.type() == b.type();
    const auto& x = a.payload<matrix<double>>();
    const auto& y = b.payload<matrix<double>>();
    if (x.dim_vec() != y.dim_vec()) return false;
    for (long i = 0; i < x.size(); ++i)
        if (!(x.data()[i] == y.data()[i] || (std::isnan(x.data()[i]) && std::isnan(y.data()[i])))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    zv_fuzz::load_builtins(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zv_fuzz::byte_reader in(data, size);
    const std::uint8_t op = in.byte() % 3;  // reference, assignment, deletion
    const auto target = zv_fuzz::make_value(in, zv_fuzz::small_dims(in, 5));
    const std::size_t count = static_cast<std::size_t>(in.in_range(1, 4));
    std::vector<value> subs;
    for (std::size_t k = 0; k < count; ++k) subs.push_back(subscript(in, extent_of(target, k, count)));
    value assigned;
    if (op == 1) assigned = zv_fuzz::make_value(in, in.byte() < 128 ? std::vector<long>{1, 1} : zv_fuzz::small_dims(in, 4));
    if (op == 2) assigned = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));

    auto operands = [&](value a) {
        std::vector<value> list{std::move(a)};
        list.insert(list.end(), subs.begin(), subs.end());
        if (assigned) list.push_back(assigned);
        return list;
    };
    // Assignments change their target: each run gets a copy.
    const bool reference = op == 0;
    const auto dense = run_block(operands(std::make_shared<za_obj>(*target)), reference);

    const bool comparable = target->type() == ZA_DOUBLE && target->payload<matrix<double>>().ndims() == 2 &&
                            count <= 2 && (!assigned || assigned->type() == ZA_DOUBLE);
    if (!comparable || !dense) return 0;
    const auto sparse = run_block(operands(sparse_of(target->payload<matrix<double>>())), reference);
    if (!sparse) return 0;
    const auto dense_full = full_of(dense), sparse_full = full_of(sparse);
    if (!dense_full || !sparse_full) return 0;
    if (!same_doubles(*dense_full, *sparse_full)) {
        std::fprintf(stderr, "dense and sparse indexing disagree\n");
        std::abort();
    }
    return 0;
}
