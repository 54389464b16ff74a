/*
 * Carries out a resolved reference plan on typed storage. block_reference picks the container by
 * type code, creates a result with the plan's dims, copies metadata such as formats or category
 * lists, and sends the storage through gather_matrix. That function chooses between byte copies,
 * element assignment and payload copies for cells and struct fields. The output is replaced only
 * once the new container is filled.
 */
#include "reference.hpp"

#include <memory>
#include <string>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "dense_types.hpp"
#include "gather.hpp"

namespace zelv::internal {

namespace {

// A plan keeps two shapes; one not marked as a reference supplies its target shape instead.
const std::vector<long>& result_dims(const array_subscript_state& p) {
    return p.is_reference ? p.value_dims : p.target_dims;
}

// r must already have the plan's shape, because its row count serves as the stride for writing.
template <class T, class Copy = assign_copy>
void gather_matrix(const matrix<T>& a, matrix<T>& r, const array_subscript_state& p, Copy copy = {}) {
    // gather computes flat column-major offsets, so the source must be contiguous; this local also
    // keeps the storage alive during the copy.
    const matrix<T> src = a.contiguous();
    // Class elements own resources that a byte copy would leave with two owners, and a custom Copy
    // has to be called for each element. Everything else can travel as raw bytes.
    if constexpr (matrix_elem_traits<T>::kind == storage_kind::class_element || !std::is_same_v<Copy, assign_copy>)
        gather(src.data(), src.rows(), src.cols(), src.size(), r.data(), r.rows(), p, copy);
    else
        gather_plain(src.data(), src.rows(), src.cols(), src.size(), r.data(), r.rows(), p);
}

template <class T> void dense_reference(const za_obj& a, za_obj& out, const array_subscript_state& p) {
    std::unique_ptr<matrix<T>> r;
    {
        // The inner scope ends the guard right after this one allocation, so storage that
        // contiguous() may need later is allocated outside it.
        const blocks_for_overwrite gathered_next;  // gather writes every element of the result
        r = std::make_unique<matrix<T>>(result_dims(p));
    }
    gather_matrix(a.payload<matrix<T>>(), *r, p);
    out = za_obj(static_cast<int>(a.type()), r.release());
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace

// Pattern and zone ID leave ICU as UnicodeString and are handed to the setters as UTF-8 text.
void copy_datetime_metadata(const datetime& from, datetime& to) {
    to.set_format(utf8(display_pattern(from)));
    icu::UnicodeString id;
    display_zone(from).getID(id);
    to.set_timezone(utf8(id));
}

bool block_reference(const za_obj& a, za_obj& out, const array_subscript_state& p) {
    // Dense codes finish here; for other codes the lambda is not called and the switch decides.
    if (with_dense_type(a.type(), [&](auto tag) { dense_reference<typename decltype(tag)::type>(a, out, p); }))
        return true;
    switch (a.type()) {
    case ZA_STRING: dense_reference<std::string>(a, out, p); return true;
    case ZA_CELL: {
        auto r = std::make_unique<cell_array>(result_dims(p));
        // handle_copy writes through the element objects the result already has, so later changes
        // to an element of the copy do not reach the source cell.
        gather_matrix(a.payload<cell_array>().data(), r->data(), p, handle_copy{});
        out = za_obj(static_cast<int>(ZA_CELL), r.release());
        return true;
    }
    case ZA_STRUCT: {
        const structure& s = a.payload<structure>();
        auto r = std::make_unique<structure>(result_dims(p));
        // The same plan runs on each field's table, which keeps the fields of one struct element
        // together. An empty selection still creates the tables, so the field names survive.
        for (const std::string& name : s.fieldnames()) {
            structure::field_table* dst = r->create_field_table(name);
            gather_matrix(*s.get_field_table(name), *dst, p, handle_copy{});
        }
        out = za_obj(static_cast<int>(ZA_STRUCT), r.release());
        return true;
    }
    case ZA_DATETIME: {
        const datetime& s = a.payload<datetime>();
        auto r = std::make_unique<datetime>(result_dims(p));
        // gather moves only the time values; without this step the result would lose the source's
        // format and zone.
        copy_datetime_metadata(s, *r);
        gather_matrix(s.data(), r->data(), p);
        out = za_obj(static_cast<int>(ZA_DATETIME), r.release());
        return true;
    }
    case ZA_DURATION: {
        const duration& s = a.payload<duration>();
        auto r = std::make_unique<duration>(result_dims(p));
        // The display format lives outside the gathered data and has to be carried over
        // separately.
        r->set_format(s.get_format());
        gather_matrix(s.data(), r->data(), p);
        out = za_obj(static_cast<int>(ZA_DURATION), r.release());
        return true;
    }
    case ZA_CALENDAR_DURATION: {
        const calendar_duration& s = a.payload<calendar_duration>();
        auto r = std::make_unique<calendar_duration>(result_dims(p));
        r->set_format(s.get_format());
        gather_matrix(s.data(), r->data(), p);
        out = za_obj(static_cast<int>(ZA_CALENDAR_DURATION), r.release());
        return true;
    }
    case ZA_CATEGORICAL: {
        const categorical& s = a.payload<categorical>();
        const int bits = (s.is_ordinal_ ? categorical::ORDINAL : 0) | (s.is_protected_ ? categorical::PROTECTED : 0);
        auto r = std::make_unique<categorical>(result_dims(p), false, nullptr, bits);
        // The same category list, so that every copied code keeps its meaning.
        r->category_names_ = s.category_names_;
        r->category_codes_ = s.category_codes_;
        r->category_count_ = s.category_count_;
        r->is_ordinal_ = s.is_ordinal_;
        r->is_protected_ = s.is_protected_;
        // Only the codes are selected. The category list stays whole, so one element taken from an
        // array with three categories still has all three.
        gather_matrix(s.codes_, r->codes_, p);
        out = za_obj(static_cast<int>(ZA_CATEGORICAL), r.release());
        return true;
    }
    // Leaves out untouched and lets the caller decide. Object arrays end here too, and
    // object_reference passes their element numbers instead.
    default: return false;
    }
}

}  // namespace zelv::internal
