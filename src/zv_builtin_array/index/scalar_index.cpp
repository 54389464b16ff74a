#include "scalar_index.hpp"

#include <cstring>
#include <memory>
#include <string>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/scalar_subscripts.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "assign_kernel.hpp"
#include "dense_types.hpp"
#include "element_convert.hpp"

namespace zelv::internal {

namespace {

// A 1x1 real double holding a whole number in [1, bound].
bool scalar_subscript(const za_obj& s, long bound, long& out) {
    double x;
    return double_subscript(s, x) && whole_position(x, bound, out);
}

// The numbers of the subscripts of A(...) or A(...) = v: the values after A, the value stored left out.
bool scalar_subscripts(const za_inputs& in, std::size_t nsubs, double (&subs)[2]) {
    return double_subscripts(in.data() + 1, nsubs, subs);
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
    const std::size_t nsubs = in.size() - 1;
    double subs[2];
    return scalar_subscripts(in, nsubs, subs) &&
           take_scalar_element(*in[0], subs, nsubs, [&](const auto& x) { out = za_obj(x); });
}

bool try_scalar_brace(const za_inputs& in, za_obj& out) {
    const std::size_t nsubs = in.size() - 1;
    double subs[2];
    const za_obj* element = scalar_subscripts(in, nsubs, subs) ? scalar_cell_element(*in[0], subs, nsubs) : nullptr;
    if (!element) return false;
    out = *element;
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
    double subs[2];
    if (!scalar_subscripts(in, nsubs, subs)) return false;
    with_dense_type(at, [&](auto ttag) {
        using T = typename decltype(ttag)::type;
        const matrix<T>& m = a.payload<matrix<T>>();
        long pos;
        std::vector<long> grown;
        if (!subscript_position(m, subs, nsubs, pos)) {
            if (nsubs != 1 || !m.is_contiguous() || !whole_position(subs[0], m.size() + 1, pos) ||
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
