// find: linear indices, or row and column subscripts and values, of the nonzero elements of a
// dense or sparse array, all of them or the first or last n. Results are dense.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "array_builtins.hpp"
#include "array_kernels.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();

struct find_request {
    std::uint64_t limit = unlimited;
    bool from_end = false;
    std::size_t outputs = 1;
};

// The found elements' linear indices (ascending) and, for a sparse array, their storage slots.
struct found_list {
    std::vector<long> index;
    std::vector<long> slot;
};

std::size_t reserve_for(std::uint64_t limit, long available) {
    const auto n = static_cast<std::uint64_t>(available);
    return static_cast<std::size_t>(limit >= 1 && limit < unlimited ? std::min(limit, n) : n);
}

// The size of every result for m found elements: 0x0 for none in a scalar or a 0x0 array, a row
// for an array of one row, a column otherwise.
std::pair<long, long> result_dims(long m, long rows, long cols, bool scalar) {
    if (m == 0 && (scalar || (rows == 0 && cols == 0))) return {0, 0};
    if (rows == 1) return {1, m};
    return {m, 1};
}

// Writes the m found elements that visit(emit) hands over as emit(linear index, value), in
// ascending order, into the requested outputs: k, or r and c, or r, c and v.
template <class T, class Visit>
void write_outputs(value_outputs& out, const find_request& req, int value_type, long m, long rows, long cols,
                   bool scalar, Visit&& visit) {
    const auto [dr, dc] = result_dims(m, rows, cols, scalar);
    blocks_for_overwrite overwrite;  // every element is written below
    auto* first = new matrix<double>(dr, dc, 0);
    out[0] = array::wrap(ZA_DOUBLE, first);
    double* k = first->data();
    long c = 0;
    if (req.outputs == 1) {
        visit([&](long p, const T&) { k[c++] = static_cast<double>(p) + 1; });
        return;
    }
    auto* second = new matrix<double>(dr, dc, 0);
    out[1] = array::wrap(ZA_DOUBLE, second);
    double* col = second->data();
    T* v = nullptr;
    if (req.outputs == 3) {
        auto* values = new matrix<T>(dr, dc, 0);
        out[2] = array::wrap(value_type, values);
        v = values->data();
    }
    const long r = std::max(rows, 1L);
    visit([&](long p, const T& x) {
        k[c] = static_cast<double>(p % r) + 1;
        col[c] = static_cast<double>(p / r) + 1;
        if (v) v[c] = x;
        ++c;
    });
}

template <class T> void find_dense(const za_obj& x, const find_request& req, value_outputs& out) {
    const matrix<T> src = x.payload<matrix<T>>().contiguous();
    const T* d = src.data();
    const long n = src.size();
    const auto emit_list = [&](const std::vector<long>& list) {
        write_outputs<T>(out, req, x.type(), static_cast<long>(list.size()), src.rows(), src.cols(), src.is_scalar(),
                         [&](auto&& emit) {
                             for (long p : list) emit(p, d[p]);
                         });
    };
    if (req.limit != unlimited) {
        std::vector<long> list;
        list.reserve(reserve_for(req.limit, n));
        if (!req.from_end) {
            for (long p = 0; p < n && list.size() < req.limit; ++p)
                if (array::nonzero(d[p])) list.push_back(p);
        } else {
            for (long p = n - 1; p >= 0 && list.size() < req.limit; --p)
                if (array::nonzero(d[p])) list.push_back(p);
            std::reverse(list.begin(), list.end());
        }
        emit_list(list);
        return;
    }
    // Every nonzero element: count them (and find the last), then write in a second pass.
    long m = 0, last = -1;
    for (long p = 0; p < n; ++p) m += array::nonzero(d[p]) ? 1 : 0;
    for (long p = n - 1; p >= 0 && m > 0; --p)
        if (array::nonzero(d[p])) {
            last = p;
            break;
        }
    if (req.outputs == 1) {
        // Branch-free: up to the last nonzero element every store lands inside the result.
        const auto [dr, dc] = result_dims(m, src.rows(), src.cols(), src.is_scalar());
        matrix<double>* indices;
        {
            blocks_for_overwrite overwrite;  // every element is written below
            indices = new matrix<double>(dr, dc, 0);
        }
        out[0] = array::wrap(ZA_DOUBLE, indices);
        double* k = indices->data();
        long c = 0;
        for (long p = 0; p <= last; ++p) {
            k[c] = static_cast<double>(p) + 1;
            c += array::nonzero(d[p]) ? 1 : 0;
        }
        return;
    }
    write_outputs<T>(out, req, x.type(), m, src.rows(), src.cols(), src.is_scalar(), [&](auto&& emit) {
        for (long p = 0; p <= last; ++p)
            if (array::nonzero(d[p])) emit(p, d[p]);
    });
}

template <class T> void find_sparse(const za_obj& x, int value_type, const find_request& req, value_outputs& out) {
    const auto& s = x.payload<sparse_matrix<T>>();
    const long rows = s.rows(), cols = s.cols();
    const long* jc = s.jc();
    const long* jce = s.jce();
    const long* ir = s.ir();
    const T* pr = s.pr();
    found_list found;
    const std::size_t room = reserve_for(req.limit, s.nnz());
    found.index.reserve(room);
    found.slot.reserve(room);
    auto take = [&](long j, long p) {
        if (!array::nonzero(pr[p])) return;
        found.index.push_back(ir[p] + rows * j);
        found.slot.push_back(p);
    };
    if (!req.from_end) {
        for (long j = 0; j < cols && found.index.size() < req.limit; ++j)
            for (long p = jc[j]; p < jce[j] && found.index.size() < req.limit; ++p) take(j, p);
    } else {
        for (long j = cols - 1; j >= 0 && found.index.size() < req.limit; --j)
            for (long p = jce[j] - 1; p >= jc[j] && found.index.size() < req.limit; --p) take(j, p);
        std::reverse(found.index.begin(), found.index.end());
        std::reverse(found.slot.begin(), found.slot.end());
    }
    write_outputs<T>(out, req, value_type, static_cast<long>(found.index.size()), rows, cols, s.is_scalar(),
                     [&](auto&& emit) {
                         for (std::size_t i = 0; i < found.index.size(); ++i) emit(found.index[i], pr[found.slot[i]]);
                     });
}

}  // namespace

void builtin_find(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 1, 3, 3);
    const za_obj& x = *in[0];
    const int t = x.type();
    if (!((t >= ZA_INT8 && t <= ZA_LOGICAL) || is_sparse_code(t))) msg::arg_error("参数 1 为不支持的数据类型。");
    find_request req;
    req.outputs = out.size();
    if (in.size() >= 2) {
        long n = -1;
        try {
            n = in[1]->as_int();
        } catch (const std::exception&) {
        }
        if (n < 0) msg::arg_error("参数 2 必须为非负整数。");
        req.limit = static_cast<std::uint64_t>(n);
    }
    if (in.size() == 3) {
        std::string direction;
        try {
            direction = in[2]->as_string();
        } catch (const std::exception&) {
            msg::arg_error("参数 3 必须为 'first' 或者 'last'。");
        }
        if (direction == "last")
            req.from_end = true;
        else if (direction != "first")
            msg::arg_error("参数 3 必须为 'first' 或者 'last'。");
    }
    if (!with_array_type(t, [&]<class T>() { find_dense<T>(x, req, out); }))
        with_sparse_type(t, [&]<class T>() { find_sparse<T>(x, array::dense_code(t), req, out); });
}

}  // namespace zelv::internal
