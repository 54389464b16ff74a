/*
 * Runs command text through the parser and evaluator, backed by small numeric builtins. Many of
 * these flatten their operands to column-major doubles with numbers(), compute, and write the
 * result into the objects already waiting in the output list. install_test_runtime() registers
 * them once, and the session constructor calls it before anything is evaluated. session::run()
 * then parses one unit at a time, evaluates it in the frame and gathers the three output channels.
 * Sessions share the base workspace, so building a new one discards the variables of the one
 * before.
 */
#include "eval_test_support.hpp"

#include "parse/language_parser.hpp"
#include "parse/language_scanner.hpp"
#include "parse/text_scanner.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zv_eval_test {

using namespace zelv;
using in_t = std::vector<std::shared_ptr<const za_obj>>;
using out_t = std::vector<std::shared_ptr<za_obj>>;

namespace {

matrix<double>& doubles(za_obj& v) { return v.payload<matrix<double>>(); }

// Numeric values as doubles; logical and char count too.
std::vector<double> numbers(const za_obj& v, long& rows, long& cols) {
    std::vector<double> x;
    rows = cols = 0;
    auto take = [&](const auto& m) {
        rows = m.rows();
        // The inner test keeps a matrix without rows from dividing by zero. An empty operand
        // reports zero columns but keeps its row count, so a 2x0 input gives rows 2 and cols 0.
        cols = m.size() == 0 ? 0 : m.size() / (rows ? rows : 1);
        for (long i = 0; i < m.size(); ++i) x.push_back(static_cast<double>(m(i)));
    };
    switch (v.type()) {
    case ZA_DOUBLE: take(v.payload<matrix<double>>()); break;
    case ZA_LOGICAL: take(v.payload<matrix<bool>>()); break;
    case ZA_CHAR: take(v.payload<matrix<char>>()); break;
    case ZA_INT8: take(v.payload<matrix<signed char>>()); break;
    case ZA_UINT8: take(v.payload<matrix<unsigned char>>()); break;
    default: throw std::invalid_argument("test builtin: unsupported operand");
    }
    return x;
}

// x must be in column-major order and hold rows * cols values. An empty vector is passed as a null
// pointer, the form used elsewhere here to build empty arrays.
void set_matrix(za_obj& out, const std::vector<double>& x, long rows, long cols) {
    out = za_obj(x.empty() ? nullptr : x.data(), rows, cols);
}

template <class Op>
void elementwise(in_t& in, out_t& out, Op op, bool logical) {
    long ra, ca, rb, cb;
    auto a = numbers(*in.at(0), ra, ca);
    auto b = numbers(*in.at(1), rb, cb);
    // A single value pairs with an operand of any size; otherwise the element counts must agree.
    // [1 2] + [1 2 3] has counts 2 and 3 and throws.
    if (a.size() != 1 && b.size() != 1 && a.size() != b.size()) throw std::invalid_argument("矩阵维度必须一致。");
    const bool a_scalar = a.size() == 1;
    const std::size_t n = a_scalar ? b.size() : a.size();
    // The shape follows the operand that is not scalar: for 2 + [1 2 3], a is the scalar, so n is
    // 3 and the result is 1x3, with a[0] reused for each i.
    const long rows = a_scalar ? rb : ra, cols = a_scalar ? cb : ca;
    std::vector<double> r(n);
    for (std::size_t i = 0; i < n; ++i) r[i] = op(a[a_scalar ? 0 : i], b[b.size() == 1 ? 0 : i]);
    if (logical) {
        std::vector<char> bytes(r.begin(), r.end());
        // The unique_ptr owns the matrix while it is being filled; release() gives it up at the
        // moment the logical object is built around it.
        auto m = std::make_unique<matrix<bool>>(rows, cols);
        for (std::size_t i = 0; i < n; ++i) m->data()[i] = r[i] != 0;
        *out[0] = za_obj(ZA_LOGICAL, m.release());
    } else {
        set_matrix(*out[0], r, rows, cols);
    }
}

void plus(in_t& in, out_t& out) {
    // Scalar doubles stay fast: the loop benchmarks run through here.
    if (in[0]->type() == ZA_DOUBLE && in[1]->type() == ZA_DOUBLE && in[0]->payload<matrix<double>>().size() == 1 &&
        in[1]->payload<matrix<double>>().size() == 1) {
        *out[0] = za_obj(in[0]->payload<matrix<double>>().data()[0] + in[1]->payload<matrix<double>>().data()[0]);
        return;
    }
    // Arrays, chars, logicals and mixed operand types take this general road, and the sum comes
    // back as double.
    elementwise(in, out, [](double a, double b) { return a + b; }, false);
}
void minus(in_t& in, out_t& out) { elementwise(in, out, [](double a, double b) { return a - b; }, false); }
// Registered under both times and mtimes, so either name multiplies element by element.
void times(in_t& in, out_t& out) { elementwise(in, out, [](double a, double b) { return a * b; }, false); }
// The comparison result travels through elementwise() as 0.0 or 1.0, and the final true asks for a
// logical matrix instead of a double one.
void lt(in_t& in, out_t& out) { elementwise(in, out, [](double a, double b) { return a < b; }, true); }
void gt(in_t& in, out_t& out) { elementwise(in, out, [](double a, double b) { return a > b; }, true); }
void eq(in_t& in, out_t& out) { elementwise(in, out, [](double a, double b) { return a == b; }, true); }

void uminus(in_t& in, out_t& out) {
    long r, c;
    auto x = numbers(*in.at(0), r, c);
    for (auto& v : x) v = -v;
    set_matrix(*out[0], x, r, c);
}

// Joins the parts left to right or top to bottom. The result is double whatever the operand types
// were.
void concat(in_t& in, out_t& out, bool horizontal) {
    std::vector<double> all;
    long rows = 0, cols = 0;
    std::vector<std::vector<double>> parts;
    for (const auto& v : in) {
        long r, c;
        auto x = numbers(*v, r, c);
        // Empty parts are dropped before the dimension checks, so they neither add to the shape
        // nor cause a mismatch. It also means a kept part has at least one row and one column.
        if (x.empty()) continue;
        if (horizontal) {
            // rows is still 0 until the first part that holds values arrives, so that part sets
            // the height the later ones must match.
            if (rows && r != rows) throw std::invalid_argument("要串联的数组的维度不一致。");
            rows = r;
            cols += c;
            // Storage is column-major, so placing columns side by side is plain appending.
            all.insert(all.end(), x.begin(), x.end());
        } else {
            if (cols && c != cols) throw std::invalid_argument("要串联的数组的维度不一致。");
            cols = c;
            rows += r;
            parts.push_back(x);
        }
    }
    if (!horizontal) {
        // Row-major parts to column-major.
        all.assign(static_cast<std::size_t>(rows * cols), 0);
        long row = 0;
        for (const auto& p : parts) {
            // cols cannot be zero here, because a part is stored only when it holds values.
            const long pr = static_cast<long>(p.size()) / cols;
            for (long i = 0; i < pr; ++i)
                for (long j = 0; j < cols; ++j) all[static_cast<std::size_t>(j * rows + row + i)] = p[static_cast<std::size_t>(j * pr + i)];
            row += pr;
        }
    }
    if (all.empty()) *out.at(0) = za_obj(ZA_DOUBLE, static_cast<const void*>(nullptr));
    else set_matrix(*out.at(0), all, rows, cols);
}
void horzcat(in_t& in, out_t& out) { concat(in, out, true); }
void vertcat(in_t& in, out_t& out) { concat(in, out, false); }

void colon(in_t& in, out_t& out) {
    const double a = in.at(0)->as_double();
    // With three arguments the middle one is the step; with two the step is 1. The limit is the
    // last argument in both forms.
    const double s = in.size() == 3 ? in[1]->as_double() : 1.0;
    const double b = in.back()->as_double();
    std::vector<double> x;
    // The sign of the step picks the direction of the test: 1:3 collects 1, 2, 3, while 3:1 stops
    // at once and becomes a 1x0 array.
    for (double v = a; s > 0 ? v <= b : v >= b; v += s) x.push_back(v);
    if (x.empty()) *out[0] = za_obj(static_cast<const double*>(nullptr), 1L, 0L);
    else set_matrix(*out[0], x, 1, static_cast<long>(x.size()));
}

// Turns one-based subscripts into a zero-based column-major offset. In a 2x3 array, (2,3) gives 1
// + 2 * 2 = 5. The offset is returned unchecked, so callers test its range.
long linear_index(const za_obj& a, const std::vector<std::shared_ptr<const za_obj>>& subs, std::size_t from,
                  std::size_t count, long rows) {
    if (count == 1) return subs[from]->as_int() - 1;
    return (subs[from]->as_int() - 1) + (subs[from + 1]->as_int() - 1) * rows;
    (void)a;
}

// A(i), A(i,j) references and A(i) = v stores on double arrays; a void A becomes a row.
void block(in_t& in, out_t& out) {
    // The output list tells the two uses apart: a reference asks for a result, a store has none. A
    // reference passes {A, subscripts}, a store {A, subscripts, value}, which is why the subscript
    // count is size - 1 in one and size - 2 in the other.
    if (!out.empty()) {
        const auto& a = *in.at(0);
        const auto& m = a.payload<matrix<double>>();
        const long k = linear_index(a, in, 1, in.size() - 1, m.rows());
        if (k < 0 || k >= m.size()) throw std::invalid_argument("索引超出矩阵维度。");
        *out[0] = za_obj(m(k));
        return;
    }
    // A store changes its first argument in place, so the const of the argument list has to be
    // cast away.
    auto& a = const_cast<za_obj&>(*in.at(0));
    long vr, vc;
    const auto stored = numbers(*in.back(), vr, vc);
    if (stored.size() != 1) throw std::invalid_argument("test block: one value only");
    const double v = stored[0];
    if (a.type() == ZA_VOID) a = za_obj(static_cast<const double*>(nullptr), 0L, 0L);
    // Must come before the writable reference m is taken; if the payload is replaced here, an
    // earlier reference would still point at the old one.
    a.copy_on_write();
    auto& m = doubles(a);
    // An empty array has no rows, and a factor of 0 would send every column to the same offset.
    // Counting one row instead, A(1,3) on a 0x0 array gives offset 2, the third place of a row.
    const long k = linear_index(a, in, 1, in.size() - 2, m.rows() ? m.rows() : 1);
    if (k < 0) throw std::invalid_argument("索引必须为正整数。");
    // Capacity at least doubles when it runs out: with capacity 4 and k = 4, 5 places are needed
    // and 8 are reserved. With capacity 0 and k = 2, exactly 3 are reserved.
    if (k >= m.size()) {
        // Grows a row inside spare room, so repeated appends stay linear.
        if (k + 1 > m.capacity()) m.reserve(k + 1 > 2 * m.capacity() ? k + 1 : 2 * m.capacity());
        m.reshape(1, k + 1);
    }
    m(k) = v;
}

void magic_end(in_t& in, out_t& out) {
    const auto& v = *in.at(0);
    long r, c;
    auto x = numbers(v, r, c);
    // k is the zero-based position of the subscript holding end, and n is how many subscripts
    // there are. With one subscript end is the element count; otherwise position 0 gives the rows
    // and other positions the columns.
    const long k = in.at(1)->as_int(), n = in.at(2)->as_int();
    *out[0] = za_obj(static_cast<double>(n == 1 ? static_cast<long>(x.size()) : (k == 0 ? r : c)));
}

void feval_overload(in_t& in, out_t& out) {
    std::string name = in.at(0)->as_string();
    // The prefix is nine characters long, so "builtin::plus" and "plus" reach the same function.
    if (name.rfind("builtin::", 0) == 0) name = name.substr(9);
    BuiltinFunction fn = nullptr;
    if (!lookup_shared_function(name, fn)) throw std::runtime_error("未定义的函数 " + name);
    // The callee sees its arguments without the leading name and writes straight into the caller's
    // outputs.
    in_t rest(in.begin() + 1, in.end());
    fn(rest, out);
}

void if_expr(in_t& in, out_t& out) {
    long r, c;
    auto x = numbers(*in.at(0), r, c);
    // Starts false for an empty condition, and one zero element is enough to make it false: [1 2]
    // is true, [1 0] and [] are not.
    bool truth = !x.empty();
    for (double v : x) truth = truth && v != 0;
    *out[0] = za_obj(truth);
}

bool case_matches(const za_obj& subject, const za_obj& value) {
    // A cell lists alternatives and may nest: subject 2 matches {1, {2, 3}} through the recursion.
    if (value.type() == ZA_CELL) {
        const auto& c = value.payload<cell_array>();
        for (long i = 0; i < c.size(); ++i)
            if (case_matches(subject, *c.data()(i))) return true;
        return false;
    }
    // Text matches only text, and the char and string types compare by content. Testing both sides
    // first keeps text from reaching the numeric comparison below.
    if (subject.type() == ZA_CHAR || subject.type() == ZA_STRING)
        return (value.type() == ZA_CHAR || value.type() == ZA_STRING) && subject.as_string() == value.as_string();
    if (value.type() == ZA_CHAR || value.type() == ZA_STRING) return false;
    return subject.as_double() == value.as_double();
}

void switch_case_match(in_t& in, out_t& out) { *out[0] = za_obj(case_matches(*in.at(0), *in.at(1))); }

// The iterator is a cell {array, next column}; each pass hands out one column.
void foreach_init(in_t& in, out_t& out) {
    long r, c;
    auto x = numbers(*in.at(0), r, c);
    *out[0] = *in.at(0);
    *out[1] = za_obj(static_cast<double>(c));
}

void foreach_iterate(in_t& in, out_t& out) {
    // Remembers, per thread, which payload is being walked and the next column to hand out. A
    // different payload address starts again at column 0.
    static thread_local std::pair<const void*, long> position{nullptr, 0};
    const auto& range = *in.at(0);
    if (position.first != range.payload_ptr().get()) position = {range.payload_ptr().get(), 0};
    long r, c;
    auto x = numbers(range, r, c);
    // Column-major storage makes a column r consecutive values. For a 2x3 range on the second
    // pass, position.second is 1 and elements 2 and 3 are copied. The position must be below the
    // column count.
    std::vector<double> col(x.begin() + position.second * r, x.begin() + (position.second + 1) * r);
    ++position.second;
    set_matrix(*out[0], col, r, 1);
}

void error_builtin(in_t& in, out_t&) { throw std::runtime_error(in.at(0)->as_string()); }

void disp(in_t& in, out_t&) { write_to_cout(internal::obj2str(*in.at(0), 80)); }

// Leaves its outputs untouched, which gives the tests a call that yields no value.
void noout(in_t&, out_t&) {}

void deal(in_t& in, out_t& out) {
    // One input is copied to each output; otherwise inputs and outputs pair up by position, and
    // at() throws when the inputs run out.
    for (std::size_t i = 0; i < out.size(); ++i) *out[i] = *in.at(in.size() == 1 ? 0 : i);
}

void nargout_of(in_t&, out_t& out) {
    // A call whose result was not asked for can still arrive with one output slot, a void object
    // with the lowest flag bit set. That case has to report 0 rather than 1.
    const bool none = out.size() == 1 && out[0]->type() == ZA_VOID && out[0]->has_payload() &&
                      (out[0]->payload<za_void_flag>() & 1);
    *out[0] = za_obj(static_cast<double>(none ? 0 : out.size()));
}

void inf(in_t&, out_t& out) { *out[0] = za_obj(std::numeric_limits<double>::infinity()); }

void zeros_2x0(in_t&, out_t& out) { *out[0] = za_obj(static_cast<const double*>(nullptr), 2L, 0L); }

void* query(const std::string& key, void* arg) { return F2KQuery(key, arg); }

}  // namespace

