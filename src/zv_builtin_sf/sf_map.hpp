#pragma once
// The element-wise frame of the special functions. A builtin describes each of its forms by a
// Spec and the frame does the rest: the count and type checks, the generated table of one
// instance per combination of operand element types, the result's type and shape, the pairing
// of the operands, the element loop (in parallel above a threshold, polling Ctrl-C) and the
// checked GSL evaluation.
//
// A Spec has:
//   using operands = std::tuple<Role...>;  1 to 4 roles: real_role, int_role, selector_role or a
//                                          role of the builtin's own (a static convert<T>(T))
//   using result = single_if_any_single;   or always_double: the element type of the result
//   static R eval(SfErrorState&, [const setup&,] converted non-selector elements...);
// and may have:
//   template <class... T> static setup prepare(const matrix<T>&...);   reads the selectors
//   static constexpr std::array<unsigned, n> accepts;   element types per operand (all_types)
//   static constexpr int shape_operand;     the operand that shapes the result when it is an
//                                           array (the first array otherwise)
//   static constexpr pairing pairs;         by_count (the default) or by_dims
//   static constexpr long parallel_threshold;
//   static constexpr long parallel_block;   elements a thread takes at a time on the team (costly
//                                           elements: fewer than the interrupt poll's)
//   static constexpr std::size_t results;   several double results: eval then takes the number
//                                           the caller keeps after the state (and setup) and
//                                           returns a std::array of all of them
#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstddef>
#include <exception>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <omp.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_convert.hpp"
#include "sf_error.hpp"
#include "sf_interrupt.hpp"
#include "sf_messages.hpp"

