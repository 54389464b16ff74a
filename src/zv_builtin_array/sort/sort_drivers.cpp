// Typed sort drivers: each element type picks its slice sorter from the option
// codes and runs the one slice loop with it.
#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "sort.hpp"
#include "sort_along_dim.hpp"
#include "sort_keys.hpp"
#include "sort_sparse.hpp"

namespace zelv::internal {

namespace {

using namespace sorting;

// Missing values go low for 'first' with 'ascend' and 'last' with 'descend';
// high otherwise.
bool missing_low(bool ascend, int missing_placement) {
    // A descending sort turns the order round, so a low missing value comes out last there. For
    // 'last' with 'descend' this returns true, options_for clears missing_high, and the test in
    // sort_floating puts the NaN run after the numbers. A placement that is neither 'first' nor
    // 'last' gives false: high, thus last when ascending and first when descending.
    return (missing_placement == sort_missing_first && ascend) || (missing_placement == sort_missing_last && !ascend);
}

std::shared_ptr<za_obj> index_output(const std::vector<long>& dims) {
    return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(dims));
}

// A buffer that keeps its capacity from slice to slice (a plain array: no value is kept).
template <class E>
class slice_buffer {
public:
    slice_buffer() = default;
    // A copy starts with no array and zero capacity, so two sorters do not share scratch memory.
    // Without this constructor the unique_ptr member would make the buffer, and every sorter
    // holding one, impossible to copy.
    slice_buffer(const slice_buffer&) {}
    // Growing replaces the array without carrying its contents over, so callers must fill the
    // buffer again for each slice. A pointer from an earlier call dangles once a larger n is asked
    // for. On a fresh buffer n = 0 returns null.
    E* get(long n) {
        if (n > capacity_) {
            data_ = std::make_unique<E[]>(static_cast<std::size_t>(n));
            capacity_ = n;
        }
        return data_.get();
    }

private:
    std::unique_ptr<E[]> data_;
    long capacity_ = 0;
};

// Integers, char, logical and floating point. The value order without positions sorts the
// elements themselves, floating point with the NaN run and the zero run kept in input order.
// Positions and magnitudes go through key items, the options fixed for each slice loop.
template <class T>
class real_slice_sorter {
    using keys = std::conditional_t<std::is_floating_point_v<T>, floating_keys<T>, integer_keys<T>>;

public:
    explicit real_slice_sorter(const key_options& o) : o_(o) {}

    // Reads n elements of in that lie stride apart and writes them sorted to out at the same
    // spacing. A null idx means no positions are wanted, which opens the cheaper paths that sort
    // bare values. in and out must be separate arrays, because some paths still read in after they
    // have begun writing out.
    void sort_slice(const T* in, long stride, long n, T* out, double* idx) {
        if constexpr (std::is_same_v<T, bool>) {
            sort_logical(in, stride, n, out, idx);
        } else if (!idx && !o_.magnitude) {
            if constexpr (std::is_floating_point_v<T>)
                sort_floating(in, stride, n, out);
            else
                sort_integers(in, stride, n, out);
        } else if (o_.magnitude) {
            // Magnitude needs key items even without positions: -3 and 3 tie under it but differ,
            // so they need a stable sort and a stored sign.
            o_.descend ? sort_items<true, true>(in, stride, n, out, idx) : sort_items<true, false>(in, stride, n, out, idx);
        } else {
            o_.descend ? sort_items<false, true>(in, stride, n, out, idx)
                       : sort_items<false, false>(in, stride, n, out, idx);
        }
    }

private:
    template <bool Magnitude, bool Descend>
    void sort_items(const T* in, long stride, long n, T* out, double* idx) {
        constexpr key_options o = fixed_options<Magnitude, Descend>();
        const key_t64 missing = o_.missing();
        key_item* const items = items_.get(n);
        for (long j = 0; j < n; ++j) {
            const T x = in[j * stride];
            // The tag packs the position into the low 63 bits and the sign into the top bit. For
            // integers by magnitude, ascending, -5 at j = 2 gets key 5 and tag 2 with the top bit
            // set; value() later rebuilds -5 from these two without going back to the input.
            items[j] = key_item{keys::template of<Magnitude, Descend>(x, missing), static_cast<key_t64>(j) | keys::sign_tag(x)};
        }
        sort_key_items(items, static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) {
            const key_item& item = items[j];
            // The sign bit must be masked off before the tag serves as a position, or a negative
            // element would give an index far outside the slice.
            const long from = static_cast<long>(item.tag & ~k_sign_tag);
            // Undoing the flip shows whether the item is a NaN, since the keys of numbers stay
            // clear of the missing key. A NaN's payload and sign are not in its key, so its bits
            // come from the input; numbers are rebuilt from key and tag, which avoids a scattered
            // read of the input.
            if constexpr (std::is_floating_point_v<T>)
                out[j * stride] = (item.key ^ o.flip()) == missing ? in[from * stride]
                                                                    : keys::template value<Magnitude, Descend>(item);
            else
                out[j * stride] = keys::template value<Magnitude, Descend>(item);
            // Positions are one-based and count within the slice, not within the whole array.
            if (idx) idx[j * stride] = static_cast<double>(from + 1);
        }
    }

