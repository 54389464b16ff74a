// Brief type text, default values of class names, and overload rejection.
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <libintl.h>

#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "format_text.hpp"
#include "za_obj_types.hpp"

namespace zelv {

namespace {

const char* tr(const char* text) { return dgettext("zelv_core", text); }

// Without a stream: the workspace listing asks this of every variable.
template <class Shape> std::string size_text(const Shape& s) {
    // Rows and columns come first and the loop adds the rest from index 2, so a 2 by 3 by 4 array
    // gives "2x3x4".
    std::string text = std::to_string(s.rows()) + 'x' + std::to_string(s.cols());
    for (long k = 2; k < s.ndims(); ++k) text += 'x' + std::to_string(s.dim(k));
    return text;
}

std::string one_by_one(const char* name) { return internal::format_text("1x1 %s", name); }

}  // namespace

std::string za_obj::brief_type_str() const {
    // An object without a payload is answered from its type name alone; the cases below all refer
    // to the payload and need one to be there.
    if (!payload_) return one_by_one(type_str(type_));
    const auto& ops = internal::payload_ops_of(type_);
    switch (type_) {
    case ZA_STRUCT: {
        const auto& s = payload<structure>();
        // A 1 by 1 structure reads "1x1 struct", a 2 by 3 one "2x3 struct array".
        return size_text(s) + " struct" + (s.is_scalar() ? "" : " array");
    }
    case ZA_EXTERN: return "1x1 " + payload<extern_obj_base>().classname();
    case ZA_HANDLE: {
        const auto& h = payload<handle>();
        return size_text(h) + " " + h.classname();
    }
    case ZA_CLASS: {
        const auto& o = payload<object>();
        return size_text(o) + " " + o.classname();
    }
    case ZA_CELL: {
        const auto& c = payload<cell_array>();
        return size_text(c) + (c.is_empty() ? " empty " : " ") + "cell array";
    }
    case ZA_TABLE: {
        const auto& t = payload<table>();
        return size_text(t) + (t.is_empty() ? " empty " : " ") + "table";
    }
    case ZA_TIMETABLE: {
        const auto& t = payload<tabular<0>>();
        return size_text(t) + (t.is_empty() ? " empty " : " ") + "timetable";
    }
    default: break;
    }
    // Reached by codes without a case above. Payloads with an array interface show their size,
    // such as "0x0 empty double"; the others, a function handle for one, fall through to the fixed
    // "1x1" text.
    if (ops.as_array) {
        const matrix_base* a = ops.as_array(payload_.get());
        return size_text(*a) + (a->is_empty() ? " empty " : " ") + type_str(type_);
    }
    return one_by_one(type_str(type_));
}

// Looks the name up, gives the object the default of that type, then applies the sizes. An unknown
// name is no exception: the result is a ZA_ERROR object with a null payload, which the caller has
// to test for. With fewer than two sizes the sizes are ignored and the plain default is returned.
std::shared_ptr<za_obj> za_obj::make_default_value(const std::string& class_name, std::vector<long> dims) {
    static const std::unordered_map<std::string, za_type> classes = {
        {"int8", ZA_INT8},         {"int16", ZA_INT16},       {"int32", ZA_INT32},
        {"int64", ZA_INT64},       {"uint8", ZA_UINT8},       {"uint16", ZA_UINT16},
        {"uint32", ZA_UINT32},     {"uint64", ZA_UINT64},     {"double", ZA_DOUBLE},
        {"single", ZA_SINGLE},     {"char", ZA_CHAR},         {"logical", ZA_LOGICAL},
        {"string", ZA_STRING},     {"datetime", ZA_DATETIME}, {"duration", ZA_DURATION},
        {"calendarDuration", ZA_CALENDAR_DURATION},           {"categorical", ZA_CATEGORICAL},
        {"struct", ZA_STRUCT},     {"cell", ZA_CELL},         {"table", ZA_TABLE},
        {"timetable", ZA_TIMETABLE}, {"timerange", ZA_TIMERANGE},
    };
    auto v = std::make_shared<za_obj>(static_cast<int>(ZA_ERROR), nullptr);
    const auto found = classes.find(class_name);
    if (found == classes.end()) return v;
    const za_type code = found->second;
    v->reset(code, false);
    if (dims.size() < 2) return v;
    if (code == ZA_TABLE && dims.size() != 2) throw std::runtime_error(tr("表必须为二维。"));
    if (code == ZA_TIMETABLE && dims.size() != 2) throw std::runtime_error(tr("时间表必须为二维。"));
    if (code == ZA_TIMERANGE && !(dims.size() == 2 && dims[0] == 1 && dims[1] == 1))
        throw std::runtime_error(tr("时间范围必须是标量。"));
    // Negative sizes count as zero, so {-1, 3} makes a 0 by 3 value.
    for (long& d : dims)
        if (d < 0) d = 0;
    switch (code) {
    case ZA_STRUCT:
        // This comes before the payload reference is taken, since a reference from earlier could
        // name a payload that the object no longer holds.
        v->copy_on_write(false);
        v->payload<structure>().resize(dims);
        break;
    case ZA_CELL:
        v->copy_on_write(false);
        v->payload<cell_array>().data().resize(dims);
        break;
    // Tables and timetables are built afresh at the wanted size instead of being resized, and v is
    // dropped.
    case ZA_TABLE: return std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(dims[0], dims[1], true));
    case ZA_TIMETABLE:
        return std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), new tabular<0>(dims[0], dims[1], true));
    // The check above let only 1 by 1 through, so the default value already has the right size.
    case ZA_TIMERANGE: break;
    // The remaining names in the map all have a row with as_array set, so the pointer is called
    // untested. A new name whose row lacks it needs a case of its own.
    default:
        v->copy_on_write(false);
        internal::payload_ops_of(code).as_array(v->payload_.get())->resize(dims);
        break;
    }
    return v;
}

void return_overload_check_fail() { throw overload_check_failure(); }

void return_overload_check_fail_msg(const std::string& message) { throw overload_check_failure(message); }

namespace {

// The argument list of the overload under trial on this thread (null: none), and whether it declined.
struct trial_state {
    const void* inputs = nullptr;
    bool declined = false;
};
thread_local trial_state current_trial;

}  // namespace

// The enclosing trial's state is saved in the initialisers, before the body overwrites it, so
// trials can nest on one thread.
overload_trial::overload_trial(const void* inputs) noexcept
    : outer_inputs_(current_trial.inputs), outer_declined_(current_trial.declined) {
    current_trial = {inputs, false};
}

// Puts the enclosing trial back, including its own declined flag. Trials must therefore end in the
// reverse order of their start, and declined() has to be read before this runs.
overload_trial::~overload_trial() { current_trial = {outer_inputs_, outer_declined_}; }

bool overload_trial::declined() const noexcept { return current_trial.declined; }

// Returns true only for the very argument list under trial, compared by address; a call with
// another list, or outside a trial, gets false.
bool declines_quietly(const void* inputs) noexcept {
    if (!inputs || current_trial.inputs != inputs) return false;
    // Clearing the list makes this a single answer: a second call with the same list returns
    // false, while declined() stays true for the trial.
    current_trial = {nullptr, true};
    return true;
}

}  // namespace zelv
