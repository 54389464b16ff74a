// Parenthesis indexing of variables and values, indexed assignment, `end` inside subscripts,
// colon ranges, and turning a misused function name into a variable.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/member_access.hpp"
#include "eval/nodes/scalar_code.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/scalar_subscripts.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <complex>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zelv {

namespace {

// The static is filled on the first call, so the registry is searched once and whatever it gave, a
// null included, is kept for all later calls.
BuiltinFunction block_builtin() {
    static const BuiltinFunction fn = find_builtin("block");
    return fn;
}

// Reads pass one void slot in out and take the result from it; stores pass an empty out and put
// the new value last in in. The callers here call this inside a try, so a throw becomes a reported
// error at their node.
void call_block(input_values& in, output_values& out) {
    BuiltinFunction fn = block_builtin();
    if (!fn) throw std::runtime_error(kernel_gettext("内部错误：调用取下标函数失败。"));
    fn(in, out);
}

// held_plain_dims while no builtin library overloads magic_end (the overloads are asked first
// for every value): `end` is then computed here. Null otherwise, for the overload route.
const std::vector<long>* plain_dims(const za_obj& v) {
    // The start value makes the first call in each thread look at the overload table. The two
    // variables are per thread, so they need no lock.
    thread_local std::uint64_t seen_generation = ~std::uint64_t{0};
    thread_local bool overloaded = true;
    // The table is searched again only when the generation differs from the one seen last, which
    // keeps the usual `end` down to one comparison. A change to the overloads is noticed here only
    // if it also changes this number.
    if (const std::uint64_t g = resolution_generation(); g != seen_generation) {
        const overload_table* table = get_overload_functions();
        const auto it = table ? table->find("magic_end") : overload_table::const_iterator{};
        // With no table the answer is taken as overloaded, and the test stops before the
        // default-made iterator is compared. An entry whose list is empty counts as no overload.
        overloaded = !table || (it != table->end() && !it->second.empty());
        seen_generation = g;
    }
    return overloaded ? nullptr : held_plain_dims(v);
}

}  // namespace

// The pointer leads into the payload of v and is no copy, so it may be used only while v keeps
// that payload. Null means no payload or a type not listed below, and the caller then has to find
// the size another way.
const std::vector<long>* held_plain_dims(const za_obj& v) {
    if (!v.has_payload()) return nullptr;
    switch (v.type()) {
// Each line ties a type code to the class its payload is read as. The two must agree, since
// payload<T>() is asked for T on the strength of the code alone.
#define ZV_PLAIN_DIMS(code, T) case code: return &v.payload<T>().dim_vec();
    ZV_PLAIN_DIMS(ZA_INT8, matrix<signed char>)
    ZV_PLAIN_DIMS(ZA_INT16, matrix<short>)
    ZV_PLAIN_DIMS(ZA_INT32, matrix<int>)
    ZV_PLAIN_DIMS(ZA_INT64, matrix<long>)
    ZV_PLAIN_DIMS(ZA_UINT8, matrix<unsigned char>)
    ZV_PLAIN_DIMS(ZA_UINT16, matrix<unsigned short>)
    ZV_PLAIN_DIMS(ZA_UINT32, matrix<unsigned int>)
    ZV_PLAIN_DIMS(ZA_UINT64, matrix<unsigned long>)
    ZV_PLAIN_DIMS(ZA_DOUBLE, matrix<double>)
    ZV_PLAIN_DIMS(ZA_SINGLE, matrix<float>)
    ZV_PLAIN_DIMS(ZA_COMPLEX_DOUBLE, matrix<std::complex<double>>)
    ZV_PLAIN_DIMS(ZA_COMPLEX_SINGLE, matrix<std::complex<float>>)
    ZV_PLAIN_DIMS(ZA_CHAR, matrix<char>)
    ZV_PLAIN_DIMS(ZA_LOGICAL, matrix<bool>)
    ZV_PLAIN_DIMS(ZA_STRING, matrix<std::string>)
    ZV_PLAIN_DIMS(ZA_CELL, cell_array)
    ZV_PLAIN_DIMS(ZA_STRUCT, structure)
#undef ZV_PLAIN_DIMS
    default: return nullptr;
    }
}

