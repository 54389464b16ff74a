#pragma once
// Statements over real double scalars run without making values. An assignment, a condition, or
// a whole loop made only of such statements is translated once per node into a small program
// (kept in the node's attachment) whose names are read and written in place: bound to a frame,
// each name becomes the address of its variable's one element.
//
// Binding checks what the general evaluation would find: every name bound to a live variable of
// the frame holding a real double scalar, every assigned one an unshared scalar of the type the
// statement stores (so the store is the in-place store the operators make). Nothing in such a
// program can call out or change a binding, so a loop bound once stays bound to its end; the stop
// checks run once per statement or pass. A bound code runs as a list of instructions over a
// register file of doubles: the variables' elements are read into it when it binds and written
// back before anything else can read them (the general evaluation of a statement, a stop request,
// the end of the run).
//
// Some steps hold only for some values: a builtin's rule whose result would not be a real double
// (sqrt of a negative number), s(k).v where element k or its field is not a real double scalar. A
// statement whose expression meets such a value has changed nothing yet: it is run by the general
// evaluation instead (with its message, when it fails), and the code goes on after it. Such steps
// may therefore stand only in statements that can be run again that way: an assignment code, or a
// statement of a for body's own list.
//
// A call f(a, ...) of double scalars binds when f resolves to a builtin whose rule on real doubles
// its library notes (zelvara/zv_worker/scalar_rules.hpp) and that the general call would reach
// directly (no extension code, class overload or plug-in taking the name), or to a function file whose body is made
// of such assignments (and if/else) to its own variables, reading only its inputs and the
// variables set before, its own calls binding likewise from its file, or when f is a variable
// holding a handle to such a file or an anonymous function of its inputs and captured double
// scalars (see scalar_function_of): the body then runs in place on the argument values, without
// a frame. So do obj.name(a, ...) and name(obj, a, ...) on an object variable when the method
// they reach has such a body over its inputs after obj, reading obj only as obj.name of plain
// properties holding double scalars (method_in_place_fn).
// numel(x) and size(x, d) of a variable x holding a plain array, cell or struct array (no object)
// read x's dimensions in place while the name reaches the builtin directly and no statement of the
// code stores into x; a d the builtin's own reading does not take goes to the general evaluation.

#include "eval/nodes/evaluator.hpp"

#include <array>
#include <memory>
#include <vector>