namespace zelv::sf {

using value_inputs = std::vector<std::shared_ptr<const za_obj>>;
using value_outputs = std::vector<std::shared_ptr<za_obj>>;

// The element types the builtins take, in dispatch order; an accepted set has one bit each.
using element_types = std::tuple<int, long, double, float>;
inline constexpr unsigned all_types = 0xF;
inline constexpr unsigned floating_types = 0xC;

constexpr int element_index(int code) {
    switch (code) {
    case ZA_INT32: return 0;
    case ZA_INT64: return 1;
    case ZA_DOUBLE: return 2;
    case ZA_SINGLE: return 3;
    default: return -1;
    }
}

// Result element types.
struct single_if_any_single {
    template <class... T> using type = std::conditional_t<(std::is_same_v<T, float> || ...), float, double>;
};
struct always_double {
    template <class... T> using type = double;
};

enum class pairing { by_count, by_dims };

// How a loop runs: in automatic mode in parallel above its threshold. Per thread, for tests and
// measurements.
enum class sf_execution { automatic, serial, parallel };
sf_execution current_sf_execution();

class sf_execution_scope {
public:
    explicit sf_execution_scope(sf_execution mode);
    ~sf_execution_scope();
    sf_execution_scope(const sf_execution_scope&) = delete;
    sf_execution_scope& operator=(const sf_execution_scope&) = delete;

private:
    sf_execution previous_;
};

// A GSL evaluation takes from about 0.1 to a few microseconds (Ai: 0.2 us). Above 16384
// elements (3 ms of Ai) a team starts, one thread per 8192 elements: an empty region of 2
// threads costs 2 us, one of 15 up to 30 ms when the cores are oversubscribed (load 40 on 15
// cores); bench/zv_builtin_sf/airy_bench.cpp, the threshold rows.
inline constexpr long default_parallel_threshold = 16384;

// Threads for a loop of n elements: 1 runs it on the calling thread.
int sf_team_size(long n, long threshold);

// What the shape rules read of one operand.
struct operand_shape {
    long count;
    const std::vector<long>* dims;
    bool selector;
};

// The result's dims and element count, and which operands stand for one element repeated.
struct shape_plan {
    std::vector<long> dims;
    long count = 0;
    std::array<bool, 4> scalar{};
};

// All scalars: 1x1. One or more arrays with the others scalars, the arrays paired by element
// count (or by dims): the full dims of the shaping operand. Otherwise an empty operand gives
// 0x0, and arrays that do not pair up raise "请检查矩阵维度！".
shape_plan plan_shape(const operand_shape* operands, int n, int shape_operand, pairing pairs);

namespace frame {

template <class Spec> inline constexpr std::size_t arity = std::tuple_size_v<typename Spec::operands>;
template <class Spec, std::size_t J> using role = std::tuple_element_t<J, typename Spec::operands>;

template <class Spec> constexpr std::array<unsigned, arity<Spec>> accepts() {
    if constexpr (requires { Spec::accepts; }) {
        return Spec::accepts;
    } else {
        std::array<unsigned, arity<Spec>> all{};
        all.fill(all_types);
        return all;
    }
}

template <class Spec> constexpr int shape_operand() {
    if constexpr (requires { Spec::shape_operand; }) return Spec::shape_operand;
    else return -1;
}

template <class Spec> constexpr pairing pairs() {
    if constexpr (requires { Spec::pairs; }) return Spec::pairs;
    else return pairing::by_count;
}

template <class Spec> constexpr long parallel_threshold() {
    if constexpr (requires { Spec::parallel_threshold; }) return Spec::parallel_threshold;
    else return default_parallel_threshold;
}

template <class Spec> constexpr long parallel_block() {
    if constexpr (requires { Spec::parallel_block; }) return Spec::parallel_block;
    else return interrupt_poll_elements;
}

struct no_setup {};

template <class Spec, class... T> auto prepare(const matrix<T>&... ops) {
    if constexpr (requires { Spec::prepare(ops...); }) return Spec::prepare(ops...);
    else return no_setup{};
}

// Element i of an operand as its role hands it to eval: nothing for a selector.
template <class Role, class T> [[gnu::always_inline]] inline auto element_arg(const T* p, long i) {
    if constexpr (is_selector<Role>) return std::tuple<>{};
    else return std::tuple{Role::convert(p[i])};
}

// Element i of an operand in the loop: an operand that stands for one element repeated is
// converted once, before the loop.
template <class Role, class T> auto converted_element(const T* p) {
    if constexpr (is_selector<Role>) return std::tuple<>{};
    else return Role::convert(p[0]);
}

template <class Role, class T> struct operand_reader {
    using converted = decltype(converted_element<Role>(std::declval<const T*>()));
    const T* p;
    bool scalar;
    converted first = scalar ? converted_element<Role>(p) : converted{};
};

template <class Role, class T> [[gnu::always_inline]] inline auto read_element(const operand_reader<Role, T>& r, long i) {
    if constexpr (is_selector<Role>) return std::tuple<>{};
    else return std::tuple{r.scalar ? r.first : Role::convert(r.p[i])};
}

template <class Spec, class Setup, class Args>
[[gnu::always_inline]] inline auto evaluate(SfErrorState& state, const Setup& setup, Args&& args) {
    if constexpr (std::is_same_v<Setup, no_setup>)
        return std::apply([&](auto... a) { return Spec::eval(state, a...); }, args);
    else
        return std::apply([&](auto... a) { return Spec::eval(state, setup, a...); }, args);
}

// element(state, i) for i = 0 .. n-1, each thread with its own error record. A parallel run
// raises what the serial run would: the failure of the lowest failing element.
template <class Element> void run_serial(long n, const Element& element) {
    SfErrorState& state = get_sf_error_state();
    for (long first = 0; first < n; first += interrupt_poll_elements) {
        if (first && interrupt_requested()) leave_for_interrupt();
        const long last = std::min(n, first + interrupt_poll_elements);
        for (long i = first; i < last; ++i) element(state, i);
    }
}

// Blocks of elements go to the team's threads as each is free, so that a thread the system
// holds back keeps one block waiting, not a share of the loop. A costly element (microseconds)
// takes smaller blocks than the interrupt poll's, so that a short array still spreads.
template <class Element> void run_parallel(long n, int team, const Element& element, long block = interrupt_poll_elements) {
    struct failure {
        long index = LONG_MAX;
        std::exception_ptr error;
    };
    std::vector<failure> failures(static_cast<std::size_t>(team));
    std::atomic<long> next_block{0};
    std::atomic<long> lowest{LONG_MAX};
    std::atomic<bool> interrupted{false};
    const long blocks = (n + block - 1) / block;
    // Asked once before the team starts: the first thread may find no second block to take.
    if (interrupt_requested()) leave_for_interrupt();
#pragma omp parallel num_threads(team)
    {
        const long k = omp_get_thread_num();
        SfErrorState& state = get_sf_error_state();
        long i = 0;
        try {
            for (long b = next_block.fetch_add(1, std::memory_order_relaxed); b < blocks;
                 b = next_block.fetch_add(1, std::memory_order_relaxed)) {
                // The calling thread is the team's first: it alone asks the kernel.
                if (k == 0 && b != 0 && interrupt_requested()) interrupted.store(true, std::memory_order_relaxed);
                const long first = b * block;
                // Blocks are taken in rising order: every block below a failure is evaluated.
                if (interrupted.load(std::memory_order_relaxed) || lowest.load(std::memory_order_relaxed) < first) break;
                const long last = std::min(n, first + block);
                for (i = first; i < last; ++i) element(state, i);
            }
        } catch (...) {
            failures[static_cast<std::size_t>(k)] = {i, std::current_exception()};
            long seen = lowest.load(std::memory_order_relaxed);
            while (i < seen && !lowest.compare_exchange_weak(seen, i, std::memory_order_relaxed)) {
            }
        }
    }
    if (interrupted.load()) leave_for_interrupt();
    const auto first_failure = std::min_element(failures.begin(), failures.end(),
                                                [](const failure& a, const failure& b) { return a.index < b.index; });
    if (first_failure->error) std::rethrow_exception(first_failure->error);
}

template <class Element>
void run_elements(long n, long threshold, const Element& element, long block = interrupt_poll_elements) {
    if (n == 1) {
        element(get_sf_error_state(), 0);
        return;
    }
    const int team = sf_team_size(n, threshold);
    if (team > 1) run_parallel(n, team, element, block);
    else run_serial(n, element);
}

// A one-element result: the value straight into the output.
template <class R> void store_scalar(za_obj& target, R v) {
    if constexpr (std::is_same_v<R, double>) {
        target = za_obj(v);
    } else {
        auto* m = new matrix<R>(1, 1);
        m->data()[0] = v;
        target = za_obj(matrix_elem_traits<R>::code, m);
    }
}

template <class Spec, class... T, std::size_t... J>
void run_instance(value_inputs& in, value_outputs& out, std::index_sequence<J...>) {
    using R = typename Spec::result::template type<T...>;
    // A slot without a value, or holding one of the inputs itself, gets a value of its own.
    if (!out[0] || ((out[0].get() == in[J].get()) || ...)) out[0] = std::make_shared<za_obj>();
    za_obj& target = *out[0];
    const std::tuple<const matrix<T>&...> given{in[J]->payload<matrix<T>>()...};
    if (((std::get<J>(given).size() == 1) && ...)) {
        // Every operand one element: no shape to plan and no loop.
        const auto setup = prepare<Spec>(std::get<J>(given)...);
        auto args = std::tuple_cat(element_arg<role<Spec, J>>(std::get<J>(given).data(), 0)...);
        store_scalar(target, store_as<R>(evaluate<Spec>(get_sf_error_state(), setup, std::move(args))));
        return;
    }
    // The output is made the result's type before any operand is looked at.
    target.reset(matrix_elem_traits<R>::code, false);
    target.copy_on_write(false);
    matrix<R>& y = target.payload<matrix<R>>();
    const auto setup = prepare<Spec>(std::get<J>(given)...);
    const operand_shape shapes[] = {
        {std::get<J>(given).size(), &std::get<J>(given).dim_vec(), is_selector<role<Spec, J>>}...};
    const shape_plan plan = plan_shape(shapes, static_cast<int>(sizeof...(J)), shape_operand<Spec>(), pairs<Spec>());
    y.resize(plan.dims);
    if (plan.count == 0) return;
    // Element k of an operand at position k; a strided view is read through a compact copy.
    const std::tuple<matrix<T>...> ops{std::get<J>(given).contiguous()...};
    R* const result = y.data();
    const std::tuple<operand_reader<role<Spec, J>, T>...> readers{
        operand_reader<role<Spec, J>, T>{std::get<J>(ops).data(), plan.scalar[J]}...};
    run_elements(plan.count, parallel_threshold<Spec>(), [&](SfErrorState& state, long i) {
        auto args = std::tuple_cat(read_element(std::get<J>(readers), i)...);
        result[i] = store_as<R>(evaluate<Spec>(state, setup, std::move(args)));
    }, parallel_block<Spec>());
}

template <class Spec> constexpr std::size_t result_count() {
    if constexpr (requires { Spec::results; }) return Spec::results;
    else return 1;
}

template <class Spec, class Setup, class Args>
[[gnu::always_inline]] inline auto evaluate_kept(SfErrorState& state, const Setup& setup, std::size_t kept,
                                                 Args&& args) {
    if constexpr (std::is_same_v<Setup, no_setup>)
        return std::apply([&](auto... a) { return Spec::eval(state, kept, a...); }, args);
    else
        return std::apply([&](auto... a) { return Spec::eval(state, setup, kept, a...); }, args);
}

// Several results, each a double array of the one result shape. eval gets the number of
// results the caller keeps and returns all of them; the kept ones go into arrays of the
// frame's own, which replace the output slots only after the last element, so that a failure
// leaves every slot as it was.
template <class Spec, class... T, std::size_t... J>
void run_multi_instance(value_inputs& in, value_outputs& out, std::index_sequence<J...>) {
    constexpr std::size_t results = result_count<Spec>();
    const std::size_t kept = std::min(out.size(), results);
    const std::tuple<const matrix<T>&...> given{in[J]->payload<matrix<T>>()...};
    const auto setup = prepare<Spec>(std::get<J>(given)...);
    const operand_shape shapes[] = {
        {std::get<J>(given).size(), &std::get<J>(given).dim_vec(), is_selector<role<Spec, J>>}...};
    const shape_plan plan = plan_shape(shapes, static_cast<int>(sizeof...(J)), shape_operand<Spec>(), pairs<Spec>());
    std::array<std::unique_ptr<matrix<double>>, results> made;
    std::array<double*, results> result{};
    for (std::size_t k = 0; k < kept; ++k) {
        made[k] = std::make_unique<matrix<double>>(matrix<double>::for_overwrite(plan.dims));
        result[k] = made[k]->data();
    }
    if (plan.count > 0) {
        const std::tuple<matrix<T>...> ops{std::get<J>(given).contiguous()...};
        const std::tuple<operand_reader<role<Spec, J>, T>...> readers{
            operand_reader<role<Spec, J>, T>{std::get<J>(ops).data(), plan.scalar[J]}...};
        run_elements(plan.count, parallel_threshold<Spec>(), [&](SfErrorState& state, long i) {
            auto args = std::tuple_cat(read_element(std::get<J>(readers), i)...);
            const std::array<double, results> r = evaluate_kept<Spec>(state, setup, kept, std::move(args));
            for (std::size_t k = 0; k < kept; ++k) result[k][i] = r[k];
        }, parallel_block<Spec>());
    }
    for (std::size_t k = 0; k < kept; ++k) {
        if (!out[k] || ((out[k].get() == in[J].get()) || ...)) out[k] = std::make_shared<za_obj>();
        *out[k] = za_obj(ZA_DOUBLE, made[k].release());
    }
}

template <class Spec, class... T> void instance(value_inputs& in, value_outputs& out) {
    if constexpr (result_count<Spec>() > 1) run_multi_instance<Spec, T...>(in, out, std::index_sequence_for<T...>{});
    else run_instance<Spec, T...>(in, out, std::index_sequence_for<T...>{});
}

using instance_fn = void (*)(value_inputs&, value_outputs&);

constexpr std::size_t power_of_four(std::size_t n) { return n == 0 ? 1 : 4 * power_of_four(n - 1); }

// Position J's element type in row Flat: the first operand's type is the most significant digit.
template <std::size_t Flat, std::size_t N, std::size_t J>
inline constexpr std::size_t digit = Flat / power_of_four(N - 1 - J) % 4;

template <class Spec, std::size_t Flat, std::size_t... J> constexpr instance_fn row(std::index_sequence<J...>) {
    constexpr std::size_t n = sizeof...(J);
    constexpr auto accepted = accepts<Spec>();
    // A combination with a refused type is never looked up: no instance is made for it.
    if constexpr (((accepted[J] >> digit<Flat, n, J> & 1u) && ...))
        return &instance<Spec, std::tuple_element_t<digit<Flat, n, J>, element_types>...>;
    else
        return nullptr;
}

template <class Spec, std::size_t... Flat> constexpr auto make_table(std::index_sequence<Flat...>) {
    return std::array<instance_fn, sizeof...(Flat)>{row<Spec, Flat>(std::make_index_sequence<arity<Spec>>{})...};
}

// One row per combination of element types, 4^n in all.
template <class Spec>
inline constexpr auto dispatch_table = make_table<Spec>(std::make_index_sequence<power_of_four(arity<Spec>)>{});

}  // namespace frame

// One form of a builtin: the types of the inputs in input order ("参数类型不支持！" for the first
// refused one), then the instance for them. The counts have been checked.
template <class Spec> void sf_map(value_inputs& in, value_outputs& out) {
    static_assert(frame::arity<Spec> >= 1 && frame::arity<Spec> <= 4);
    constexpr auto accepted = frame::accepts<Spec>();
    std::size_t row = 0;
    for (std::size_t j = 0; j < frame::arity<Spec>; ++j) {
        const int k = element_index(in[j]->type());
        if (k < 0 || !(accepted[j] >> k & 1u)) type_error();
        row = row * 4 + static_cast<std::size_t>(k);
    }
    frame::dispatch_table<Spec>[row](in, out);
}

// The entry of a builtin with one form per number of inputs: the number of inputs, then of
// outputs (exactly one), then the form.
template <class... Forms> void sf_entry(value_inputs& in, value_outputs& out) {
    const std::size_t n = in.size();
    if (!((frame::arity<Forms> == n) || ...)) count_error();
    if (out.size() != 1) count_error();
    (void)((frame::arity<Forms> == n && (sf_map<Forms>(in, out), true)) || ...);
}

// The entry of a builtin of several results: exactly its number of inputs and at most its
// number of results as output slots (none still evaluates, so that a failure is still raised).
template <class Spec> void sf_multi_entry(value_inputs& in, value_outputs& out) {
    if (in.size() != frame::arity<Spec> || out.size() > frame::result_count<Spec>()) count_error();
    sf_map<Spec>(in, out);
}

}  // namespace zelv::sf