namespace {

// The last index of position k among n subscripts: for the last one, the product of the
// dimensions from k on.
double end_value(const std::vector<long>& dims, long k, long n) {
    const long d = static_cast<long>(dims.size());
    // A position past the stored dimensions has length 1, so in a 3x4 array `end` as third of
    // three subscripts gives 1.
    if (k < 0 || k >= d) return 1.0;
    // Only the last subscript takes in the remaining dimensions. With dims 3,4,5: k=0 of n=2 gives
    // 3, k=1 of n=2 gives 4*5 = 20, and k=0 of n=1 gives 60.
    if (n != k + 1) return static_cast<double>(dims[static_cast<std::size_t>(k)]);
    long product = 1;
    for (long i = k; i < d; ++i) product *= dims[static_cast<std::size_t>(i)];
    return static_cast<double>(product);
}

// A(i) or A(i,j) of a dense array with subscripts inside it: the element as block gives it. Null
// for anything else, which block handles, its messages included.
value_ptr element_at(const za_obj& a, const double* subs, std::size_t n) {
    // This stays null unless take_scalar_element hands an element to the lambda, and that null is
    // the sign for the callers to go on to block.
    value_ptr element;
    // A double comes from the spare scalars, which the call it is passed to may give back.
    take_scalar_element(a, subs, n, [&](const auto& x) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, double>) element = spare_double(x);
        else element = std::make_shared<za_obj>(x);
    });
    return element;
}

// The values of A and its subscripts as evaluated.
value_ptr scalar_element(const input_values& in) {
    // in[0] is the array and the rest are its subscripts, so in must not be empty or the count
    // below would wrap round. This runs after evaluation and so also serves subscripts that are
    // computed, which peek_subscripts leaves alone.
    double subs[2];
    const std::size_t n = in.size() - 1;
    return double_subscripts(in.data() + 1, n, subs) ? element_at(*in[0], subs, n) : nullptr;
}

// One or two subscripts that are names of real double scalars or literals, read without evaluating
// anything: their numbers and count, else 0.
std::size_t peek_subscripts(pcdata& frame, const ast* args, double (&subs)[2]) {
    // No subscripts, or more than two, give 0, because subs has room for two.
    if (!args || args->children.empty() || args->children.size() > 2) return 0;
    for (std::size_t k = 0; k < args->children.size(); ++k) {
        const ast* c = args->children[k].get();
        // One subscript that can't be peeked gives up on all of them. Nothing has been evaluated
        // by then, so the caller can evaluate the whole list from the start without running a
        // subscript twice.
        if (!c || !peek_double(frame, *c, subs[k])) return 0;
    }
    return args->children.size();
}

// x(i) = v and x(i,j) = v of a real double scalar into a double array inside its bounds, the
// subscripts peeked: stored in place, the payload copied first when another value shares it.
bool store_peeked(pcdata& frame, const ast* args, za_obj& target, const za_obj& value) {
    double x;
    // Every test comes before the first change, so a false return leaves target as it was and the
    // caller can take the full route.
    if (target.type() != ZA_DOUBLE || !target.has_payload() || !double_subscript(value, x)) return false;
    double subs[2];
    const std::size_t n = peek_subscripts(frame, args, subs);
    long pos;
    if (!n || !subscript_position(target.payload<matrix<double>>(), subs, n, pos)) return false;
    // The copy has to come before data() is asked for; a pointer taken earlier would lead into the
    // payload that other values still share.
    target.copy_on_write(false);
    target.payload<matrix<double>>().data()[pos] = x;
    return true;
}

const std::string& end_outside_index_text() {
    static const std::string text = kernel_gettext("end 运算符必须用在数组索引表达式中。");
    return text;
}

}  // namespace

// A name whose value is missing, void or an error does not count as a variable here. The check of
// the kind must come before the cast to symref. eval_name_element relies on a true result when it
// reads the first child and the symbol's value without testing them again.
bool is_variable_element(pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!node || node->kind != node_name_element || node->children.empty()) return false;
    const auto& name = node->children[0];
    if (!name || name->kind != node_name) return false;
    auto sym = resolve_name(frame, *static_cast<symref*>(name.get()));
    return sym->type == sym_variable && sym->value && sym->value->type() != ZA_VOID &&
           sym->value->type() != ZA_ERROR;
}