    template <bool Magnitude, bool Descend>
    static constexpr key_options fixed_options() {
        key_options o;
        o.magnitude = Magnitude;
        o.descend = Descend;
        return o;
    }

    // Logical values: the stable sort is the stable partition, false first when ascending.
    void sort_logical(const bool* in, long stride, long n, bool* out, double* idx) {
        // The value that comes first: true when descending, false when ascending.
        const bool lead = o_.descend;
        long k = 0;
        if (idx) {
            // One pass per value, with k running on across both, keeps equal values in input
            // order. Ascending, the input 1 0 1 gives 0 1 1 with positions 2 1 3.
            for (int pass = 0; pass < 2; ++pass) {
                const bool want = pass == 0 ? lead : !lead;
                for (long j = 0; j < n; ++j)
                    if (in[j * stride] == want) {
                        out[k * stride] = want;
                        idx[k * stride] = static_cast<double>(j + 1);
                        ++k;
                    }
            }
            return;
        }
        // Without positions a count is enough: equal logical values cannot be told apart, so the
        // output is just two constant runs. Descending, 1 0 1 has leading = 2 and is written as 1
        // 1 0.
        long leading = 0;
        for (long j = 0; j < n; ++j) leading += in[j * stride] == lead;
        for (; k < leading; ++k) out[k * stride] = lead;
        for (; k < n; ++k) out[k * stride] = !lead;
    }

    void sort_integers(const T* in, long stride, long n, T* out) {
        // A contiguous slice is sorted directly in the output. Otherwise the elements are gathered
        // into scratch, because sort_numbers takes a contiguous range, and scattered back
        // afterwards.
        T* const v = stride == 1 ? out : values_.get(n);
        for (long j = 0; j < n; ++j) v[j] = in[j * stride];
        sort_numbers(v, static_cast<std::size_t>(n), !o_.descend);
        if (stride != 1)
            for (long j = 0; j < n; ++j) out[j * stride] = v[j];
    }

    // Among floating-point values only -0/+0 and the NaNs tie while differing: the numbers are
    // sorted unstably without NaN tests, then the zero run and the NaN run are restored in
    // input order, which is what the stable sort gives.
    void sort_floating(const T* in, long stride, long n, T* out) {
        // The vectors outlive the slice, so NaNs or zeros left from the previous one would be
        // written into this one. Clearing them keeps their capacity.
        nans_.clear();
        zeros_.clear();
        bool negative_zero = false;
        T* const v = stride == 1 ? out : values_.get(n);
        long m = 0;
        for (long k = 0; k < n; ++k) {
            const T x = in[k * stride];
            if (std::isnan(x)) {
                nans_.push_back(x);
                continue;
            }
            if (x == T(0)) {
                // The zero is recorded here in input order and also stays among the numbers, so
                // the sorted range already has a run of the right length to overwrite.
                zeros_.push_back(x);
                // If all zeros are +0, the run is already correct and the search for it below can
                // be skipped.
                negative_zero |= std::signbit(x);
            }
            // m counts the numbers packed so far. It cannot pass k, so the writes stay within the
            // n slots, and the remaining n - m slots are exactly enough for the NaNs.
            v[m++] = x;
        }
        const bool ascend = !o_.descend;
        // NaN first where the direction and the placement disagree.
        const bool nan_first = o_.descend == o_.missing_high;
        // For 3 NaN 1 2, descending with missing high, m is 3 and first is v + 1: the numbers move
        // to slots 1 to 3, and slot 0 is left for the NaN, giving NaN 3 2 1.
        T* const first = nan_first ? v + (n - m) : v;
        // The source and target ranges can overlap with the target to the right, so copying from
        // the back keeps numbers from being overwritten before they are moved.
        if (nan_first && m > 0) std::move_backward(v, v + m, v + n);
        sort_numbers(first, static_cast<std::size_t>(m), ascend);
        if (negative_zero) {
            T* const last = first + m;
            // -0 and +0 compare equal, so the lower bound of 0 is the start of the whole zero run.
            // The descending search needs the reversed comparison to match the order of the range.
            // Ascending, 0 -1 -0 2 has its run at slot 1, and copying zeros_ there gives -1 0 -0
            // 2.
            T* run = ascend ? std::lower_bound(first, last, T(0))
                            : std::lower_bound(first, last, T(0), [](T a, T b) { return b < a; });
            std::copy(zeros_.begin(), zeros_.end(), run);
        }
        // This has to follow the sort: in the unshifted layout the slots after m still hold stale
        // data, and a NaN inside the sorted range would break the comparison.
        std::copy(nans_.begin(), nans_.end(), nan_first ? v : v + m);
        if (stride != 1)
            for (long k = 0; k < n; ++k) out[k * stride] = v[k];
    }

