// Kernel queries that read and write properties of class objects for other libraries, with the
// class's get and set methods, access rules and validation; output and errors are captured.

#include "eval/classes/class_support.hpp"
#include "eval/key_answer.hpp"
#include "eval/stream_capture.hpp"
#include "eval/workspace.hpp"
#include "parse/ast_builders.hpp"
#include "parse/language_scanner.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/workspace_lock.hpp>
#include <zelvara/zv_main/class_keys.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <iostream>
#include <stdexcept>

namespace zelv {

namespace {

// Null gives false, so callers can pass a record's pointer or a variable's value without testing
// it first.
bool is_object(const za_obj* v) { return v && (v->type() == ZA_HANDLE || v->type() == ZA_CLASS); }

// The node at which failures are reported: an internal member access.
std::shared_ptr<ast> access_node(pcdata& frame) {
    // The node takes the location of the frame's current node. Without a current node it keeps the
    // one it was made with.
    auto n = make_ast_leaf(node_struct_get, false);
    if (frame.current) n->loc = frame.current->loc;
    return n;
}

// Returns the symbol rather than its value, so that a set can rebind the variable afterwards. A
// null name, a missing symbol table, an unknown name, a symbol that is not a variable and a value
// that is not an object all give null.
std::shared_ptr<symbol> workspace_object(pcdata& frame, const char* name) {
    if (!name || !frame.symbols) return nullptr;
    auto it = frame.symbols->find(name);
    if (it == frame.symbols->end() || !it->second || it->second->type != sym_variable) return nullptr;
    return is_object(it->second->value.get()) ? it->second : nullptr;
}

std::string not_an_object() { return kernel_gettext("输入的变量不是对象类型。"); }

// Runs one access with every stream captured; false with the message on failure.
template <class Access> bool captured_access(Access access, std::string& message) {
    // These strings are declared outside the try block, so they still exist when the capture has
    // been destroyed and the message is put together.
    std::string texts[3];
    value_ptr result;
    try {
        stream_capture capture(texts[0], texts[1], texts[2]);
        result = access();
    } catch (const std::exception& e) {
        // After an exception the third text is left out and the exception's own text takes its
        // place. A failure without an exception joins all three.
        message = texts[0] + texts[1] + zelv::internal::error_text(e);
        return false;
    }
    // A null result counts as a failure, just like an error value. After true, the access is
    // therefore known to have returned a value that can be dereferenced.
    if (result && !is_error(*result)) return true;
    message = texts[0] + texts[1] + texts[2];
    return false;
}

// Exactly one of the answer's two pointers is set: a heap copy of the value, or the failure text.
// The value is dereferenced whenever failure is null, so it may be null only together with a
// failure.
void get_answer(class_property_get_answer& own, const value_ptr& value, const std::string* failure, void*& out) {
    answer(failure ? class_property_get_answer{nullptr, new std::string(*failure)}
                   : class_property_get_answer{new za_obj(*value), nullptr},
           own, out);
}

// The answer holds the address of success, not a copy of the flag, so the caller must pass a
// variable that outlives its own return.
void set_answer(class_property_set_answer& own, std::uint8_t& success, const std::string* failure, void*& out) {
    success = failure ? 0 : 1;
    answer(class_property_set_answer{&success, failure ? new std::string(*failure) : nullptr}, own, out);
}

// Returns true because the query has been answered, even though the answer is a failure. A lock
// not obtained, a missing record field and a non-object all get the same text.
bool refuse_get(class_property_get_answer& own, void*& out) {
    const std::string m = not_an_object();
    get_answer(own, nullptr, &m, out);
    return true;
}

bool refuse_set(class_property_set_answer& own, std::uint8_t& success, void*& out) {
    const std::string m = not_an_object();
    set_answer(own, success, &m, out);
    return true;
}

// Answers obj.property, or why it could not be read.
bool answer_read(class_property_get_answer& own, pcdata& frame, const value_ptr& obj, const char* property,
                 void*& out) {
    yy::scanner s("\n", &std::cout);
    value_ptr value;
    std::string message;
    // The lambda also stores its result in value, because captured_access only tests the result
    // and does not hand it back.
    const bool ok = captured_access(
        [&] { return value = get_object_property(s, frame, access_node(frame), obj, property); }, message);
    get_answer(own, value, ok ? nullptr : &message, out);
    return true;
}

// Sets holder.property = value and answers whether it worked; true when it did.
bool answer_write(class_property_set_answer& own, std::uint8_t& success, pcdata& frame, value_ptr& holder,
                  const char* property, const za_obj& value, void*& out) {
    yy::scanner s("\n", &std::cout);
    std::string message;
    // The holder goes in by reference, so the set may put another value in it. The caller has to
    // store the holder back where the object came from.
    const bool ok = captured_access(
        [&] {
            return set_object_property(s, frame, access_node(frame), holder, property, std::make_shared<za_obj>(value));
        },
        message);
    set_answer(own, success, ok ? nullptr : &message, out);
    return ok;
}

bool key_property_get(void* in, void*& out) {
    thread_local class_property_get_answer own{};
    workspace_hold hold;
    if (!hold) return refuse_get(own, out);
    const auto* rec = static_cast<const class_property_get_record*>(in);
    pcdata* frame = current_pcdata(true);
    // A symbol can only be found when frame and rec are both non-null, so the test of sym below
    // also covers the later uses of both.
    auto sym = frame && rec ? workspace_object(*frame, rec->variable) : nullptr;
    if (!sym || !rec->property) return refuse_get(own, out);
    return answer_read(own, *frame, sym->value, rec->property, out);
}

bool key_property_set(void* in, void*& out) {
    thread_local class_property_set_answer own{};
    // Must be thread_local or static: the answer points to this flag and is read after the
    // function has returned.
    thread_local std::uint8_t success = 0;
    workspace_hold hold;
    if (!hold) return refuse_set(own, success, out);
    const auto* rec = static_cast<const class_property_set_record*>(in);
    pcdata* frame = current_pcdata(true);
    auto sym = frame && rec ? workspace_object(*frame, rec->variable) : nullptr;
    if (!sym || !rec->property || !rec->value) return refuse_set(own, success, out);
    // A second pointer to the variable's value. The symbol is rebound to the holder only after a
    // successful set, so after a failure it still points to the value it had before.
    value_ptr holder = sym->value;
    if (answer_write(own, success, *frame, holder, rec->property, *rec->value, out)) sym->value = holder;
    return true;
}

bool key_property_get_value(void* in, void*& out) {
    thread_local class_property_get_answer own{};
    workspace_hold hold;
    if (!hold) return refuse_get(own, out);
    const auto* rec = static_cast<const class_property_get_value_record*>(in);
    pcdata* frame = current_pcdata(true);
    if (!frame || !rec || !is_object(rec->object) || !rec->property) return refuse_get(own, out);
    return answer_read(own, *frame, std::make_shared<za_obj>(*rec->object), rec->property, out);
}

bool key_property_set_value(void* in, void*& out) {
    thread_local class_property_set_answer own{};
    thread_local std::uint8_t success = 0;
    workspace_hold hold;
    if (!hold) return refuse_set(own, success, out);
    const auto* rec = static_cast<const class_property_set_value_record*>(in);
    pcdata* frame = current_pcdata(true);
    if (!frame || !rec || !is_object(rec->object) || !rec->property || !rec->value) return refuse_set(own, success, out);
    // The set works on a new value copied from the caller's object. The result is assigned back
    // through the record's pointer only on success.
    value_ptr holder = std::make_shared<za_obj>(*rec->object);
    if (answer_write(own, success, *frame, holder, rec->property, *rec->value, out)) *rec->object = *holder;
    return true;
}

// Moves the caller's object into a value for the get method and back afterwards.
struct object_loan {
    // While the loan lives, the owner is a moved-from object and must not be used. The destructor
    // moves the content back on every way out of the scope, exceptions included, and needs value
    // to still hold a class object then.
    object& owner;
    value_ptr value;
    explicit object_loan(object& o)
        : owner(o), value(std::make_shared<za_obj>(static_cast<int>(ZA_CLASS), new object(std::move(o)))) {}
    ~object_loan() { owner = std::move(value->payload<object>()); }
};

bool key_call_prop_getter(void* in, void*& /*out*/) {
    auto* rec = static_cast<call_prop_getter_object_record*>(in);
    // An incomplete record is left as it is, and the query still counts as answered. The result
    // goes out through the record, not through the second parameter.
    if (!rec || !rec->obj || !rec->getter || !rec->result) return true;
    object_loan loan(*rec->obj);
    *rec->result = run_property_getter(loan.value, *rec->getter);
    return true;
}

// Initialising this constant registers the queries as a side effect, so no other code has to call
// a setup function.
const bool registered = [] {
    register_export_function("class_property_get", key_property_get);
    register_export_function("class_property_set", key_property_set);
    register_export_function("class_property_get_zxArray", key_property_get_value);
    register_export_function("class_property_set_zxArray", key_property_set_value);
    register_export_function("call_prop_getter", key_call_prop_getter);
    return true;
}();

}  // namespace

value_ptr run_property_getter(const value_ptr& value, const std::shared_ptr<object_method>& getter) {
    pcdata* frame = current_pcdata(true);
    // The null test on getter also matters for the comparison below: an expired method pointer
    // locks to null, which would otherwise equal a null getter.
    if (!frame || !getter) return make_error_value();
    // A get method that displays its object would ask for itself again.
    if (frame->method.lock() == getter) {
        report_message(*frame, frame->current,
                       kernel_gettext("检测到属性 get 方法中存在打印变量信息的语句，这可能会造成无限递归。Zelvara本次将忽略此属性的打印。"),
                       true);
        return make_error_value();
    }
    yy::scanner s("\n", &std::cout);
    input_values args{value};
    output_values results;
    std::string errors;
    try {
        // The text captured here is not passed on. A failing get method shows up only as the error
        // value returned at the end.
        stream_capture capture(2, errors);
        // Results can be empty even when the body ran without error, so this is tested before the
        // first output is taken.
        if (!method_body_error(s, *frame, frame->current, getter, args, 1, nullptr, results) && !results.empty())
            return results.front();
    } catch (const std::exception&) {
    }
    return make_error_value();
}

}  // namespace zelv