// Fills in with the variable followed by its subscripts and returns the number of subscript nodes.
// On -1, a set error means that a subscript failed, and a null one that the node or the variable
// can't be indexed this way; the callers then return a plain error value.
int collect_index_inputs(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, input_values& in,
                         value_ptr& error) {
    if (!node || node->children.empty()) return -1;
    const auto& name = node->children[0];
    if (!name || name->kind != node_name) return -1;
    auto sym = resolve_name(frame, *static_cast<symref*>(name.get()));
    // An undefined name gets a void value, so that in[0] is not null and an indexed store has
    // something to start from.
    if (!sym->value) sym->value = make_void_value();
    if (sym->value->type() == ZA_VARIABLE_LIST) return -1;
    // This is the symbol's own pointer, not a copy of the value: asgn_variable_element reads the
    // result of a store back from the symbol.
    in.push_back(sym->value);
    const auto& args = child(*node, 1);
    if ((error = child_values_error(s, frame, args, in, 0))) return -1;
    return args ? static_cast<int>(args->children.size()) : 0;
}

value_ptr eval_name_element(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!is_variable_element(frame, node)) return make_error_value();
    // Handles and class objects go to the hook first, if one is set. A null from it means that it
    // did not deal with the node, and the ordinary way through block follows. The local held keeps
    // the object alive while the hook runs.
    if (auto index = evaluator_hooks().object_index) {
        const value_ptr held = resolve_name(frame, *static_cast<symref*>(node->children[0].get()))->value;
        if (held->type() == ZA_HANDLE || held->type() == ZA_CLASS)
            if (value_ptr r = index(s, frame, node, held, child(*node, 1))) return r;
    }
    call_vectors v;
    value_ptr error;
    // The subscripts are evaluated outside the try, so only what block throws is reported as an
    // error of this node.
    if (collect_index_inputs(s, frame, node, v.in(), error) < 0) return error ? error : make_error_value();
    v.out().push_back(make_void_value());
    try {
        call_block(v.in(), v.out());
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    return v.out()[0];
}

// Stores value into the variable, or into the elements its subscripts name, and returns the
// variable's value. The quick in-place store is tried first; otherwise the subscripts are
// evaluated and struct_set_merge or block does the work. A target that is no name throws, while a
// failed subscript or store comes back as an error value.
value_ptr asgn_variable_element(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target,
                                const value_ptr& value) {
    if (!target || (target->kind != node_name && target->kind != node_name_element) || target->children.empty() ||
        !target->children[0] || target->children[0]->kind != node_name)
        throw std::runtime_error(kernel_gettext("赋值语句的左端不能被赋值。"));
    auto* name = static_cast<symref*>(target->children[0].get());
    std::shared_ptr<symbol> sym = name->get_var(frame);
    if (!sym->value) sym->value = make_void_value();
    // a(k).f = v where a is a new variable (one that shadows a function holds a 0x0 double) or
    // an empty double: the merged struct starts from nothing, as for an undefined name, once the
    // subscripts (where `end` reads the empty array) are evaluated.
    const bool fresh_struct = (target->eval_flags & node_flag_merge_struct) && value->type() == ZA_STRUCT &&
                              sym->value->type() == ZA_DOUBLE && value_is_empty(*sym->value);
    // Taken before the store, which may change the type. It picks the branch below and decides
    // whether the variable is new; an empty double that is to become a struct is treated as void
    // from here on.
    const int old_type = fresh_struct ? static_cast<int>(ZA_VOID) : sym->value->type();
    // Unshared before the in-place store: the variable may share its payload with other values.
    if (sym->value.use_count() > 1) sym->value = std::make_shared<za_obj>(*sym->value);
    // Success here needs no set_variable, because the target already held a double array and is
    // therefore not new. Merging targets are kept out, since their value is a struct for
    // struct_set_merge.
    if (target->kind == node_name_element && !(target->eval_flags & node_flag_merge_struct) &&
        store_peeked(frame, child(*target, 1).get(), *sym->value, *value)) {
        if (target->out) display_symbol(sym);
        return sym->value;
    }

    call_vectors v;
    input_values& in = v.in();
    value_ptr error;
    if (collect_index_inputs(s, frame, target, in, error) < 0) return error ? error : make_error_value();
    // Put back when the store fails.
    value_ptr empty;
    if (fresh_struct) {
        empty = std::exchange(sym->value, make_void_value());
        // in[0] still points to the empty double just taken out of the symbol, so it has to be set
        // to the new void value or the merge would work on the old one.
        in[0] = sym->value;
    }
    // The value follows the subscripts, so x(2,3) = v reaches block as x, 2, 3, v.
    in.push_back(value);
    output_values& none = v.out();
    try {
        // Looked up once and kept. It stands inside the try, so a throw from the lookup is
        // reported like a failed store and the lookup is tried again at the next assignment.
        static const BuiltinFunction merge = lookup_internal_function("struct_set_merge");
        if (target->eval_flags & node_flag_merge_struct) {
            if (value->type() == ZA_STRUCT && (old_type == ZA_VOID || old_type == ZA_STRUCT)) {
                if (merge) merge(in, none);
                else call_block(in, none);
            }
        } else if (old_type == ZA_VOID && value->type() == ZA_STRUCT && merge) {
            // a(k) = s with a undefined: a is made with the fields of s.
            merge(in, none);
        } else {
            call_block(in, none);
        }
    } catch (const std::exception& e) {
        // Only a fresh struct sets empty, so other variables are not put back here.
        if (empty) sym->value = std::move(empty);
        return report_error(frame, target, zelv::internal::error_text(e));
    }
    // A variable that was void, or was treated as such, is handed to set_variable only after the
    // store has succeeded.
    if (old_type == ZA_VOID) set_variable(frame, sym, sym->value);
    if (target->out) display_symbol(sym);
    return sym->value;
}

