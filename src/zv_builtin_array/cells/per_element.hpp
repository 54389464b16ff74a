#pragma once
// Calling a function once per element position (cellfun, arrayfun, structfun) and gathering the
// results: into an array of the first result's type, or unchanged into a cell.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
class repeated_call;
}

namespace zelv::internal {

using call_inputs = std::vector<std::shared_ptr<const za_obj>>;
using call_outputs = std::vector<std::shared_ptr<za_obj>>;

// Scalar results of one type into one array of the final size, allocated at the first result.
class cellfun_to_array {
public:
    class impl {
    public:
        virtual void create(std::shared_ptr<za_obj>& result, const std::vector<long>& dims) = 0;
        virtual void store(std::shared_ptr<za_obj>& result, long index, const call_outputs& results) = 0;
        virtual ~impl();
    };

    cellfun_to_array();
    ~cellfun_to_array();

    // results[0] is the result of the call at linear index `index` (positions count from 0).
    void add_result(long index, const call_outputs& results);
    // The same for a result that is the double scalar v.
    void add_double(long index, double v) {
        if (index != 0 && doubles_) doubles_[index] = v;
        else add_first_double(index, v);
    }
    std::shared_ptr<za_obj> take() { return std::move(result); }

    bool has_result = false;
    std::shared_ptr<za_obj> result;
    std::vector<long> dims;
    std::unique_ptr<impl> impl_;

private:
    void add_first_double(long index, double v);
    // The elements of a double result array.
    double* doubles_ = nullptr;
};

// Results unchanged into a cell of the output size; a void result leaves its element as it is.
class cellfun_to_cell {
public:
    explicit cellfun_to_cell(const std::vector<long>& dims);
    void add_result(long index, call_outputs& results);
    void add_double(long index, double v);
    // The cell of the results gathered so far (empty doubles where there are none).
    std::shared_ptr<za_obj> take();

    bool has_result = false;

private:
    std::vector<long> dims_;
    call_outputs values_;
};

// Bit 0 of a void output slot: the call is a statement whose result is not assigned.
bool is_statement_slot(const std::shared_ptr<za_obj>& slot);

// The argument and result vectors of one function, built once and reused for every call, and
// the interpreter's call of it set up once (zelv::feval per call where there is none).
class per_element_call {
public:
    // nargs data arguments follow the function in slot 0; statement passes the marker on.
    per_element_call(const std::shared_ptr<const za_obj>& function, std::size_t nargs, bool statement);
    ~per_element_call();

    // Slot c (1-based) takes v. The call binds a value object of its own sharing v's payload,
    // so the callee can never change the caller's element object.
    void set_shared(std::size_t c, const std::shared_ptr<za_obj>& v) { args_[c] = v; }
    // Slot c takes over a value nobody else holds.
    void set_owned(std::size_t c, std::shared_ptr<za_obj> v) { args_[c] = std::move(v); }
    // Runs the call; false when it gave the error value (code 0), which ends the loop.
    bool call();
    // The call on nargs real double scalars made without values, when the function allows it:
    // true with `result` its double scalar result; false with nothing done (call() then runs it).
    bool call_doubles(const double* args, double& result);
    call_outputs& results() { return results_; }

private:
    call_inputs args_;
    call_outputs results_;
    std::shared_ptr<za_obj> request_;
    std::unique_ptr<repeated_call> site_;
};

// The one loop of the per-element builtins: fill(j) sets the arguments of position j, the sink
// (a collector) takes each result; the error value a call gives ends the loop and becomes the
// output. Without any result the output slot stays as the caller passed it.
template <class Sink, class Fill>
void run_each(per_element_call& call, long count, Sink& sink, call_outputs& out, Fill&& fill) {
    for (long j = 0; j < count; ++j) {
        fill(j);
        if (!call.call()) {
            out[0] = call.results()[0];
            return;
        }
        sink.add_result(j, call.results());
    }
    if (sink.has_result) out[0] = sink.take();
}

// run_each for arguments of which position j may be real double scalars: doubles(j, a) reads them
// into a (false when some argument there is not one) and such positions are called without values
// while the function allows it; fill(j) sets the arguments of any other position.
template <class Sink, class Doubles, class Fill>
void run_each_doubles(per_element_call& call, std::size_t nargs, long count, Sink& sink, call_outputs& out,
                      Doubles&& doubles, Fill&& fill) {
    double a[8];
    double r = 0;
    const bool fits = nargs <= 8;
    for (long j = 0; j < count; ++j) {
        if (fits && doubles(j, a) && call.call_doubles(a, r)) {
            sink.add_double(j, r);
            continue;
        }
        fill(j);
        if (!call.call()) {
            out[0] = call.results()[0];
            return;
        }
        sink.add_result(j, call.results());
    }
    if (sink.has_result) out[0] = sink.take();
}

void builtin_cellfun(call_inputs& in, call_outputs& out);
void builtin_arrayfun(call_inputs& in, call_outputs& out);
void builtin_structfun(call_inputs& in, call_outputs& out);
void builtin_struct2cell(call_inputs& in, call_outputs& out);
void builtin_celldisp(call_inputs& in, call_outputs& out);
void builtin_num2cell(call_inputs& in, call_outputs& out);
void builtin_mat2cell(call_inputs& in, call_outputs& out);

extern const char* const k_cellfun_help;
extern const char* const k_arrayfun_help;
extern const char* const k_structfun_help;
extern const char* const k_struct2cell_help;
extern const char* const k_celldisp_help;
extern const char* const k_num2cell_help;
extern const char* const k_mat2cell_help;

}  // namespace zelv::internal