namespace zelv {

struct scalar_code;
struct scalar_program;
struct scalar_rule;

// The body of a function that a scalar program runs in place, on an array of doubles: the inputs
// first, then the body's own variables and the captured values.
struct scalar_function {
    std::shared_ptr<const scalar_code> code;
    // The expression of a body of one expression; else the block of statements run, after which
    // the output is read from `output`.
    int expr = -1;
    int block = -1;
    int output = -1;
    // Per name of the code: its place in the array, -1 for the function of a call.
    std::vector<int> local_of_name;
    std::size_t locals = 0;
    // Places set before each run (captured values).
    std::vector<std::pair<int, double>> fixed;
    // The calls its body makes: the name's index in the code, the called name, the argument count.
    struct call {
        std::size_t name;
        std::string callee;
        std::size_t inputs;
    };
    std::vector<call> calls;
    // The member name nodes of the object properties a method's body reads (obj.name, obj its
    // first input); the places of their names hold -2 less the read's index.
    std::vector<ast*> properties;
    // The body as instructions over its places (then its constants and temporaries).
    std::shared_ptr<const scalar_program> program;
    std::size_t inputs = 0;
};

// A function run in place with the functions its calls reach, bound for one run of a program.
struct bound_function {
    std::shared_ptr<const scalar_function> f;
    // Per name of f's code: for the function of a call, what it reaches.
    std::vector<std::unique_ptr<bound_function>> inner;
    // Per property read of f: the element of the double scalar the property holds.
    std::vector<double*> properties;
    // A builtin's rule, which stands instead of f.
    const scalar_rule* rule = nullptr;
    // Whether a run may meet a value it does not take (see above): the run then gives nothing.
    bool may_fault = false;
};

// The value of a bound function on the argument values `args` (as many as its inputs); false,
// with nothing done, when its run meets a value it does not take.
bool run_bound(const bound_function& f, const double* args, double& result);
// The value of a function without calls or property reads on the call's argument values after
// the first `skip`, when they are exactly its inputs, all real double scalars; false, with nothing
// done, otherwise.
bool run_in_place(const scalar_function& f, std::size_t inputs, const input_values& args, double& result,
                  std::size_t skip = 0);
// The same for a function bound without calls, its property reads bound.
bool run_in_place(const bound_function& f, std::size_t inputs, const input_values& args, double& result,
                  std::size_t skip = 0);

// The in-place form of a function body reading only `inputs` and assigning `output`: a list of
// assignments x = <expression> to plain names (if/else among them), every name read an input or a
// variable assigned by an earlier statement outside any branch, `output` among these; calls
// f(a, ...) of names that are none of its variables; with `object` named, reads object.name of
// the variable of that name, which the body never assigns. Null when the body is not of that form.
std::shared_ptr<const scalar_function> make_scalar_function(ast& body, const std::vector<std::string>& inputs,
                                                            const std::string& output,
                                                            const std::string& object = std::string());
// The in-place form of an anonymous function's expression over `params` and the captured double
// scalars in `captured` (name and value); null when it reads anything else or is logical.
std::shared_ptr<const scalar_function> make_scalar_expression(const std::shared_ptr<ast>& expression,
                                                              const std::vector<std::string>& params,
                                                              const std::vector<std::pair<std::string, double>>& captured);
// A function handle's in-place form for a call with `inputs` arguments from `frame` (an anonymous
// function as above, or a handle bound to a function file), null when it has none; `lasting` as
// for scalar_function_of.
std::unique_ptr<bound_function> handle_scalar_function(const za_obj& handle, pcdata& frame, std::size_t inputs,
                                                       bool& lasting);
// The name of the builtin that `v` calls when it is a builtin's function handle, else null.
const std::string* builtin_handle_name(const za_obj& v);
// The in-place form of function file `sym` for a call with `inputs` arguments from `frame`, as
// scalar_function_of describes.
std::unique_ptr<bound_function> file_scalar_function(const symbol& sym, pcdata& frame, std::size_t inputs,
                                                     bool& lasting);
// The rule of builtin `sym` for a call with `inputs` real double scalars, when the general call
// of the name would reach that builtin directly; null otherwise (lasting then).
std::unique_ptr<bound_function> builtin_scalar_function(const symbol& sym, std::size_t inputs);
// What a call of `name` with `inputs` double scalars from `frame` runs, when the general call
// would run a function file (or a handle variable's function) of that form with exactly those
// inputs, the file parsed and unchanged (it is never parsed here). Null otherwise, with `lasting`
// set when the name does not reach such a function (a variable, a builtin, another body) rather
// than for now (not parsed yet, changed, too deep, a call in its body not bound).
std::unique_ptr<bound_function> scalar_function_of(pcdata& frame, const std::string& name, std::size_t inputs,
                                                   bool& lasting);
// What obj.name(...) with `inputs` double scalars runs, obj being the object `object` a variable of
// `frame` holds and `site` the node naming the member, when the general call would run a method
// of that form (its property reads bound to the elements they read); null otherwise, `lasting` as
// above. The class machinery installs it.
using method_in_place_fn = std::unique_ptr<bound_function> (*)(pcdata& frame, const za_obj& object,
                                                               const std::string& name, ast* site,
                                                               std::size_t inputs, bool& lasting);
void set_method_in_place(method_in_place_fn fn);
// The same for name(obj, a, ...) by a plain name, obj first, `site` the callee's name node: the
// method the first argument's class answers with, when the general call would ask it first.
void set_call_method_in_place(method_in_place_fn fn);

class scalar_run {
public:
    scalar_run() = default;
    scalar_run(const scalar_run&) = delete;
    scalar_run& operator=(const scalar_run&) = delete;
    ~scalar_run();
    // Names a code may use (more make the node fall back on the general evaluation).
    static constexpr std::size_t max_names = 64;
    // Registers of a code's instructions: its names, constants and temporaries.
    static constexpr std::size_t max_registers = 256;
    // s(k).v reads of one code.
    static constexpr std::size_t max_fields = 8;
    // True when every name of the code resolves as described above (but the name of slot
    // `skip`); the run is then usable.
    bool bind(const scalar_code& code, pcdata& frame, int skip = -1);
    // bind, tried only when the variable the code's last bind failed at binds now: while it does
    // not, no bind can succeed (a loop's pass or a condition then costs no bind).
    bool bind_fit(const scalar_code& code, pcdata& frame);
    // True while that variable still does not bind: bind_fit would fail, so no run need be made.
    static bool stays_unfit(const scalar_code& code, pcdata& frame);
    // The statement (an assignment code) done; false, with nothing changed, when a store's
    // subscript needs the general evaluation.
    bool assign();
    // x = <expression> of an assignment code whose x cannot take the value in place (a new
    // variable, another type, a shared value): a new value bound to x as the general assignment
    // binds it. False, with nothing done, when some other name does not bind.
    bool assign_fresh(const scalar_code& code, pcdata& frame);
    // The truth of a condition code.
    bool test();
    // The value of a number code.
    double number();
    // How a pass of a for body ended: on to the next pass (after continue too), break, a
    // return or an error (the value in `result`), or on to the next pass with the names no
    // longer bound (the rest of the pass ran through the general evaluation).
    enum class pass { next, leave, stop, unbound };
    // The passes of a for-loop body code over a colon range from pass `i` until one does not go
    // on to the next or `count` passes are done, `i` then one past the last pass run: pass i
    // gives the loop variable i * step + a, in single precision when `single` (step and a then
    // single values). Each pass after the stop checks.
    pass run_range(yy::scanner& s, pcdata& frame, value_ptr& result, long long& i, long long count, double step,
                   double a, bool single);
    // A while-loop code to its end (the stop checks once per pass).
    void run_while(yy::scanner& s);
    // The name of `code` at which the last bind of this run failed to bind its variable, else -1.
    int failed_name(const scalar_code& code) const {
        return unbound_ == &code ? static_cast<int>(failed_at_) : -1;
    }