// Tries the cheap ways before the general one: the object hook, subscripts that can be peeked,
// evaluated scalar subscripts, and last block. Each step that finds nothing to do leaves value
// untouched for the next.
value_ptr index_value_by_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                              const value_ptr& value) {
    if (value->type() == ZA_HANDLE || value->type() == ZA_CLASS)
        if (auto index = evaluator_hooks().object_index)
            if (value_ptr r = index(s, frame, call, value, child(*call, 2))) return r;
    double subs[2];
    if (const std::size_t n = peek_subscripts(frame, child(*call, 2).get(), subs))
        if (value_ptr element = element_at(*value, subs, n)) return element;
    call_vectors v;
    v.in().push_back(value);
    if (value_ptr error = child_values_error(s, frame, child(*call, 2), v.in(), 0)) return error;
    // When this gives null, block gets the same inputs, so the subscripts are not evaluated a
    // second time.
    if (value_ptr element = scalar_element(v.in())) return element;
    v.out().push_back(make_void_value());
    try {
        call_block(v.in(), v.out());
    } catch (const std::exception& e) {
        return report_error(frame, call, zelv::internal::error_text(e));
    }
    return v.out()[0];
}

// Null stands for anything but a cell with one or two peekable subscripts that scalar_cell_element
// accepts. Nothing has been evaluated then, so the caller can still take the full route. The
// result is a new object made from the element, not a pointer into the cell.
value_ptr peeked_cell_element(pcdata& frame, const ast* args, const za_obj& cell) {
    if (cell.type() != ZA_CELL) return nullptr;
    double subs[2];
    const std::size_t n = peek_subscripts(frame, args, subs);
    const za_obj* element = n ? scalar_cell_element(cell, subs, n) : nullptr;
    return element ? std::make_shared<za_obj>(*element) : nullptr;
}

