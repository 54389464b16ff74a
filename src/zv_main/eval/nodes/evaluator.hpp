#pragma once
// The tree-walking evaluator: one entry per node (run_statement), the node dispatch, and the
// evaluators of the node kinds. Every evaluator takes the scanner of the running text (the
// evaluation context), the frame it runs in and the node, and returns a value, never null.
//
// Result conventions: the void value (22) is "no result"; the error value (0) means an error has
// been reported where it arose, carries it (error_record) and is passed up unchanged; control
// values (18) carry break (0), continue (1) and return (3); the exit value (23) and the
// end-of-text value (24) end a statement list like the error value does.
//
// Field names of the tree used here: `out` is the display flag of a statement not ended by a
// semicolon; `eval_flags` holds node_flag_merge_struct and node_flag_no_ans; a call node's
// `target_body` (and an assignment's) is the frame it writes to, its `callee` the name text and
// its `mfc_type` the mark that the callee is a variable being indexed.

#include <zelvara/zv_ast_base/syntax_tree.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace yy {
class scanner;
}

namespace zelv {

using value_ptr = std::shared_ptr<za_obj>;
using input_values = std::vector<std::shared_ptr<const za_obj>>;
using output_values = std::vector<std::shared_ptr<za_obj>>;
using node_evaluator_fn = value_ptr (*)(yy::scanner&, pcdata&, const std::shared_ptr<ast>&);

inline constexpr std::uint32_t node_flag_merge_struct = 1;
inline constexpr std::uint32_t node_flag_no_ans = 2;
// mfc_type of a call node whose callee names a variable being indexed (`end` refers to it).
inline constexpr int call_indexes_variable = 1;

inline constexpr int ZA_EXIT = 23;
inline constexpr int ZA_END_OF_TEXT = 24;

// ---- children ----
// Child i of a node, or null when the node has fewer (or, for the pointer form, is null).
// Constant-initialized: reading it needs no guard.
inline const std::shared_ptr<ast> no_child_node;
inline const std::shared_ptr<ast>& child(const ast& n, std::size_t i) {
    return i < n.children.size() ? n.children[i] : no_child_node;
}
inline const std::shared_ptr<ast>& child(const std::shared_ptr<ast>& n, std::size_t i) {
    return n && i < n->children.size() ? n->children[i] : no_child_node;
}

// Whether x's dynamic type is exactly T. Each library may keep its own type record of a class
// without a key function, and records at different addresses compare by name: the record last
// found equal is compared by address first.
template <class T, class U>
[[gnu::always_inline]] inline bool is_exactly(const U& x) {
    static constinit std::atomic<const std::type_info*> seen{nullptr};
    const std::type_info& t = typeid(x);
    if (&t == seen.load(std::memory_order_relaxed)) return true;
    if (t != typeid(T)) return false;
    seen.store(&t, std::memory_order_relaxed);
    return true;
}

// ---- result values ----
// What an error value carries: the reported text and the node it was reported at.
struct error_record {
    std::string message;
    std::shared_ptr<ast> where;
};
// A plain error value (no record) stands for a failure that reported nothing: a silent node's,
// or one whose message was shown by other means.
value_ptr make_error_value();
value_ptr make_error_value(error_record record);
// The record an error value carries, or null.
const error_record* error_record_of(const za_obj& v);
// The text a catch part or eval is given: the record's message, empty without one.
const std::string& error_message_of(const za_obj& v);
value_ptr make_void_value();
value_ptr make_control_value(int code);
// True once after a break or continue outside a loop was reported (batch runs fail on it).
bool take_misplaced_loop_control();
// Starts a new round in which the source files of called functions and scripts are checked for
// changes on disk again (once each): at every command and every statement line of a run file.
void recheck_source_files();
// Call results to the call's output targets, or to ans with display for a statement.
value_ptr deliver_call_results(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                               output_values values, int nargout);
inline bool is_error(const za_obj& v) { return v.type() == ZA_ERROR; }
inline bool is_void(const za_obj& v) { return v.type() == ZA_VOID; }
// 0, 18, 23 and 24 end a statement list.
inline bool is_stop_value(const za_obj& v) {
    const int t = v.type();
    return t == ZA_ERROR || t == ZA_CONTROL || t == ZA_EXIT || t == ZA_END_OF_TEXT;
}

// A node_za_obj_ref node carrying a computed value (the value stands where an expression would);
// evaluating it hands the value on shared. Located at `where` when given.
std::shared_ptr<ast> make_value_node(const value_ptr& value, const ast* where);
// The carried value, or null for a node that carries none.
value_ptr value_node_value(const ast& node);
// Gives `to` the source range of `from`.
void copy_location(ast& to, const ast& from);

// ---- node evaluation (run_statement.cpp) ----
// The one entry for evaluating a node: checks quit, interrupt and system stop (unless the
// scanner's no_stop_checks is set), then evaluates through the current node evaluator. Throws a
// control_request for quit, interrupt and system stop.
//
// The node is taken by reference and not held once more while it runs: the tree it belongs to
// outlives its evaluation. A function call holds its definition, a script call its body, eval and
// the prompt their parsed text, for as long as they run, so clear, a file edited and re-read or
// a freed text never free a running node. The one place a tree changes under a running node is
// a call node's callee (eval_multiple, multiple_call.cpp): a builtin reached under another name is
// rebound to its registered name, and the callee it replaces is kept alive by its replacement;
// the class machinery's qualified calls swap the callee for one call and hold both meanwhile.
value_ptr run_statement(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// run_statement for child i of a node (the void value when it has no such child).
inline value_ptr eval_child(yy::scanner& s, pcdata& frame, const ast& node, std::size_t i) {
    return run_statement(s, frame, child(node, i));
}
// run_statement plus a shortcut for operands that are only read: a name bound to a variable of
// the frame yields the variable's own value object (no copy, no current node).
value_ptr eval_operand(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// The stop checks of run_statement alone (loops with an empty body call it once per pass).
void check_stop_requests(yy::scanner& s);
value_ptr dispatch_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// dispatch_node for a loop pass's statement whose value is read only for whether it ends a pass:
// null when a module call site stored its result into its target and dropped it, or the call gave
// none. Called right after the pass's stop checks, from the loop's frame that checked the stack.
value_ptr dispatch_dropping(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
namespace detail {
// The evaluator run_statement hands nodes to: dispatch_node, or the debugger's while debugging.
extern std::atomic<node_evaluator_fn> node_evaluator;
}  // namespace detail
// True while nodes run through dispatch_node (no debugger evaluator installed in between).
inline bool normal_node_evaluation() {
    return detail::node_evaluator.load(std::memory_order_relaxed) == &dispatch_node;
}
// Installed by the debugger: the evaluator used while debug mode is on.
void set_debug_node_evaluator(node_evaluator_fn fn);
void set_debug_evaluation(bool debug);
// Evaluates node's children from `first` on into `out`, splicing comma lists. Returns the error
// value of a failure (the child's, or the one reported here), null when every value went in;
// stop requests pass through.
// With shared, for a callee that never writes into its inputs, a real double literal converted
// before is its node's value object (see shared_double_literal), in a handle that does not hold
// it (the caller holds the call's node while the inputs live), and a variable read is the
// variable's own value object, each marked in shared. Variables are not held either (borrowed):
// before anything runs that could change a variable, hold_borrowed gives them handles.
struct shared_arguments {
    // Bit k for out[k], the first 64 inputs only.
    std::uint64_t literals = 0;
    std::uint64_t variables = 0;
    // The variables among them in handles that do not hold them.
    std::uint64_t borrowed = 0;
    bool any() const { return (literals | variables) != 0; }
    // Whether the first n inputs, and no more, are all shared literals (double scalars).
    bool all_literals(std::size_t n) const {
        return n <= 64 && literals == (n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1);
    }
};
value_ptr child_values_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                             input_values& out, int first, shared_arguments* shared = nullptr);
// Gives each input marked in shared a value of its own, as an argument list that shares nothing
// makes it (a new scalar, a new handle on the variable's value), and clears the marks: for a
// callee that may write into its inputs.
void own_shared_arguments(input_values& inputs, shared_arguments& shared);
// Gives each borrowed variable input a new handle on its value, as own_shared_arguments does:
// before code runs that could change or clear the variable while the inputs wait.
void hold_borrowed(input_values& inputs, shared_arguments& shared);
value_ptr eval_shell(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
void run_shell_command(const char* command);
// 2 while the debugger is stopped at its prompt; the debugger installs the probe.
void set_debug_state_probe(int (*probe)());
int current_debug_state();

// Process-wide map from a function-handle payload's address to the symbol its call resolved.
class function_handle_cache {
public:
    static function_handle_cache& instance();
    std::shared_ptr<symbol> find(std::uint64_t key) const;
    void insert_or_assign(std::uint64_t key, std::shared_ptr<symbol> value);
    void clear();

private:
    function_handle_cache() = default;
    struct impl;
    std::shared_ptr<impl> impl_;
    impl& table() const;
};

// The symbol a named handle (a function file, local function, class or script) was bound to
// when it was made, by the handle's payload; null when it carries none.
void bind_function_handle(const za_obj& handle, std::shared_ptr<symbol> target);
std::shared_ptr<symbol> function_handle_binding(const za_obj& handle);
// @(x) expr and @name (function_handles.cpp).
value_ptr make_anonymous_function(yy::scanner& s, pcdata& definer, const std::shared_ptr<ast>& node);
value_ptr make_named_function_handle(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);

// ---- declarations (declarations.cpp) ----
value_ptr eval_global(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_persistent(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// Drop the persistent variables of every function, or of the functions defined in one file; the
// next call of such a function starts with them empty.
void forget_persistent_variables();
void forget_persistent_variables_of(const std::string& file);

// ---- statement lists (statement_list.cpp) ----
value_ptr run_statement_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);

// ---- reports (report.cpp) ----
// While alive (a try body, an eval text, a destructor call, a call from another library), errors
// are not shown: they stay on the error values handed back to the code that opened it.
class error_capture_scope {
public:
    error_capture_scope();
    ~error_capture_scope() { close(); }
    error_capture_scope(const error_capture_scope&) = delete;
    error_capture_scope& operator=(const error_capture_scope&) = delete;
    void close();

private:
    bool open_ = true;
};
// Shows an error (or warning) with the location chain; inside an error_capture_scope an error is
// not shown (report_error's value carries it).
void report_message(pcdata& frame, const std::shared_ptr<ast>& node, const std::string& text,
                    bool is_warning);
// report_message for an error, and the error value carrying it.
value_ptr report_error(pcdata& frame, const std::shared_ptr<ast>& node, const std::string& text);
std::string location_text(const pcdata* frame, const std::shared_ptr<ast>& node, bool& anonymous);

// ---- results and ans (result_display.cpp) ----
bool is_statement_level(const ast* node);
void display_named_value(const std::string& name, const std::shared_ptr<const za_obj>& value);
// Marks a call's value as the result of the statement `node` (when it is one: see
// is_statement_level) for finish_statement. Literals, operators, concatenation, colon, variable
// and brace indexing and function handles need no mark: their value is always the statement's
// result.
void mark_statement_result(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& result);
// Stores a statement's result in ans and shows it as "ans = ..." unless the statement ends in a
// semicolon: the value marked while the node ran, or else `result` when the node is a statement
// of a kind whose value is always its result. Called once per node evaluation (dispatch_node).
void finish_statement(yy::scanner& s, pcdata& frame, const ast& node, const value_ptr& result);
// Drops the marked value, as a failed evaluation does.
void drop_statement_result(yy::scanner& s);
void assign_variable(pcdata& frame, const char* name, const value_ptr& value);
// store_ans for a result that is not a call's, the double scalar it replaces kept for reuse.
void assign_ans(pcdata& frame, const value_ptr& value);
// The frame's own ans when its table holds it as a variable with a value, else null.
symbol* ans_variable(pcdata& frame);
// A statement's result stored in ans, the one store every statement result takes: into `own`,
// the frame's own ans variable when the caller found it (ans_variable), else by name. A call's
// result (`call`: the builtin and module call sites) is not stored when the name ans stands for
// something other than a variable (a function or script file of that name), which the error
// stream is told; any other result makes ans a variable of the frame. Gives back the value ans
// held, for the caller to reuse or let go (null when none).
value_ptr store_ans_by_name(pcdata& frame, value_ptr value, bool call);
// (The value forwarded: a result moved in makes no copy on the module call sites' way.)
template <class Value>
[[gnu::always_inline]] inline value_ptr store_ans(pcdata& frame, symbol* own, Value&& value, bool call) {
    if (own) return std::exchange(own->value, std::forward<Value>(value));
    return store_ans_by_name(frame, std::forward<Value>(value), call);
}
// A statement's result shown as "ans = ...", when the statement asks for it (no semicolon).
inline void show_ans(bool show, const std::shared_ptr<const za_obj>& value) {
    if (show) display_named_value("ans", value);
}
void display_symbol(const std::shared_ptr<symbol>& sym);
void display_variable(pcdata& frame, const std::string& name);
void erase_symbol(pcdata& frame, const std::string& name);

// ---- names (name_eval.cpp, name_lookup.cpp) ----
value_ptr eval_name(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
bool is_asgn_target(const std::shared_ptr<ast>& node);

inline constexpr int lookup_table = 1;
inline constexpr int lookup_imported = 2;
inline constexpr int lookup_local_functions = 8;
inline constexpr int lookup_wildcard_imports = 16;
inline constexpr int lookup_search_path = 32;
inline constexpr int lookup_internal_scripts = 64;
inline constexpr int lookup_builtins = 128;
inline constexpr int lookup_cg = 256;

// The symbol a name node stands for in the frame. A variable cached in the node for this frame
// is taken as it is: the validity token guards function bindings only.
std::shared_ptr<symbol> resolve_name(pcdata& frame, symref& name);

// Builtin input and output vectors reused across calls, so that a call allocates no vectors.
// Both are empty when handed out; the values they hold are released when the holder ends.
class call_vectors {
public:
    struct buffers {
        input_values in;
        output_values out;
        // The void first-output slots of the calls made with these vectors, one per void flag.
        value_ptr output_slots[2];
        // A double scalar's object that nothing else holds, for the next extension module call's
        // result to be moved into.
        value_ptr result_slot;
    };
    struct pool;
    call_vectors();
    ~call_vectors();
    call_vectors(const call_vectors&) = delete;
    call_vectors& operator=(const call_vectors&) = delete;
    input_values& in() { return b_->in; }
    output_values& out() { return b_->out; }
    // A void value of flag 0 or 1 for a call's first output: the one made before while nothing
    // else holds it and it is still that value (a callee that fills the slot in place makes it
    // the result), else a new one.
    value_ptr void_output_slot(int flag);
    // For a call of one output to an extension module (which fills the slot in place): the
    // object kept by keep_result_slot, else void_output_slot(0).
    value_ptr result_slot();
    // Keeps v for result_slot when nothing else holds it and it is a double scalar (so that no
    // large value stays alive in it).
    void keep_result_slot(value_ptr v);

private:
    buffers* b_;
    // The thread's pool, taken once: the holder gives the vectors back to it.
    pool* pool_;
};

// The dimensions a dense array, a cell or a struct array holds; null for every other value.
const std::vector<long>* held_plain_dims(const za_obj& v);

namespace internal {
// The one name resolution (the export key "lookup" forwards here). Never empty unless
// no_placeholder is set and nothing was found.
std::shared_ptr<symbol> lookup_symbol(pcdata& frame, const std::string& name, int kinds, bool cache,
                                      bool no_placeholder);
// Handler form of the export key "lookup" (record zelv::lookup_request, slot a shared symbol).
bool export_lookup(void* in, void*& out);
// For a name that resolved to nothing, before that is reported: the working folder is looked at
// again, and a file written there since the search path's index was made becomes known. True
// when something changed; the frame then forgets its placeholder for the name, and the caller
// resolves the name anew. Costs no more than a folder's time when nothing changed.
bool working_folder_refreshed(pcdata& frame, const std::string& name);
}  // namespace internal

// ---- temporaries and unique names (process_services.cpp) ----
std::pair<std::uint64_t, std::uint64_t> next_unique_id();
std::string unique_name(const std::string& base);
// A variable of the frame under a unique name holding the value, and a name node for it
// located at `where`.
struct temp_variable {
    std::string name;
    std::shared_ptr<symref> node;
};
temp_variable make_temp_variable(pcdata& frame, const std::string& base, const value_ptr& value,
                                 const ast* where);
// Erases the temporaries it holds when it goes out of scope.
class temp_guard {
public:
    explicit temp_guard(pcdata& frame) : frame_(frame) {}
    temp_guard(const temp_guard&) = delete;
    temp_guard& operator=(const temp_guard&) = delete;
    ~temp_guard();
    void add(std::string name) { names_.push_back(std::move(name)); }

private:
    pcdata& frame_;
    std::vector<std::string> names_;
};

// A temporary statement that borrows a node's children (or the node itself) re-parents them;
// this gives them back when it ends, and with a saved parent also the node's own parent link.
class relink_guard {
public:
    explicit relink_guard(ast* n) : n_(n) {}
    relink_guard(ast* n, ast* parent) : n_(n), parent_(parent), restore_parent_(true) {}
    relink_guard(const relink_guard&) = delete;
    relink_guard& operator=(const relink_guard&) = delete;
    ~relink_guard() {
        if (restore_parent_) n_->parent = parent_;
        n_->adopt_children();
    }

private:
    ast* n_;
    ast* parent_ = nullptr;
    bool restore_parent_ = false;
};

// Child k of a node is a value node holding `value` (placed where the child is) until this ends,
// which puts the child back: the node is then evaluated as if the child had given that value.
class value_stand_in {
public:
    value_stand_in(ast* node, std::size_t k, const value_ptr& value) : node_(node), k_(k), child_(node->children[k]) {
        auto held = make_value_node(value, child_.get());
        held->parent = node;
        node->children[k] = std::move(held);
    }
    value_stand_in(const value_stand_in&) = delete;
    value_stand_in& operator=(const value_stand_in&) = delete;
    ~value_stand_in() { node_->children[k_] = child_; }

private:
    ast* node_;
    std::size_t k_;
    std::shared_ptr<ast> child_;
};

// ---- assignments (assignment.cpp, assignment_targets.cpp) ----
value_ptr eval_asgn(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// Store a value into target `index` of an output list, or the values into all the targets (shown
// when the list is not silenced). Both return the error value of a failure, null on success.
value_ptr assign_target_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target, int index,
                              const value_ptr& value);
value_ptr assign_target_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& targets,
                              const output_values& values);
int count_asgn_targets(const std::shared_ptr<ast>& target);
std::string lhs_target_name(const std::shared_ptr<ast>& target, int index);
std::shared_ptr<symbol> get_target_symbol(pcdata& frame, const std::shared_ptr<ast>& target, int index);
int count_lhs_outputs(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call);
value_ptr eval_output_target(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target, int index);
// c{k}(j) = v and s.f(j) = v on a variable, stored into the element in place. False when the
// target needs the general path (nothing has been evaluated then); otherwise `result` holds the
// variable's new value or the error value. With `merge` (the write-back of a member store) a
// struct v goes into a struct element as "struct_set_merge" stores it, new fields included.
bool store_into_element(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target, const value_ptr& value,
                        bool show, value_ptr& result, bool merge = false);

// ---- calls (multiple_call.cpp, builtin_call.cpp) ----
// as_node: the call is the node dispatch_node runs, whose catch would report a thrown error at
// it; a builtin's raised error (raised_error.hpp) is then reported here without the throw.
// site_tried: call_module_site has looked at the call already.
value_ptr eval_multiple(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, bool as_node = false,
                        bool site_tried = false);
// Calls the builtin the call node names on the inputs, which it uses up: the name is put first,
// and the double scalars nothing else holds afterwards go to the spare scalars. For a name bound
// to a plug-in function (`plugin`), the extension module the search path gives for it is kept on
// the call site while the module stamp stays, and called without the name. The outputs are made
// in the vectors of `lists` when given (the ones `inputs` came from), else in vectors of its own.
value_ptr invoke_builtin_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                              input_values& inputs, bool as_node = false, bool plugin = false,
                              call_vectors* lists = nullptr, shared_arguments* shared = nullptr);
value_ptr eval_builtin_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call);
// The value of the frame's variable that argument node c names, read as its evaluation would read
// it (the stop checks, the node made current); null when c names no variable holding a value.
const za_obj* read_variable_argument(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& c);
// A call node by a plain name that its site resolved to a builtin before, and that the name
// still reaches (no variable, method or other entry of the frame takes it): the arguments
// evaluated and the builtin called as eval_multiple would, into result. False, with nothing
// done, when the call needs eval_multiple's resolution.
bool builtin_site_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, value_ptr& result);
// Whether a call by `name` runs builtin `fn` itself: it is the name's shared builtin, and no
// extension module, plug-in function, class overload or plug-in overload takes the name first.
bool builtin_reached_directly(const std::string& name, BuiltinFunction fn);
// The extension module the search path gives for a call site's name, kept on the callee's name
// node while the module stamp stays (an answer of none too; builtin_call.cpp); entry null when
// there is none.
struct site_module {
    std::uint64_t stamp = 0;
    void* entry = nullptr;
    // Where the frame's table held the name at the last lookup, and the table's version then.
    // The weak handle keeps the table's control block: no other table can come to share it.
    std::weak_ptr<symbol_table> table;
    std::uint64_t version = 0;
    const std::shared_ptr<symbol>* slot = nullptr;
    // The call node the fields below were worked out for, known by its control block, which
    // this handle keeps: no other node can come to have it. The node's children, their kinds and
    // types and its place as a statement are taken to stay as they were then.
    std::weak_ptr<ast> planned;
    // Whether the call's targets and argument nodes are ones call_module_site can take: no (-1:
    // the calls go the general way) or perhaps (1: each call is checked for what may change).
    signed char shape = 0;
    // The number of arguments, and which are number literals (bit k set; the others are names).
    unsigned char inputs = 0;
    std::uint16_t numbers = 0;
    // Where a frame's table held ans when the site last stored into it, and the version then.
    std::weak_ptr<symbol_table> ans_table;
    std::uint64_t ans_version = 0;
    const std::shared_ptr<symbol>* ans_slot = nullptr;
};
// Works out the call's shape, inputs and numbers for the site and notes the node as planned.
// The call node can be taken when it is a multipleFuncCall whose callee is a plain name (a symref),
// its targets are one plain name, or none in a statement whose result goes to ans, and it has at
// most 16 arguments, each a number literal or a plain name.
void plan_site_call(const std::shared_ptr<ast>& node, site_module& site);
// Whether the two handles share one control block.
template <class T, class U>
[[gnu::always_inline]] inline bool same_owner(const std::weak_ptr<T>& kept, const std::shared_ptr<U>& p) {
    return !kept.owner_before(p) && !p.owner_before(kept);
}
// The call at a site that keeps a module, as eval_multiple makes it as the node: y = f(...) or
// the statement f(...); to ans, every argument a real double literal read before or a variable of
// the frame holding a value other than an object, the one target a variable holding a value,
// nothing shown, go straight to the gateway (no input list built, nothing counted); any other
// call goes to eval_multiple. `normal`: what normal_node_evaluation() answers now.
// `dropped`: the caller drops the value; a result stored into the target is then moved there and
// null returned (not while a statement result is marked). Only dispatch_dropping drops: the stop
// and stack checks and the pending result are then its loop pass's.
value_ptr call_module_site(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, site_module& site,
                           bool normal, bool dropped = false);
// Set once any call site keeps a module: until then no site need be asked.
extern __attribute__((visibility("hidden"))) std::atomic<bool> module_sites_made;
// At a call site that keeps an extension module: the entry of the callee's name in the frame's
// table as a lookup would find it, while the frame is valid and that table's version has stayed
// since the site's last module call noted where the entry is; null when the name must be looked up.
// The entry is the table's own: good until anything changes the table.
const std::shared_ptr<symbol>* kept_table_symbol(const symref& callee, const pcdata& frame);
// Throws std::runtime_error "内部错误：'%s' 函数没有实现。" when the name is not registered.
void invoke_builtin_by_name(const char* name, input_values& inputs, output_values& outputs);
// The registered builtin, or null; never throws.
BuiltinFunction find_builtin(const char* name);
std::shared_ptr<symbol> bind_variable(pcdata& frame, const std::string& name, const value_ptr& value);
void set_variable(pcdata& frame, std::shared_ptr<symbol>& sym, const value_ptr& value);
void asgn_name_binding(pcdata& frame, const std::shared_ptr<ast>& name_node, const value_ptr& value);
void assign_to_name(pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& value);
// The truth of a logical scalar (or a value that converts to one); empty for any other value. An
// extension object converts through its own code, whose failure throws.
std::optional<bool> value_to_logical_scalar(const std::shared_ptr<const za_obj>& value);
value_ptr eval_eval(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);

// Hooks for the evaluators that other parts of the library provide (function files, scripts,
// class constructors). Unset hooks report that the construct is not available.
struct call_hooks {
    value_ptr (*run_mfile_function)(yy::scanner&, pcdata&, const std::shared_ptr<multipleFuncCall>&,
                                    const std::shared_ptr<symbol>&, input_values&) = nullptr;
    value_ptr (*eval_script)(yy::scanner&, pcdata&, const std::shared_ptr<ast>&,
                             const std::shared_ptr<symbol>&) = nullptr;
    value_ptr (*invoke_function_handle)(yy::scanner&, pcdata&, const value_ptr&,
                                        const std::shared_ptr<multipleFuncCall>&) = nullptr;
    value_ptr (*construct_class)(yy::scanner&, pcdata&, const std::shared_ptr<multipleFuncCall>&,
                                 const std::shared_ptr<symbol>&, input_values&) = nullptr;
    // The class machinery's operator dispatch: the method of the object's class named by the
    // operator row, called with the operands (the missing-method message is its own).
    value_ptr (*object_operator)(yy::scanner&, pcdata&, const std::shared_ptr<ast>&, const char* method,
                                 const char* text, const value_ptr& object, const input_values& operands) = nullptr;
    // The class machinery's calls: with inputs null, a call whose callee is obj.name, Cls.name or
    // a superclass reference; with the evaluated inputs, a call by name that an object argument's
    // class answers with a method (a call whose inputs hold no object, see has_object_input,
    // need not ask). Null when the call is not one of these.
    value_ptr (*object_call)(yy::scanner&, pcdata&, const std::shared_ptr<multipleFuncCall>&,
                             input_values* inputs) = nullptr;
    // Whether the call by name at this callee node reached an object argument's method last time.
    bool (*reached_method)(const ast& callee) = nullptr;
    // The class machinery's obj(args) of an object whose class defines a subsref method: that
    // method's value (`args` is the subscript list, may be null). Null when the object is indexed
    // as an array.
    value_ptr (*object_index)(yy::scanner&, pcdata&, const std::shared_ptr<ast>& at, const value_ptr& object,
                              const std::shared_ptr<ast>& args) = nullptr;
    // The class machinery's member reads and stores (a.b, a.b = v), which hand plain values on to
    // eval_struct_get and eval_struct_set; null without it.
    node_evaluator_fn member_get = nullptr;
    node_evaluator_fn member_set = nullptr;
    // The same for an object the evaluator already holds (a cell's content, a level of a nested
    // target): obj.name read (a property, or a method called with the object alone) and shown as
    // a statement's result; obj.name = value stored into `holder`, which a changed value object
    // replaces. The error value after a failure reported at `at`.
    value_ptr (*object_member_get)(yy::scanner&, pcdata&, const std::shared_ptr<ast>& at, const value_ptr& object,
                                   const std::string& name) = nullptr;
    value_ptr (*object_member_set)(yy::scanner&, pcdata&, const std::shared_ptr<ast>& at, value_ptr& holder,
                                   const std::string& name, const value_ptr& value) = nullptr;
};
call_hooks& evaluator_hooks();
// Whether a call's inputs hold an object, whose class may answer the call with a method.
inline bool has_object_input(const input_values& inputs) {
    for (const auto& in : inputs)
        if (in && (in->type() == ZA_HANDLE || in->type() == ZA_CLASS)) return true;
    return false;
}

// ---- indexing, end and colon (indexing.cpp) ----
// A name bound to a variable of the frame holding a real double scalar, or a decimal literal read
// before: its number, taken without evaluating anything (operators.cpp).
bool peek_double(pcdata& frame, const ast& node, double& x);
bool is_variable_element(pcdata& frame, const std::shared_ptr<ast>& node);
// The variable named by child 0 and the values of child 1 into `in`, and their count; -1 when the
// node is no such element or (with `error` set to its error value) a subscript fails.
int collect_index_inputs(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, input_values& in,
                         value_ptr& error);
value_ptr eval_name_element(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr asgn_variable_element(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target,
                                const value_ptr& value);
value_ptr index_value_by_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                              const value_ptr& value);
// C{i} or C{i,j} of one element, the subscripts names of double scalars or literals: a copy of
// the element's value; null for anything else.
value_ptr peeked_cell_element(pcdata& frame, const ast* args, const za_obj& cell);
// While alive, `end` inside the subscripts of `node` evaluated in `frame` stands for `value`
// (brace nodes: the indexed value lives here, never in the shared tree).
class indexed_value_scope {
public:
    indexed_value_scope(const ast* node, const pcdata* frame, value_ptr value);
    indexed_value_scope(const indexed_value_scope&) = delete;
    indexed_value_scope& operator=(const indexed_value_scope&) = delete;
    ~indexed_value_scope();
    // The innermost value for the node and frame, or null.
    static value_ptr find(const ast* node, const pcdata* frame);
};
value_ptr eval_magic_end(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_colon(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
void force_variable_symbol(pcdata& frame, std::shared_ptr<symbol>& sym);

// ---- operators (operators.cpp) ----
// The operator kinds done by a builtin (or class method) of the method name, with the operator
// text: node kind, method, text. The node dispatch and the method table are both made from these.
#define ZV_BINARY_OPERATOR_ROWS(X)                                                                        \
    X(node_greater_than, "gt", ">") X(node_less_than, "lt", "<") X(node_noteq, "ne", "~=")                 \
    X(node_eq, "eq", "==") X(node_geq, "ge", ">=") X(node_leq, "le", "<=") X(node_add, "plus", "+")       \
    X(node_subtract, "minus", "-") X(node_multiply, "mtimes", "*") X(node_left_divide, "mldivide", "\\")  \
    X(node_right_divide, "mrdivide", "/") X(node_power, "mpower", "^") X(node_element_power, "power", ".^") \
    X(node_element_rdiv, "rdivide", "./") X(node_element_ldiv, "ldivide", ".\\")                          \
    X(node_element_mul, "times", ".*") X(node_logic_or, "or", "|") X(node_logic_and, "and", "&")
#define ZV_UNARY_OPERATOR_ROWS(X)                                                                         \
    X(node_negative, "uminus", "-") X(node_uplus, "uplus", "+") X(node_ctranspose, "ctranspose", "'")       \
    X(node_transpose, "transpose", ".'") X(node_logic_not, "not", "~")

struct operator_row {
    const char* method;
    const char* text;
};
// Null for a kind without a row.
const operator_row* find_operator_row(nodeType kind);
// A condition that is a comparison of real double scalars read in place (variables, literals),
// or && and || of such: its truth into `truth`, with no value made. False, with nothing
// evaluated, for every other condition.
bool scalar_condition(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, bool& truth);
value_ptr eval_unary_op(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_binary_op(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr dispatch_operator_to_method(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                      const operator_row& row, const value_ptr& object,
                                      const input_values& operands);
// While alive, the binary operator node `rhs`, when evaluated next in `frame`, may write a scalar
// result into the current value of the variable `target` names if nothing else holds that
// value (s = s + i then allocates nothing). The assignment stores the result into it anyway.
class assignment_reuse_scope {
public:
    assignment_reuse_scope(const ast* rhs, symref* target, const pcdata* frame);
    assignment_reuse_scope(const assignment_reuse_scope&) = delete;
    assignment_reuse_scope& operator=(const assignment_reuse_scope&) = delete;
    ~assignment_reuse_scope();
    // True once the operator has written its result into the target's value: the target holds
    // the result already.
    bool stored() const { return stored_; }

private:
    bool stored_ = false;
};

// ---- matrix literals (matrix_literal.cpp) ----
value_ptr eval_horz_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_vert_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);

// ---- literals (literals.cpp) ----
// The literal's value (cached in the node), or the error value with `error` set.
value_ptr number_literal_value(const std::shared_ptr<numval>& node, std::string& error);
value_ptr number_literal_value(numval& node, std::string& error);
// The value of a real double number literal once an evaluation has converted it, else null.
const double* converted_double_literal(const ast* node);
// The value object a real double literal converted before holds for the calls that share it,
// made on first use; null for any other node. Nothing may write into it.
const std::shared_ptr<const za_obj>* shared_double_literal(ast* node);
// The value object a single-quoted text literal holds for the calls that share it, made on
// first use; null for any other node. Nothing may write into it.
const za_obj* shared_char_literal(ast* node);
int hex_literal_type(const std::string& text);
int binary_literal_type(const std::string& text);
value_ptr eval_number(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_text(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_cell(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_brace_fenhao_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_cell_row(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& row);

// ---- control flow (control_flow.cpp, for_loop.cpp) ----
value_ptr eval_if(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_while(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_switch(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// The truth of a condition; false with `failure` holding the error value of a failing condition
// (one that cannot be judged throws).
bool eval_condition(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& cond, value_ptr& failure);
bool condition_is_true(const value_ptr& value);
bool eval_case_match(yy::scanner& s, pcdata& frame, const value_ptr& subject, const std::shared_ptr<ast>& expr);
value_ptr eval_for(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_for_each(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_for_colon(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& start,
                         const value_ptr& step, const value_ptr& stop);

// ---- try/catch (try_catch.cpp) ----
value_ptr eval_try_catch(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_throw(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);

}  // namespace zelv
