// The built-in class "handle" that every handle class derives from, with its native methods.

#include "eval/builtin_args.hpp"
#include "eval/classes/class_support.hpp"

#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <stdexcept>

namespace zelv {

namespace {

using builtin_args::check_counts;
using builtin_args::core_text;

// The returned reference points into the payload of `v`, so the value must outlive its use;
// callers pass elements of their input list, which last for the call. The type is tested first
// because the payload may be read as a handle only then.
const handle& single_handle(const std::shared_ptr<const za_obj>& v, const char* not_handle) {
    if (!v || v->type() != ZA_HANDLE) throw std::invalid_argument(kernel_gettext(not_handle));
    const auto& h = v->payload<handle>();
    if (h.size() != 1) throw std::invalid_argument(kernel_gettext("暂只支持 1*1 的句柄类。"));
    return h;
}

// The evaluator's mark that no output is requested: a void value with flag bit 0 set.
bool is_no_output_marker(const std::shared_ptr<za_obj>& v) {
    // The payload is tested before the flag is read. Other bits do not matter: flag 3 counts as
    // the mark (3 & 1 is 1), flag 2 does not.
    return v && v->type() == ZA_VOID && v->payload_ptr() && (v->payload<za_void_flag>() & 1);
}

// Only checks its arguments. After it returns, destructor_chain_error clears the record's valid
// flag and delete_handle_array empties the stored values, so a throw here leaves the object valid.
void handle_delete(input_values& in, output_values& out) {
    if (in.empty()) throw std::invalid_argument(core_text("输入参数过少。"));
    if (in.size() > 1) throw std::invalid_argument(core_text("输入参数过多。"));
    if (out.size() > 1) throw std::invalid_argument(core_text("输出参数过多。"));
    // method_call_error passes one marked slot when no output is requested, so a size of 1 alone
    // does not mean that the caller wants a value.
    if (out.size() == 1 && !is_no_output_marker(out[0]))
        throw std::invalid_argument(kernel_gettext("输出参数太多。"));
    if (!in[0] || in[0]->type() != ZA_HANDLE)
        throw std::invalid_argument(kernel_gettext("handle 类的 detele 函数的第一个参数必须是句柄类。"));
}

void handle_isvalid(input_values& in, output_values& out) {
    check_counts(in, out, 1, 1, 1);
    const auto& h = single_handle(in[0], "handle 类的 isvalid 函数的第一个参数必须是句柄类。");
    // Element 0 exists because single_handle accepted only size 1. A missing record gives false,
    // like a deleted object, and no error.
    const auto& rec = h.property_data().data()[0];
    *out[0] = za_obj(static_cast<bool>(rec && rec->valid));
}

// Compares record pointers, not property values: two handles to one object are equal, while two
// objects built separately differ even with identical properties. The counts are checked before
// both inputs are indexed.
bool same_object(input_values& in, output_values& out, const char* not_handle) {
    check_counts(in, out, 2, 2, 1);
    const auto& a = single_handle(in[0], not_handle);
    const auto& b = single_handle(in[1], not_handle);
    return a.property_data().data()[0] == b.property_data().data()[0];
}

void handle_eq(input_values& in, output_values& out) {
    *out[0] = za_obj(same_object(in, out, "handle 类的 eq 函数的两个参数必须是句柄类。"));
}

void handle_ne(input_values& in, output_values& out) {
    *out[0] = za_obj(!same_object(in, out, "handle 类的 ne 函数的两个参数必须是句柄类。"));
}

}  // namespace

void define_handle_base_class() {
    auto& registry = class_meta_registry();
    // Makes a repeated call harmless: a second definition would take another class id.
    if (registry.find("handle")) return;
    auto meta = std::make_shared<object_meta>(registry.next_class_id(), "handle");
    meta->fullname("handle");
    meta->handle_type(true);
    struct row {
        const char* name;
        object_method::native_function fn;
        bool sealed;
    };
    const row rows[] = {{"delete", &handle_delete, false},
                        {"isvalid", &handle_isvalid, true},
                        {"eq", &handle_eq, false},
                        {"ne", &handle_ne, false}};
    for (const auto& r : rows) {
        auto m = std::make_shared<object_method>(r.name, nullptr, meta->classid());
        // method_call_error calls the function pointer only for this type; any other type is run
        // as a compiled body, which these methods lack.
        m->type(object_method::native);
        m->ptr(r.fn);
        m->sealed(r.sealed);
        std::string reason;
        if (!meta->define_method(m, reason)) throw std::invalid_argument(reason);
    }
    // Registered last, so a throw in the loop leaves no half-filled class for the check at the top
    // to find.
    registry.add(meta);
}

}  // namespace zelv
