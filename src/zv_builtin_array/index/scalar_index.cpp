#include "scalar_index.hpp"

#include <cstring>
#include <memory>
#include <string>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "assign_kernel.hpp"
#include "dense_types.hpp"
#include "element_convert.hpp"

namespace zelv::internal {

namespace {

// A 1x1 real double holding a whole number in [1, bound].
bool scalar_subscript(const za_obj& s, long bound, long& out) {
    if (s.type() != ZA_DOUBLE) return false;
    const auto& m = s.payload<matrix<double>>();
    if (m.size() != 1) return false;
    const double x = m.data()[0];
    if (!(x >= 1.0) || x > static_cast<double>(bound)) return false;
    const long k = static_cast<long>(x);
    if (static_cast<double>(k) != x) return false;
    out = k - 1;
    return true;
}

// Linear position of the subscripts in a contiguous 2-D target; false outside it.
template <class M> bool scalar_position(const za_inputs& in, std::size_t nsubs, const M& a, long& pos) {
    if (!a.is_contiguous()) return false;
    if (nsubs == 1) return scalar_subscript(*in[1], a.size(), pos);
    if (nsubs != 2 || a.ndims() != 2) return false;
    long i, j;
    if (!scalar_subscript(*in[1], a.rows(), i) || !scalar_subscript(*in[2], a.cols(), j)) return false;
    pos = i + j * a.rows();
    return true;
}

// The colon marker: a 1x1 char or string ':'.
bool colon_marker(const za_obj& s) {
    if (s.type() == ZA_STRING) {
        const auto& m = s.payload<matrix<std::string>>();
        return m.size() == 1 && m.data()[0].size() == 1 && m.data()[0][0] == ':';
    }
    if (s.type() != ZA_CHAR) return false;
    const auto& m = s.payload<matrix<char>>();
    return m.size() == 1 && m.data()[0] == ':';
}

}  // namespace

bool try_slice_reference(const za_inputs& in, za_obj& out) {
    if (in.size() != 3) return false;
    const za_obj& a = *in[0];
    const bool whole_column = colon_marker(*in[1]);
    if (!whole_column && !colon_marker(*in[2])) return false;
    bool done = false;
    with_dense_type(a.type(), [&](auto tag) {
        using T = typename decltype(tag)::type;
        const matrix<T>& m = a.payload<matrix<T>>();
        if (m.ndims() != 2 || !m.is_contiguous()) return;
        const long rows = m.rows(), cols = m.cols();
        long k;
        if (!scalar_subscript(*in[whole_column ? 2 : 1], whole_column ? cols : rows, k)) return;
        const long n = whole_column ? rows : cols;
        if (n == 0) return;
        std::unique_ptr<matrix<T>> r;
        {
            const blocks_for_overwrite copied_next;  // every element is written below
            r = std::make_unique<matrix<T>>(whole_column ? n : 1, whole_column ? 1 : n);
        }
        T* dst = r->data();
        if (whole_column) {
            std::memcpy(static_cast<void*>(dst), static_cast<const void*>(m.data() + k * rows), n * sizeof(T));
        } else {
            const T* src = m.data() + k;
            for (long j = 0; j < n; ++j) dst[j] = src[j * rows];
        }
        out = za_obj(static_cast<int>(a.type()), r.release());
        done = true;
    });
    return done;
}

bool try_scalar_reference(const za_inputs& in, za_obj& out) {
    const za_obj& a = *in[0];
    const std::size_t nsubs = in.size() - 1;
    if (nsubs < 1 || nsubs > 2) return false;
    bool done = false;
    with_dense_type(a.type(), [&](auto tag) {
        using T = typename decltype(tag)::type;
        const matrix<T>& m = a.payload<matrix<T>>();
        long pos;
        if (!scalar_position(in, nsubs, m, pos)) return;
        out = za_obj(m.data()[pos]);
        done = true;
    });
    return done;
}

bool try_scalar_brace(const za_inputs& in, za_obj& out) {
    const std::size_t nsubs = in.size() - 1;
    if (nsubs < 1 || nsubs > 2 || in[0]->type() != ZA_CELL) return false;
    const auto& m = in[0]->payload<cell_array>().data();
    long pos;
    if (!scalar_position(in, nsubs, m, pos) || !m.data()[pos]) return false;
    out = *m.data()[pos];
    return true;
}

// x(end+1) = v on a 2-D vector or an empty array: the dims it grows to, as the planner gives them.
bool append_dims(const std::vector<long>& d, long pos, std::vector<long>& grown) {
    if (d.size() != 2 || pos != d[0] * d[1]) return false;
    const long rows = d[0], cols = d[1];
    if ((rows == 0 && cols == 1) || (rows >= 2 && cols == 1)) grown = {pos + 1, 1};
    else if (rows <= 1 || cols == 0) grown = {1, pos + 1};
    else return false;  // a matrix: the general path reports the ambiguous growth
    return true;
}

bool try_scalar_assignment(za_inputs& in) {
    const std::size_t nsubs = in.size() - 2;
    if (in.size() < 3 || nsubs > 2) return false;
    za_obj& a = const_cast<za_obj&>(*in[0]);
    const za_obj& v = *in.back();
    const int at = a.type(), vt = v.type();
    if (!is_dense_code(at) || !is_dense_code(vt)) return false;
    // A complex value into a real target changes the target's type: the general path does that.
    const bool complex_value = vt == ZA_COMPLEX_DOUBLE || vt == ZA_COMPLEX_SINGLE;
    if (complex_value && at != ZA_COMPLEX_DOUBLE && at != ZA_COMPLEX_SINGLE) return false;
    bool done = false;
    with_dense_type(at, [&](auto ttag) {
        using T = typename decltype(ttag)::type;
        const matrix<T>& m = a.payload<matrix<T>>();
        long pos;
        std::vector<long> grown;
        if (!scalar_position(in, nsubs, m, pos)) {
            if (nsubs != 1 || !m.is_contiguous() || !scalar_subscript(*in[1], m.size() + 1, pos) ||
                !append_dims(m.dim_vec(), pos, grown))
                return;
        }
        with_dense_type(vt, [&](auto vtag) {
            using S = typename decltype(vtag)::type;
            const matrix<S>& vm = v.payload<matrix<S>>();
            if (vm.size() != 1) return;
            // Read before the copy-on-write: V may be the target itself.
            if constexpr (std::is_same_v<T, bool> && std::is_floating_point_v<S>)
                if (vm.data()[0] != vm.data()[0]) msg::arg_error("无法将 NaN 转换为逻辑值。");
            const T x = convert_element<T, S>(vm.data()[0]);
            a.copy_on_write(false);
            matrix<T>& t = a.payload<matrix<T>>();
            if (!grown.empty()) grow_to(t, grown, T{});
            t.data()[pos] = x;
            done = true;
        });
    });
    return done;
}

}  // namespace zelv::internal