void install_test_runtime() {
    // The initializer of a static local runs once per process, so any number of sessions can call
    // this without registering twice.
    static const bool installed = [] {
        global::set_core_query_function(&query, nullptr);
        const std::pair<const char*, BuiltinFunction> shared[] = {
            {"plus", plus},       {"minus", minus},     {"times", times},   {"mtimes", times},
            {"lt", lt},           {"gt", gt},           {"eq", eq},         {"uminus", uminus},
            {"horzcat", horzcat}, {"vertcat", vertcat}, {"colon", colon},   {"block", block},
            {"magic_end", magic_end}, {"feval_overload", feval_overload}, {"error", error_builtin},
            {"disp", disp},       {"noout", noout},     {"deal", deal},     {"nargout_of", nargout_of},
            {"Inf", inf},         {"zeros_2x0", zeros_2x0},
        };
        for (const auto& [name, fn] : shared) register_shared_function(name, fn);
        register_internal_function("if_expr", if_expr);
        register_internal_function("switch_case_match", switch_case_match);
        register_internal_function("foreach_init", foreach_init);
        register_internal_function("foreach_iterate", foreach_iterate);
        return true;
    }();
    (void)installed;
}

// The base workspace itself, emptied: eval and evalin resolve their scopes through it.
session::session() : frame_(base_pcdata_ptr()) {
    install_test_runtime();
    frame_->name = "stdin";
    // The frame is shared with earlier sessions, so their variables are gone after this; check one
    // session before creating the next.
    if (frame_->symbols) frame_->symbols->clear();
    set_current_pcdata(frame_.get());
}