    // The parts of a bound run its instructions reach (scalar_code.cpp).
    struct field_read {
        const std::shared_ptr<za_obj>* elements;
        long count;
    };
    struct top_context;

private:
    // The instructions from `pc` until the code is done or a pass ends: 0 done or on to the next
    // pass, 1 break, 2 a statement (fault_at_) needs the general evaluation.
    int exec(int pc, yy::scanner* s);
    // The element count of the target of store statement `statement` (its `end`).
    double count_of(int statement) const;
    // The store x(index) = v of that statement.
    bool store(int statement, double index, double v);
    // Gives an array appended to its dims (see store).
    void settle() noexcept;
    // The registers of assigned variables written to their elements, and read back.
    void write_back() const noexcept;
    void read_in() noexcept;
    // The stop checks, the registers written back first when one is raised.
    void stop_checks(yy::scanner& s);
    void raised_stops(yy::scanner& s);
    // The general evaluation of the top-level statement fault_at_ of a for body's pass, then of
    // the rest of the pass when the names no longer bind; pass::next with `pc` where the code goes
    // on, else how the pass ended.
    pass general_step(yy::scanner& s, pcdata& frame, value_ptr& result, int& pc);

    const scalar_code* code_ = nullptr;
    // The code of the last bind that failed, and the slot it failed at.
    const scalar_code* unbound_ = nullptr;
    std::size_t failed_at_ = 0;
    // The top-level statement that needs the general evaluation (exec's 2).
    int fault_at_ = -1;
    // Written by bind before any read (not cleared: a run is made per statement).
    std::array<void*, max_names> slots_;
    std::array<double, max_registers> r_;
    // The named registers read from and written back to their variables' elements (trivial
    // members: a run made per statement or pass writes what it uses, nothing is cleared).
    struct element_register {
        double* first;
        int second;
    };
    std::array<element_register, max_names> reads_;
    std::array<element_register, max_names> writes_;
    int read_count_ = 0, write_count_ = 0;
    std::array<field_read, max_fields> fields_;
    // The colon range of run_range: the pass under way, the count of passes, how a pass gives the
    // loop variable's value, and its register.
    struct range {
        long long k = 0, count = 0;
        double step = 0, a = 0;
        bool single = false;
        int reg = 0;
    } range_;
    // The functions the code's calls are bound to.
    std::vector<std::unique_ptr<bound_function>> callees_;
    // The variable whose array has elements appended beyond its dims, and their count.
    symbol* pending_ = nullptr;
    long pending_count_ = 0;
    bool pending_column_ = false;
    bool keep_pending_ = false;
};

// The codes of a node, translated at first use; null when the node is not of that form. `frame`,
// where given, is the one the node is first run in (a hint for calls through handle variables).
// x = <expression>, x(k) = <expression> or x = f(...) not shown, with a plain name x.
const scalar_code* assignment_code(ast& statement, pcdata* frame = nullptr);
// A condition whose value is a logical scalar (comparisons, &&, ||, ~ of them).
const scalar_code* condition_code(ast& condition, pcdata* frame = nullptr);
// An expression whose value is a double scalar.
const scalar_code* number_code(ast& expression);
// for x = a:b, body, end: the body with the loop variable as the first name.
const scalar_code* for_body_code(ast& for_node, pcdata* frame = nullptr);
// while cond, body, end.
const scalar_code* while_code(ast& while_node, pcdata* frame = nullptr);
// True once a bind found that the code can never run (a call of it reaches no function it can
// stand for): a loop then stops trying to bind it pass after pass.
bool refused_code(const scalar_code& code);

// Statements an assignment code may stand for: x = <expression>, and x = f(...) (a call node
// with targets; a call as a statement stores into none and takes the general evaluation).
inline bool assignment_kind(const ast& statement) {
    return statement.kind == node_asgn ||
           (statement.kind == node_multiple_func && !statement.children.empty() && statement.children[0]);
}
// Double scalars of variables an ended call let go, handed to the next new scalar variables: takes
// `v` when nothing else holds it or its element.
void keep_spare_double(value_ptr& v);
// The same for each of a call's arguments that nothing else holds (the list keeps the others).
void keep_spare_doubles(input_values& values);
// An unshared double scalar holding x, from the spares when there is one.
value_ptr spare_double(double x);
// The same for a run of new scalars (a call's literal arguments): the thread's spares are looked
// up on the first one only.
struct spare_double_source {
    std::vector<value_ptr>* spares = nullptr;
    value_ptr operator()(double x);
};

// The assignment run through its code, with the stop checks. False when it needs the general
// evaluation (nothing has been changed then).
bool run_scalar_assignment(yy::scanner& s, pcdata& frame, ast& statement);

}  // namespace zelv