    key_options o_;
    // The scratch members make a sorter stateful: one instance can serve many slices in turn, but
    // not two at the same time.
    slice_buffer<key_item> items_;
    slice_buffer<T> values_;
    std::vector<T> nans_, zeros_;
};

// Complex: key pairs in a stable sort; the elements are read back from the input.
template <class C>
class complex_slice_sorter {
public:
    explicit complex_slice_sorter(const key_options& o) : o_(o) {}

    void sort_slice(const C* in, long stride, long n, C* out, double* idx) {
        key_pair_item* const items = items_.get(n);
        for (long j = 0; j < n; ++j) {
            // This fills key and key2 but leaves pos alone, hence the separate assignment below.
            // Both keys are already complemented for a descending sort, so a single ascending
            // kernel serves both directions.
            complex_keys<C>::of(in[j * stride], o_, items[j]);
            items[j].pos = static_cast<key_t64>(j);
        }
        sort_key_pair_items(items, static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) {
            const long from = static_cast<long>(items[j].pos);
            // The keys hold rounded magnitudes and angles, or drop a part when the other is NaN,
            // so the element cannot be rebuilt from them. The input must therefore stay unmodified
            // while out is written.
            out[j * stride] = in[from * stride];
            if (idx) idx[j * stride] = static_cast<double>(from + 1);
        }
    }

private:
    key_options o_;
    slice_buffer<key_pair_item> items_;
};

// Strings by their bytes, through the comparison sort.
class text_slice_sorter {
public:
    explicit text_slice_sorter(bool ascend) : ascend_(ascend) {}
    // Only the direction is carried over; sorter_ is default-constructed in the copy, so no
    // working state passes from one text sorter to another.
    text_slice_sorter(const text_slice_sorter& other) : ascend_(other.ascend_) {}

    void sort_slice(const std::string* in, long stride, long n, std::string* out, double* idx) {
        sorter_.sort_slice(in, stride, n, out, idx, ascend_);
    }

private:
    bool ascend_;
    slice_sorter<std::string, value_order<std::string, true>> sorter_;
};

// Calls f with the slice sorter of T under the options.
template <class T, class F>
void with_slice_sorter(bool low, int method, bool ascend, F&& f) {
    // Strings receive the direction alone, so the missing placement and comparison method have no
    // effect on them. The other types get theirs through options_for, which keeps magnitude off
    // for char, logical and unsigned types.
    if constexpr (std::is_same_v<T, std::string>)
        f(text_slice_sorter(ascend));
    else if constexpr (is_complex_type<T>::value)
        f(complex_slice_sorter<T>(options_for<T>(low, method, ascend)));
    else
        f(real_slice_sorter<T>(options_for<T>(low, method, ascend)));
}

// Sorts a dense array into a new object of the same type and dimensions, leaving the input as it
// is. The size of out is the request: two entries ask for positions as well, and out needs at
// least one entry.
template <class T>
void sort_matrix(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int placement,
                 int method) {
    const matrix<T>& in = a->payload<matrix<T>>();
    auto values = std::make_shared<za_obj>(a->type(), new matrix<T>(in.dim_vec()));
    std::shared_ptr<za_obj> index = out.size() == 2 ? index_output(in.dim_vec()) : nullptr;
    // A null pointer here is what later tells the slice sorters to take their paths without
    // positions.
    matrix<double>* idx = index ? &index->payload<matrix<double>>() : nullptr;
    with_slice_sorter<T>(missing_low(ascend, placement), method, ascend, [&](const auto& sorter) {
        // The sorter arrives as a const reference while its sort_slice is not const, so it has to
        // be copyable for slices to be sorted with it.
        sort_along_dim(in, dim, values->template payload<matrix<T>>(), idx, sorter);
    });
    // The outputs are assigned after the sort, so an exception during sorting leaves out as the
    // caller passed it.
    out[0] = std::move(values);
    if (index) out[1] = std::move(index);
}

// Datetime and duration: the double values sort as doubles (NaT and missing are
// NaN); the copy keeps format and zone.
template <class P>
void sort_time(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int placement) {
    auto values = std::make_shared<za_obj>(*a);
    values->copy_on_write();
    // The copy holds a block of its own: the slices are read from the input.
    const matrix<double>& in = a->payload<P>().data();
    // Sorting writes into the copy's value block, so whatever else the object carries is left as
    // copied.
    matrix<double>& data = values->payload<P>().data();
    std::shared_ptr<za_obj> index = out.size() == 2 ? index_output(data.dim_vec()) : nullptr;
    matrix<double>* idx = index ? &index->payload<matrix<double>>() : nullptr;
    // The method is fixed to auto, which leaves magnitude off: a duration of -2 sorts before 1
    // when ascending, whatever comparison method the caller gave.
    sort_along_dim(in, dim, data, idx,
                   real_slice_sorter<double>(options_for<double>(missing_low(ascend, placement), sort_compare_auto, ascend)));
    out[0] = std::move(values);
    if (index) out[1] = std::move(index);
}

template <class T>
void sort_sparse(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int placement,
                 int method) {
    const sparse_matrix<T>& in = a->payload<sparse_matrix<T>>();
    // The last argument says whether positions are wanted; i is used only in that case. Positions
    // come back as a full double matrix even though the values stay sparse.
    auto [b, i] = sort_sparse_columns<T>(in, dim, options_for<T>(missing_low(ascend, placement), method, ascend),
                                         out.size() == 2);
    out[0] = std::make_shared<za_obj>(a->type(), new sparse_matrix<T>(std::move(b)));
    if (out.size() == 2) out[1] = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(std::move(i)));
}

}  // namespace

