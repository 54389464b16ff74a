// The collectors of per-element calls and the reusable call vectors that feed them.
#include <algorithm>
#include <string>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/repeated_call.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "per_element.hpp"

namespace zelv::internal {

namespace {

// Gathers the results of per-element calls and makes those calls. The array collector lets the
// result at index 0 choose a member for its type, which allocates the whole output and then stores
// one element per call, refusing results of another type or size. The cell collector keeps results
// of any type in a vector and wraps them at the end. The call object reuses its argument and
// result vectors, resetting the result slot before each call because a collector may have moved
// the last value out.
constexpr const char* k_type_mismatch =
    "索引 %1$d 的类型不匹配（应为 %2$s，实际为 %3$s）。\n请检查函数输出类型，或将 'UniformOutput' 选项设置为 false。";
constexpr const char* k_not_scalar = "索引 %d 不是标量。\n请检查函数输出大小，或将 'UniformOutput' 选项设置为 false。";
constexpr const char* k_fields_differ =
    "索引 %d 的结构体所含字段不匹配。\n请检查输出的结构体字段，或将 'UniformOutput' 选项设置为 false。";
constexpr const char* k_not_collectable =
    "cellfun 不支持将 %s 类型的输出合并为数组。\n请检查函数输出类型，或将 'UniformOutput' 选项设置为 false。";
constexpr const char* k_no_output = "索引 %d 的位置没有输出。\n请检查函数输出，或将 'UniformOutput' 选项设置为 false。";

// Messages count positions from 1, the loops from 0.
int position(long index) { return static_cast<int>(index + 1); }

// The type and size tests every member makes before it writes.
void check_result(int expected, long index, const za_obj& v, bool scalar) {
    // The type is tested first, so a result of the wrong type is reported as such even though its
    // caller also passes scalar as false.
    if (v.type() != expected) msg::run_error(k_type_mismatch, position(index), type_str(expected), type_str(v.type()));
    if (!scalar) msg::run_error(k_not_scalar, position(index));
}

// Dense numbers, characters, logicals and strings: one element per result.
template <class T>
class dense_member final : public cellfun_to_array::impl {
public:
    static constexpr int code = matrix_elem_traits<T>::code;
    void create(std::shared_ptr<za_obj>& result, const std::vector<long>& dims) override {
        result = std::make_shared<za_obj>(code, new matrix<T>(dims));
    }
    void store(std::shared_ptr<za_obj>& result, long index, const call_outputs& results) override {
        const za_obj& v = *results[0];
        // The size is read only when the type matches, since the payload must not be read as a
        // matrix of another type. The other members rely on the same short circuit.
        const bool ok = v.type() == code;
        check_result(code, index, v, ok && v.payload<matrix<T>>().size() == 1);
        result->payload<matrix<T>>().data()[index] = v.payload<matrix<T>>().data()[0];
    }
};

class cell_member final : public cellfun_to_array::impl {
public:
    void create(std::shared_ptr<za_obj>& result, const std::vector<long>& dims) override {
        result = std::make_shared<za_obj>(ZA_CELL, new cell_array(dims));
    }
    void store(std::shared_ptr<za_obj>& result, long index, const call_outputs& results) override {
        const za_obj& v = *results[0];
        check_result(ZA_CELL, index, v, v.type() == ZA_CELL && v.payload<cell_array>().size() == 1);
        const std::shared_ptr<za_obj>& inner = v.payload<cell_array>().data()(0);
        auto& slot = result->payload<cell_array>().data().data()[index];
        // Writes into the value that create left in the slot; an empty inner slot keeps that
        // initial value.
        if (inner) *slot = *inner;
    }
};

class struct_member final : public cellfun_to_array::impl {
public:
    void create(std::shared_ptr<za_obj>& result, const std::vector<long>& dims) override {
        result = std::make_shared<za_obj>(ZA_STRUCT, new structure(dims));
    }
    void store(std::shared_ptr<za_obj>& result, long index, const call_outputs& results) override {
        const za_obj& v = *results[0];
        check_result(ZA_STRUCT, index, v, v.type() == ZA_STRUCT && v.payload<structure>().is_scalar());
        const structure& one = v.payload<structure>();
        structure& all = result->payload<structure>();
        // At index 0 the output has no fields yet, so there is nothing to compare; the loop below
        // creates them from the first result.
        if (index > 0 && !has_identical_fieldnames(all, one)) msg::run_error(k_fields_differ, position(index));
        for (const std::string& name : one.fieldnames()) {
            // A field table is created once, at the first result, and spans all positions of the
            // output; later results only fill their own element.
            structure::field_table* table = all.get_field_table(name);
            if (!table) table = all.create_field_table(name);
            // The output gets a new value object per element, and a default one where the result's
            // field slot is empty.
            const std::shared_ptr<za_obj>& value = (*one.get_field_table(name))(0);
            (*table).data()[index] = value ? std::make_shared<za_obj>(*value) : std::make_shared<za_obj>();
        }
    }
};

// The first result's display attributes go to the whole output.
void copy_attributes(datetime& to, const datetime& from) {
    // Zone and format are read as Unicode strings and handed on as UTF-8.
    icu::UnicodeString zone;
    std::string zone_id, format;
    display_zone(from).getID(zone).toUTF8String(zone_id);
    display_pattern(from).toUTF8String(format);
    to.set_timezone(zone_id);
    to.set_format(format);
}
void copy_attributes(duration& to, const duration& from) { to.set_format(from.get_format()); }
void copy_attributes(calendar_duration& to, const calendar_duration& from) { to.set_format(from.get_format()); }

// datetime, duration and calendarDuration: one element of the time array per result.
template <class P, int Code>
class time_member final : public cellfun_to_array::impl {
public:
    void create(std::shared_ptr<za_obj>& result, const std::vector<long>& dims) override {
        result = std::make_shared<za_obj>(Code, new P(dims));
    }
    void store(std::shared_ptr<za_obj>& result, long index, const call_outputs& results) override {
        const za_obj& v = *results[0];
        check_result(Code, index, v, v.type() == Code && v.payload<P>().is_scalar());
        P& out = result->payload<P>();
        // Only the result at index 0 sets zone and format; later results add their element and
        // leave the display unchanged.
        if (index == 0) copy_attributes(out, v.payload<P>());
        out.data().data()[index] = v.payload<P>().data()(0);
    }
};

// Picks the member for a type code: the dense types by template, the rest by the switch. A type in
// neither ends in the error that suggests turning uniform output off.
std::unique_ptr<cellfun_to_array::impl> member_for(int code) {
    std::unique_ptr<cellfun_to_array::impl> m;
    if (with_dense_type(code, [&](auto tag) { m = std::make_unique<dense_member<typename decltype(tag)::type>>(); }))
        return m;
    switch (code) {
    case ZA_STRING: return std::make_unique<dense_member<std::string>>();
    case ZA_CELL: return std::make_unique<cell_member>();
    case ZA_STRUCT: return std::make_unique<struct_member>();
    case ZA_DATETIME: return std::make_unique<time_member<datetime, ZA_DATETIME>>();
    case ZA_DURATION: return std::make_unique<time_member<duration, ZA_DURATION>>();
    case ZA_CALENDAR_DURATION: return std::make_unique<time_member<calendar_duration, ZA_CALENDAR_DURATION>>();
    default: msg::run_error(k_not_collectable, type_str(code));
    }
}

}  // namespace

cellfun_to_array::impl::~impl() = default;
cellfun_to_array::cellfun_to_array() = default;
cellfun_to_array::~cellfun_to_array() = default;

// Expects index 0 first, as that call fixes the type and allocates the array. Later void results
// are skipped and leave their element as created.
void cellfun_to_array::add_result(long index, const call_outputs& results) {
    const int t = results[0]->type();
    if (index != 0) {
        if (t == ZA_VOID) return;
        // Only the first call can leave the collector without an array.
        if (!impl_) msg::run_error(k_no_output, 1);
        impl_->store(result, index, results);
        return;
    }
    // A void first result leaves impl_ empty. If later ones are void too, there is no output; the
    // first that is not raises the error naming position 1.
    if (t == ZA_VOID) {
        has_result = false;
        return;
    }
    impl_ = member_for(t);
    impl_->create(result, dims);
    impl_->store(result, 0, results);
    has_result = true;
    // Lets add_double write later doubles straight into the array, without a value object or a
    // virtual call.
    if (t == ZA_DOUBLE) doubles_ = result->payload<matrix<double>>().data();
}

void cellfun_to_array::add_first_double(long index, double v) {
    // Also reached for a later double when the array is not a double one; the usual tests then
    // report it. After a logical first result, a double at index 2 is a type mismatch at position
    // 3.
    add_result(index, call_outputs{std::make_shared<za_obj>(v)});
}

cellfun_to_cell::cellfun_to_cell(const std::vector<long>& dims) : dims_(dims) {
    long count = 1;
    // A negative dimension counts as zero, so {3,-1} gives no slots.
    for (long d : dims) count *= std::max(d, 0L);
    values_.resize(static_cast<std::size_t>(count));
}

void cellfun_to_cell::add_result(long index, call_outputs& results) {
    if (results[0]->type() == ZA_VOID) return;
    has_result = true;
    // Moves the value out and leaves the call's result slot null; slots of void results stay null
    // in values_.
    values_[static_cast<std::size_t>(index)] = std::move(results[0]);
}

void cellfun_to_cell::add_double(long index, double v) {
    has_result = true;
    values_[static_cast<std::size_t>(index)] = std::make_shared<za_obj>(v);
}

std::shared_ptr<za_obj> cellfun_to_cell::take() {
    // Hands values_ over to the cell, so this is for the end of the loop, once.
    return std::make_shared<za_obj>(ZA_CELL, new cell_array(dims_, std::move(values_)));
}

bool is_statement_slot(const std::shared_ptr<za_obj>& slot) {
    // Each test guards the next: the flag is read only from a non-null void value that has a
    // payload.
    return slot && slot->type() == ZA_VOID && slot->has_payload() && (slot->payload<za_void_flag>() & 1);
}

// args_ has one slot more than nargs because slot 0 holds the function. A statement call asks for
// 0 outputs and carries a marker with bit 0 set, which is_statement_slot recognizes.
per_element_call::per_element_call(const std::shared_ptr<const za_obj>& function, std::size_t nargs, bool statement)
    : args_(nargs + 1), results_(1), request_(za_obj::make_void(statement ? 1 : 0)),
      site_(std::make_unique<repeated_call>(function, nargs, statement ? 0 : 1)) {
    args_[0] = function;
}

// Defined here because the header only declares repeated_call, and the unique_ptr needs the
// complete type to delete it.
per_element_call::~per_element_call() = default;

bool per_element_call::call_doubles(const double* args, double& result) {
    // Without a prepared call site this is false at once, and the loop goes on to fill the
    // arguments and use call().
    return site_->available() && site_->run_doubles(args, result);
}

bool per_element_call::call() {
    // Puts the marker back before every call, so the callee sees the request and not the previous
    // result.
    results_[0] = request_;
    if (site_->available()) site_->run(args_, 1, results_);
    else feval(args_, results_);
    // A slot left null counts as the void marker, so the type can be read here and in the
    // collectors.
    if (!results_[0]) results_[0] = request_;
    return results_[0]->type() != ZA_ERROR;
}

}  // namespace zelv::internal