// Climbs from the `end` node to the nearest indexing around it, finds the value being indexed, and
// works out the last index for the subscript that contains `end`.
value_ptr eval_magic_end(yy::scanner&, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (!node || !node->parent) throw std::runtime_error(end_outside_index_text());
    const ast* d = node.get();
    const ast* m = d->parent;
    const ast* t = m->parent;
    const ast* indexed = nullptr;
    // m is always the parent of d and t the parent of m. On leaving the loop through a break, t is
    // the indexing node, m its subscript list and d the whole subscript with `end` in it: for x(2,
    // end-1), d is the subtraction.
    for (; t; d = m, m = t, t = t->parent) {
        // A value recorded for this node and frame is preferred, as it may have no name to be read
        // by. It is asked for at every level, so the innermost indexing wins.
        if (indexed_value_scope::find(t, &frame)) break;
        if (t->kind == node_cell_get || t->kind == node_cell_set || t->kind == node_name_element) {
            indexed = child(*t, 0).get();
            break;
        }
        if (t->kind == node_multiple_func && static_cast<const multipleFuncCall*>(t)->mfc_type == call_indexes_variable) {
            indexed = child(*t, 1).get();
            break;
        }
    }
    if (!t) throw std::runtime_error(end_outside_index_text());
    // Null here means that the loop stopped at a node kind, so the value is read through the
    // variable name or the referenced value in indexed.
    value_ptr value = indexed_value_scope::find(t, &frame);
    if (!value) {
        if (indexed && indexed->kind == node_name)
            value = const_cast<symref*>(static_cast<const symref*>(indexed))->get(frame)->value;
        else if (indexed && indexed->kind == node_za_obj_ref)
            value = value_node_value(*indexed);
        else
            throw std::runtime_error(kernel_gettext("取子矩阵遇到非法的变量。"));
    }
    if (!value) value = make_void_value();
    if (value->type() == ZA_VARIABLE_LIST) throw std::runtime_error(end_outside_index_text());

    // Position of d in the list, counted from 0: in x(2, end) k is 1 and n is 2, so `end` is the
    // last subscript.
    int k = 0;
    const int n = static_cast<int>(m->children.size());
    while (k < n && m->children[static_cast<std::size_t>(k)].get() != d) ++k;
    if (const std::vector<long>* dims = plain_dims(*value)) return std::make_shared<za_obj>(end_value(*dims, k, n));
    static const auto end_name = std::make_shared<const za_obj>("magic_end");
    // The overload route gets the function name, the value, the 0-based position and the number of
    // subscripts, the same k and n that end_value takes.
    input_values in{end_name, value, std::make_shared<za_obj>(k),
                    std::make_shared<za_obj>(n)};
    output_values out{make_void_value()};
    invoke_builtin_by_name("feval_overload", in, out);
    return out[0];
}

value_ptr eval_colon(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->children.size() < 2 || !node->children[0] || !node->children[1])
        throw std::invalid_argument(kernel_gettext("冒号表达式的输入有误。"));
    static const auto colon_name = std::make_shared<const za_obj>("colon");
    // The name comes first and child_values_error adds the operands behind it, so 1:2:9 is sent as
    // "colon", 1, 2, 9. Going through feval_overload gives overloads of colon their turn.
    input_values in{colon_name};
    if (value_ptr error = child_values_error(s, frame, node, in, 0)) return error;
    output_values out{make_void_value()};
    try {
        invoke_builtin_by_name("feval_overload", in, out);
    } catch (const std::exception& e) {
        return report_error(frame, node, kernel_gettext("错误使用 <a href=\"docref://colon\">:</a>\n") + zelv::internal::error_text(e));
    }
    return out[0];
}

void force_variable_symbol(pcdata& frame, std::shared_ptr<symbol>& sym) {
    auto found = internal::lookup_symbol(frame, sym->name, 255, true, false);
    if (found->type != sym_variable) {
        report_message(frame, frame.current,
                       format_message(kernel_gettext("%s 不是变量，系统强行将其改成了变量，请检查是否写错了变量名。"),
                                      sym->name.c_str()),
                       true);
        // A new symbol is put under the name instead of changing the one found, so the function's
        // own symbol keeps its type for others that hold it.
        found = std::make_shared<symbol>(sym->name, sym_variable);
        if (!frame.is_valid()) {
            frame.renew_validity();
            frame.update_func_syms();
        }
        // The frame may have no table of its own yet, and the entry below needs one.
        if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
        (*frame.symbols)[sym->name] = found;
    }
    if (!found->value || found->value->type() == ZA_VOID) {
        set_variable(frame, found, make_void_value());
        sym = found;
    }
}

}  // namespace zelv
