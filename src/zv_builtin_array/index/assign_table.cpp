/*
 * Carries out an indexed assignment or deletion on one array value by handing its element storage
 * to the kernels assign_elements and delete_elements. run_assignment picks the entry point from
 * the target's type, once assign_by_plan has converted the value and unshared the target. Dense
 * pairs go through a function table; the other types take out their element array, settle metadata
 * such as formats or category names, and pass a fill for growth. Two shape helpers and the store
 * rule for cell handles are defined here too.
 */
#include "assign_table.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "assign_kernel.hpp"
#include "assign_members.hpp"
#include "dense_types.hpp"
#include "reference.hpp"

namespace zelv::internal {

void size_mismatch_error() { msg::arg_error("无法执行赋值，因为左侧的索引与右侧的大小不兼容。"); }
void bad_mode_error() { msg::arg_error("无效的索引类型。"); }
void not_vector_error() { msg::arg_error("无法执行赋值，B 必须为向量。"); }

// Gives d a copy of the object x points to, not x's handle. A shared or null d gets a new object,
// so other holders of the old one see no change; a sole owner is overwritten in place. Equal
// handles, two nulls included, return early; otherwise x must not be null.
void store_rule<std::shared_ptr<za_obj>, std::shared_ptr<za_obj>>::put(H& d, const H& x) {
    if (d.get() == x.get()) return;
    if (d.use_count() > 1 || !d) d = std::make_shared<za_obj>(*x);
    else *d = *x;
}

// Brings dims to a standard form: at least two entries, none negative, no trailing 1 past the
// second. {3} gives {3, 1}, {2, 3, 1, 1} gives {2, 3} and {-1, 4} gives {0, 4}.
std::vector<long> normal_dims(std::vector<long> dims) {
    for (long& d : dims)
        if (d < 0) d = 0;
    while (dims.size() < 2) dims.push_back(1);
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    return dims;
}

// Tells whether elements keep their column-major offsets when dims from become to. This holds when
// the dims before the last non-1 dim are unchanged: {3, 2} to {3, 5} passes, while {3, 2} to {4,
// 2} fails because the second column would start at 4 instead of 3.
bool keeps_linear_order(const std::vector<long>& from, const std::vector<long>& to) {
    long last = -1;  // last dim of from that is not 1
    long numel = 1;
    for (std::size_t k = 0; k < from.size(); ++k) {
        numel *= from[k];
        if (from[k] != 1) last = static_cast<long>(k);
    }
    // Without elements there is no offset to preserve.
    if (numel == 0) return true;
    for (long k = 0; k < last; ++k)
        if (k >= static_cast<long>(to.size()) || to[k] != from[k]) return false;
    return true;
}

namespace {

// Element arrays of the time types with their fill for growth.
template <class T>
void element_array_assign(matrix<T>& a, const matrix<T>& v, const array_subscript_state& p, bool defined,
                          const T& fill) {
    if (p.is_deletion) {
        delete_elements(a, p, fill);
        return;
    }
    const matrix<T> c = v.contiguous();
    assign_elements<T, T>(a, c, p, defined, fill);
}

}  // namespace

namespace {

// Rows: target code 1-14; columns: value code 1-14.
constexpr std::array<const std::array<member_fn, 14>*, 14> k_members = {
    &member_row<signed char>::members,          &member_row<short>::members,
    &member_row<int>::members,                  &member_row<long>::members,
    &member_row<unsigned char>::members,        &member_row<unsigned short>::members,
    &member_row<unsigned int>::members,         &member_row<unsigned long>::members,
    &member_row<double>::members,               &member_row<float>::members,
    &member_row<std::complex<double>>::members, &member_row<std::complex<float>>::members,
    &member_row<char>::members,                 &member_row<bool>::members};

}  // namespace

// Both codes must lie in 1-14, since they index the table directly after subtracting 1. The
// value's column is irrelevant to a deletion, as dense_member returns before it reads the value.
void dense_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    // A deletion reaches the double column, whatever the target.
    const int vt = p.is_deletion ? ZA_DOUBLE : value.type();
    (*k_members[target.type() - 1])[vt - 1](target, value, p, defined);
}

void string_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    auto& a = target.payload<matrix<std::string>>();
    // Deletion comes before the value's payload is read: run_assignment admits a value of another
    // type here when the plan is a deletion.
    if (p.is_deletion) {
        delete_elements(a, p, std::string());
        return;
    }
    element_array_assign(a, value.payload<matrix<std::string>>(), p, defined, std::string());
}

void cell_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    auto& a = target.payload<cell_array>().data();
    using H = std::shared_ptr<za_obj>;
    if (p.is_deletion) {
        delete_elements(a, p, H());
        return;
    }
    // Growth is filled with null handles.
    element_array_assign(a, value.payload<cell_array>().data(), p, defined, H());
}