// Maps the run-time type code to the element type stored in the payload; the two must agree, since
// the drivers fetch the payload by that C++ type. The caller sizes out beforehand to choose
// between values alone and values with positions.
void sort_typed(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int missing_placement,
                int comparison_method) {
    const int mp = missing_placement, cm = comparison_method;
    switch (a->type()) {
        case ZA_INT8:
            return sort_matrix<signed char>(a, out, dim, ascend, mp, cm);
        case ZA_INT16:
            return sort_matrix<short>(a, out, dim, ascend, mp, cm);
        case ZA_INT32:
            return sort_matrix<int>(a, out, dim, ascend, mp, cm);
        case ZA_INT64:
            return sort_matrix<long>(a, out, dim, ascend, mp, cm);
        case ZA_UINT8:
            return sort_matrix<unsigned char>(a, out, dim, ascend, mp, cm);
        case ZA_UINT16:
            return sort_matrix<unsigned short>(a, out, dim, ascend, mp, cm);
        case ZA_UINT32:
            return sort_matrix<unsigned int>(a, out, dim, ascend, mp, cm);
        case ZA_UINT64:
            return sort_matrix<unsigned long>(a, out, dim, ascend, mp, cm);
        case ZA_DOUBLE:
            return sort_matrix<double>(a, out, dim, ascend, mp, cm);
        case ZA_SINGLE:
            return sort_matrix<float>(a, out, dim, ascend, mp, cm);
        case ZA_COMPLEX_DOUBLE:
            return sort_matrix<std::complex<double>>(a, out, dim, ascend, mp, cm);
        case ZA_COMPLEX_SINGLE:
            return sort_matrix<std::complex<float>>(a, out, dim, ascend, mp, cm);
        case ZA_CHAR:
            return sort_matrix<char>(a, out, dim, ascend, mp, cm);
        case ZA_LOGICAL:
            return sort_matrix<bool>(a, out, dim, ascend, mp, cm);
        case ZA_STRING:
            return sort_matrix<std::string>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_DOUBLE:
            return sort_sparse<double>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_SINGLE:
            return sort_sparse<float>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_COMPLEX_DOUBLE:
            return sort_sparse<std::complex<double>>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_COMPLEX_SINGLE:
            return sort_sparse<std::complex<float>>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_LOGICAL:
            return sort_sparse<bool>(a, out, dim, ascend, mp, cm);
        case ZA_DATETIME:
            // Time types drop the comparison method here, as sort_time takes none.
            return sort_time<datetime>(a, out, dim, ascend, mp);
        case ZA_DURATION:
            return sort_time<duration>(a, out, dim, ascend, mp);
        default:
            msg::arg_error("不支持这种类型的输入。");
    }
}

}  // namespace zelv::internal
