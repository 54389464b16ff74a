#pragma once
// The element arrays behind the shape builtins: dense, string, cell and struct values all hold
// column-major element arrays, so one rearranging kernel, written once over raw element
// pointers, serves each of them.
#include <complex>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace zelv::internal::shape {

using value_ptr = std::shared_ptr<const za_obj>;

// Cell elements and struct field values: the destination slot gets its own value object that
// shares the source element's payload, never the source's handle itself.
inline void copy_elem(std::shared_ptr<za_obj>& d, const std::shared_ptr<za_obj>& s) {
    if (!s) {
        d = std::make_shared<za_obj>();
    } else if (d) {
        *d = *s;
    } else {
        d = std::make_shared<za_obj>(*s);
    }
}
template <class T>
inline void copy_elem(T& d, const T& s) {
    d = s;
}

// Copies n consecutive elements; plain elements move as one block.
template <class T>
inline void copy_run(T* d, const T* s, long n) {
    if (n <= 0) return;
    if constexpr (std::is_trivially_copyable_v<T>) {
        std::memmove(d, s, sizeof(T) * static_cast<std::size_t>(n));
    } else {
        for (long i = 0; i < n; ++i) copy_elem(d[i], s[i]);
    }
}

template <class T>
inline std::shared_ptr<za_obj> wrap(int type, T* payload) {
    return std::make_shared<za_obj>(type, payload);
}

template <class T, class Fill>
void fill_elements(const matrix<T>& source, matrix<T>& destination, Fill& fill) {
    const matrix<T> src = source.contiguous();
    if (destination.size() > 0 && src.size() > 0) fill(src.data(), destination.data(), src.dim_vec());
}

// Builds a value of A's kind with dims `out_dims` and fills it with
// fill(const T* source, T* destination, const std::vector<long>& source_dims); the source is
// contiguous. Dense numeric, char, logical, string, cell, struct, time and categorical values;
// nullptr for any other kind.
template <class Fill>
std::shared_ptr<za_obj> rearrange(const za_obj& a, const std::vector<long>& out_dims, Fill&& fill) {
    const int t = a.type();
    auto dense = [&](auto tag) -> std::shared_ptr<za_obj> {
        using T = typename decltype(tag)::type;
        const matrix<T> src = a.payload<matrix<T>>().contiguous();
        auto* dst = new matrix<T>(out_dims);
        auto result = wrap(t, dst);
        if (dst->size() > 0 && src.size() > 0) fill(src.data(), dst->data(), src.dim_vec());
        return result;
    };
    switch (t) {
        case ZA_INT8: return dense(std::type_identity<signed char>{});
        case ZA_INT16: return dense(std::type_identity<short>{});
        case ZA_INT32: return dense(std::type_identity<int>{});
        case ZA_INT64: return dense(std::type_identity<long>{});
        case ZA_UINT8: return dense(std::type_identity<unsigned char>{});
        case ZA_UINT16: return dense(std::type_identity<unsigned short>{});
        case ZA_UINT32: return dense(std::type_identity<unsigned int>{});
        case ZA_UINT64: return dense(std::type_identity<unsigned long>{});
        case ZA_DOUBLE: return dense(std::type_identity<double>{});
        case ZA_SINGLE: return dense(std::type_identity<float>{});
        case ZA_COMPLEX_DOUBLE: return dense(std::type_identity<std::complex<double>>{});
        case ZA_COMPLEX_SINGLE: return dense(std::type_identity<std::complex<float>>{});
        case ZA_CHAR: return dense(std::type_identity<char>{});
        case ZA_LOGICAL: return dense(std::type_identity<bool>{});
        case ZA_STRING: return dense(std::type_identity<std::string>{});
        case ZA_CELL: {
            const auto src = a.payload<cell_array>().data().contiguous();
            auto* dst = new cell_array(out_dims);
            auto result = wrap(t, dst);
            if (dst->size() > 0 && src.size() > 0) fill(src.data(), dst->data().data(), src.dim_vec());
            return result;
        }
        case ZA_STRUCT: {
            const auto& s = a.payload<structure>();
            auto* dst = new structure(out_dims);
            auto result = wrap(t, dst);
            for (const std::string& name : s.fieldnames()) {
                const auto src = s.get_field_table(name)->contiguous();
                auto* table = dst->create_field_table(name);
                if (table->size() > 0 && src.size() > 0) fill(src.data(), table->data(), src.dim_vec());
            }
            return result;
        }
        case ZA_DATETIME: {
            const auto& s = a.payload<datetime>();
            auto* dst = new datetime(out_dims);
            auto result = wrap(t, dst);
            icu::UnicodeString zone;
            std::string zone_id, format;
            display_zone(s).getID(zone).toUTF8String(zone_id);
            display_pattern(s).toUTF8String(format);
            dst->set_timezone(zone_id);
            dst->set_format(format);
            fill_elements(s.data(), dst->data(), fill);
            return result;
        }
        case ZA_DURATION: {
            const auto& s = a.payload<duration>();
            auto* dst = new duration(out_dims);
            auto result = wrap(t, dst);
            dst->set_format(s.get_format());
            fill_elements(s.data(), dst->data(), fill);
            return result;
        }
        case ZA_CALENDAR_DURATION: {
            const auto& s = a.payload<calendar_duration>();
            auto* dst = new calendar_duration(out_dims);
            auto result = wrap(t, dst);
            dst->set_format(s.get_format());
            fill_elements(s.data(), dst->data(), fill);
            return result;
        }
        case ZA_CATEGORICAL: {
            const auto& s = a.payload<categorical>();
            const int kind = (s.is_ordinal_ ? categorical::ORDINAL : 0) | (s.is_protected_ ? categorical::PROTECTED : 0);
            auto* dst = new categorical(out_dims, false, &s.category_names_, kind);
            auto result = wrap(t, dst);
            fill_elements(s.codes_, dst->codes_, fill);
            return result;
        }
        default: return nullptr;
    }
}