void datetime_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    datetime& t = target.payload<datetime>();
    // NaN is the fill for positions that growth creates.
    const double nat = std::numeric_limits<double>::quiet_NaN();
    if (p.is_deletion) {
        delete_elements(t.data(), p, nat);
        return;
    }
    const datetime& v = value.payload<datetime>();
    // A new target takes the value's metadata; an existing one keeps its own, and only the element
    // data changes.
    if (!defined) copy_datetime_metadata(v, t);
    element_array_assign(t.data(), v.data(), p, defined, nat);
}

void duration_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    duration& t = target.payload<duration>();
    if (p.is_deletion) {
        delete_elements(t.data(), p, 0.0);
        return;
    }
    if (value.type() == ZA_DURATION) {
        const duration& v = value.payload<duration>();
        if (!defined) t.set_format(v.get_format());
        element_array_assign(t.data(), v.data(), p, defined, 0.0);
    } else {
        // Plain doubles go in as milliseconds unscaled, and the target's format stays as it is.
        element_array_assign(t.data(), value.payload<matrix<double>>(), p, defined, 0.0);
    }
}

void calendar_duration_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    calendar_duration& t = target.payload<calendar_duration>();
    if (p.is_deletion) {
        delete_elements(t.data(), p, za_calendar_duration_elem());
        return;
    }
    const calendar_duration& v = value.payload<calendar_duration>();
    if (!defined) t.set_format(v.get_format());
    element_array_assign(t.data(), v.data(), p, defined, za_calendar_duration_elem());
}

// Works on the codes alone, so category names stay even when their last element is deleted. The
// fill 0 is the code text_code gives to empty text.
void categorical_delete(za_obj& target, const array_subscript_state& p) {
    delete_elements(target.payload<categorical>().codes_, p, 0L);
}

namespace {

// The code of one text in c's numbering; a name c does not know is appended as a category.
long text_code(categorical& c, const std::string& text) {
    // Empty text maps to code 0 and adds no category.
    if (text.empty()) return 0;
    const long code = c.get_code(text);
    return code >= 0 ? code : c.add_category_name(text);
}

// Runs before the target's categories are touched, so a refused text leaves them as they were.
void check_category_text(const categorical& c, const std::string& text) {
    if (text == "<undefined>" || text == "<missing>")
        msg::arg_error("\"%s\" 不是有效的类别名称。如果您想指示未定义的分类元素，请使用空值 '' 或字符串(nan)。"
                       "如果您想创建类别，则名称不能为 \"<undefined>\" 或 \"<missing>\"。",
                       text.c_str());
    if (c.is_protected_ && !text.empty() && c.category_codes_.count(text) == 0)
        msg::arg_error("无法将新类别 '%s' 添加到此分类数组中，因为其类别受到保护。使用 addcats 添加该新类别。",
                       text.c_str());
}

}  // namespace

void categorical_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    categorical& t = target.payload<categorical>();
    // Codes in the target's numbering, in the value's shape; the planner's kernel places them.
    matrix<long> codes;
    if (value.type() == ZA_CATEGORICAL) {
        const categorical& v = value.payload<categorical>();
        // A new target adopts the value's numbering, so the codes can be stored without
        // translation.
        if (!defined) {
            t.category_names_ = v.category_names_;
            t.category_codes_ = v.category_codes_;
            t.category_count_ = v.category_count_;
            element_array_assign(t.codes_, v.codes_, p, defined, 0L);
            return;
        }
        const matrix<long> src = v.codes_.contiguous();
        codes = matrix<long>(src.dim_vec());
        // Categories the value's elements use, mapped once each.
        std::vector<long> map(v.category_names_.size(), -1);
        // Code 0 means the same in both numberings, so it skips the name lookup.
        map[0] = 0;
        // text_code may append categories before placement fails, for instance on a size mismatch;
        // this copy lets the handler undo that.
        const auto before = std::make_tuple(t.category_names_, t.category_codes_, t.category_count_);
        try {
            for (long k = 0; k < src.size(); ++k) {
                const long from = src.data()[k];
                long& to = map[static_cast<std::size_t>(from)];
                // With value codes {2, 2, 0}, where 2 is "a" and the target has "a" as 1, the
                // first element looks up 1, the second reuses it and the result is {1, 1, 0}.
                if (to < 0) to = text_code(t, v.category_names_[static_cast<std::size_t>(from)]);
                codes.data()[k] = to;
            }
            element_array_assign(t.codes_, codes, p, defined, 0L);
        } catch (...) {
            std::tie(t.category_names_, t.category_codes_, t.category_count_) = before;
            throw;
        }
        return;
    }
    // An empty char array becomes empty text without calling as_string, and so ends as code 0.
    const std::string text = value.type() == ZA_CHAR && value.payload<matrix<char>>().is_empty()
                                 ? std::string() : value.as_string();
    check_category_text(t, text);
    const auto before = std::make_tuple(t.category_names_, t.category_codes_, t.category_count_);
    try {
        // One text is a 1x1 code array, which is placed like a scalar value.
        codes = matrix<long>(1, 1);
        codes.data()[0] = text_code(t, text);
        element_array_assign(t.codes_, codes, p, defined, 0L);
    } catch (...) {
        std::tie(t.category_names_, t.category_codes_, t.category_count_) = before;
        throw;
    }
}

}  // namespace zelv::internal