run_result session::run(const std::string& text) {
    run_result r;
    // Text left by an earlier run would otherwise be counted as output of this one.
    io::channel_at(0).read_clear();
    io::channel_at(1).read_clear();
    io::channel_at(2).read_clear();
    parse::text_scanner_request request;
    // The leading newline closes a last statement that has no terminator, and the marker line
    // gives the loop below a unit to stop at.
    request.text = text + "\nQUIB_END_OF_STRING\n";
    request.file_name = "stdin";
    request.body = frame_;
    auto source = parse::make_language_scanner(request);
    auto& scanner = static_cast<yy::scanner&>(*source);
    yy::mparser parser(*source, nullptr);
    try {
        // Parsing and evaluation alternate, so a statement takes effect before the next one is
        // parsed. Each parsed unit is picked up from the frame's tree; a null one has nothing to
        // run and is passed over.
        for (;;) {
            if (parser.parse() != 0) break;
            std::shared_ptr<ast> unit = frame_->tree;
            if (!unit) continue;
            if (unit->kind == node_quib_end_of_string) break;
            run_statement(scanner, *frame_, unit);
        }
    } catch (const control_request& request) {
        r.stopped = request.name();
    }
    // Read after the try block, so the count is also reported when a control request cut the run
    // short.
    r.depth_left = scanner.evaluating;
    r.out = io::channel_at(0).read_clear();
    r.warnings = io::channel_at(1).read_clear();
    r.err = io::channel_at(2).read_clear();
    return r;
}

std::shared_ptr<za_obj> session::variable(const std::string& name) {
    if (!frame_->symbols) return nullptr;
    auto it = frame_->symbols->find(name);
    // A symbol without a value, or holding a void one, counts as absent, which lets tests check
    // that a failed assignment left nothing behind.
    if (it == frame_->symbols->end() || !it->second || it->second->type != sym_variable || !it->second->value ||
        it->second->value->type() == ZA_VOID)
        return nullptr;
    return it->second->value;
}

std::string session::shown(const std::string& name) {
    auto v = variable(name);
    return v ? internal::obj2str(*v, 80) : std::string();
}

}  // namespace zv_eval_test