// Calls f(const sparse_matrix<T>&) for a sparse value; false for other kinds.
template <class F>
bool with_sparse(const za_obj& a, F&& f) {
    switch (a.type()) {
        case ZA_SPARSE_DOUBLE: f(a.payload<sparse_matrix<double>>()); return true;
        case ZA_SPARSE_SINGLE: f(a.payload<sparse_matrix<float>>()); return true;
        case ZA_SPARSE_COMPLEX_DOUBLE: f(a.payload<sparse_matrix<std::complex<double>>>()); return true;
        case ZA_SPARSE_COMPLEX_SINGLE: f(a.payload<sparse_matrix<std::complex<float>>>()); return true;
        case ZA_SPARSE_LOGICAL: f(a.payload<sparse_matrix<bool>>()); return true;
        default: return false;
    }
}

// Builds a sparse value of A's type from the entries that map(row, col, emit) emits for each
// stored entry of A; emit(row, col) places the entry's value.
template <class Map>
std::shared_ptr<za_obj> remap_sparse(const za_obj& a, long rows, long cols, Map&& map) {
    std::shared_ptr<za_obj> result;
    with_sparse(a, [&](const auto& s) {
        using T = std::remove_cv_t<std::remove_reference_t<decltype(s.pr()[0])>>;
        std::vector<triplet<T>> entries;
        entries.reserve(static_cast<std::size_t>(s.nnz()));
        const long* jc = s.jc();
        const long* jce = s.jce();
        const long* ir = s.ir();
        const T* pr = s.pr();
        for (long j = 0; j < s.cols(); ++j)
            for (long k = jc[j]; k < jce[j]; ++k)
                map(ir[k], j, [&](long r, long c) { entries.push_back({pr[k], c, r}); });
        result = wrap(a.type(), new sparse_matrix<T>(entries, rows, cols));
    });
    return result;
}

// The matrix_base of an array payload (dense, string, time and categorical arrays).
inline matrix_base* array_payload(za_obj& a) {
    switch (a.type()) {
        case ZA_INT8: return &a.payload<matrix<signed char>>();
        case ZA_INT16: return &a.payload<matrix<short>>();
        case ZA_INT32: return &a.payload<matrix<int>>();
        case ZA_INT64: return &a.payload<matrix<long>>();
        case ZA_UINT8: return &a.payload<matrix<unsigned char>>();
        case ZA_UINT16: return &a.payload<matrix<unsigned short>>();
        case ZA_UINT32: return &a.payload<matrix<unsigned int>>();
        case ZA_UINT64: return &a.payload<matrix<unsigned long>>();
        case ZA_DOUBLE: return &a.payload<matrix<double>>();
        case ZA_SINGLE: return &a.payload<matrix<float>>();
        case ZA_COMPLEX_DOUBLE: return &a.payload<matrix<std::complex<double>>>();
        case ZA_COMPLEX_SINGLE: return &a.payload<matrix<std::complex<float>>>();
        case ZA_CHAR: return &a.payload<matrix<char>>();
        case ZA_LOGICAL: return &a.payload<matrix<bool>>();
        case ZA_STRING: return &a.payload<matrix<std::string>>();
        case ZA_DATETIME: return &a.payload<datetime>();
        case ZA_DURATION: return &a.payload<duration>();
        case ZA_CALENDAR_DURATION: return &a.payload<calendar_duration>();
        case ZA_CATEGORICAL: return &a.payload<categorical>();
        default: return nullptr;
    }
}

// The same elements under new dims (same count), in a private copy of A's kind.
std::shared_ptr<za_obj> relabel(const za_obj& a, const std::vector<long>& dims);

// Product of extents, refusing a count beyond the signed 64-bit range.
long checked_product(const std::vector<long>& dims);
long checked_multiply(long a, long b);

}  // namespace zelv::internal::shape
