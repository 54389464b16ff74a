#include <zelvara/zv_core/spare_scalars.hpp>

#include <memory>
#include <new>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

namespace {

constexpr std::size_t k_most_spares = 8;

struct thread_spares {
    std::vector<std::shared_ptr<void>> payloads;
    // A gateway output's heap object holding a double scalar of its own, for the next one made.
    za_obj* handle = nullptr;
    // The input handles of one call at a time, made on the first such call.
    za_obj* inputs = nullptr;
    const za_obj* input_handles[k_input_scalars] = {};  // the list handed to the gateway
    bool inputs_held = false;
    thread_spares() = default;
    thread_spares(const thread_spares&) = delete;
    thread_spares& operator=(const thread_spares&) = delete;
    ~thread_spares()
    {
        delete handle;
        if (inputs) {
            for (std::size_t k = 0; k < k_input_scalars; ++k) inputs[k].~za_obj();
            ::operator delete(inputs);
        }
    }
};

// The thread's spares through a plain pointer in the static TLS block: one load a use, where the
// object itself (constructed on first use, destroyed at thread exit) would take two lookup calls.
constinit thread_local __attribute__((tls_model("initial-exec"))) thread_spares* t_spares = nullptr;

[[gnu::noinline]] thread_spares& make_spares()
{
    thread_local thread_spares kept;
    t_spares = &kept;
    return kept;
}

thread_spares& spares()
{
    thread_spares* t = t_spares;
    return t ? *t : make_spares();
}

// The shape vector every 1x1 array made the usual way shares (one it owns passes the long test).
const std::vector<long>* const k_one_by_one = internal::shared_shape(1, 1);

// A 1x1 two-dimensional array (a payload's class is known from the code, so its shape is read
// without a virtual call).
[[gnu::always_inline]] inline bool is_one_by_one(const matrix<double>& m)
{
    const std::vector<long>* dims = &m.matrix<double>::dim_vec();
    return dims == k_one_by_one || (m.size() == 1 && dims->size() == 2);
}

// A 1x1 two-dimensional real double array.
[[gnu::always_inline]] inline bool is_plain_scalar(const za_obj& v)
{
    return v.type() == ZA_DOUBLE && v.has_payload() && is_one_by_one(v.payload<matrix<double>>());
}

// A 1x1 double array whose payload and block nothing else holds: its element can be written.
[[gnu::always_inline]] inline bool is_private_scalar(const za_obj& v)
{
    if (v.type() != ZA_DOUBLE || !v.has_payload() || v.payload_use_count() != 1) return false;
    const auto& m = v.payload<matrix<double>>();
    return is_one_by_one(m) && m.storage_use_count() == 1;
}

// A 1x1 double array of its own: one element in a block of one that starts the block.
[[gnu::always_inline]] inline bool is_own_scalar(const za_obj& v)
{
    if (!is_private_scalar(v)) return false;
    const auto& m = v.payload<matrix<double>>();
    return m.capacity() == 1 && m.offset() == 0;
}

bool keep_payload(thread_spares& t, za_obj& v)
{
    if (!is_own_scalar(v) || t.payloads.size() >= k_most_spares) return false;
    za_obj taken(std::move(v));
    t.payloads.push_back(taken.payload_ptr());
    return true;
}

za_obj take_payload(thread_spares& t, double x)
{
    if (t.payloads.empty()) return za_obj(x);
    za_obj v = za_obj::with_payload(ZA_DOUBLE, std::move(t.payloads.back()));
    t.payloads.pop_back();
    v.payload<matrix<double>>().data()[0] = x;
    return v;
}

}  // namespace

bool keep_spare_scalar(za_obj& v) { return keep_payload(spares(), v); }

za_obj spare_scalar(double x) { return take_payload(spares(), x); }

namespace {

[[gnu::noinline]] void take_output_by_value(za_obj* out, za_obj& target)
{
    if (!is_own_scalar(target)) {
        target = std::move(*out);
        delete out;
        return;
    }
    if (is_own_scalar(*out)) {
        // Only the element moves: each keeps its own scalar.
        target.payload<matrix<double>>().data()[0] = out->payload<matrix<double>>().data()[0];
    } else {
        // The two trade values: out takes the old scalar.
        za_obj result(std::move(*out));
        *out = std::move(target);
        target = std::move(result);
    }
    // out's scalar serves the next output made.
    thread_spares& t = spares();
    if (!t.handle) {
        t.handle = out;
        return;
    }
    keep_payload(t, *out);
    delete out;
}

}  // namespace

[[gnu::flatten]] void take_gateway_output(za_obj* out, za_obj& target)
{
    // The commonest case without a frame: a scalar result into a scalar target, and the thread's
    // spare object slot free for out.
    thread_spares* t = t_spares;
    if (t && !t->handle && is_own_scalar(target) && is_own_scalar(*out)) {
        target.payload<matrix<double>>().data()[0] = out->payload<matrix<double>>().data()[0];
        t->handle = out;
        return;
    }
    take_output_by_value(out, target);
}

namespace {

[[gnu::noinline]] void make_inputs(thread_spares& t)
{
    auto* made = static_cast<za_obj*>(::operator new(k_input_scalars * sizeof(za_obj)));
    std::size_t k = 0;
    try {
        for (; k < k_input_scalars; ++k) new (made + k) za_obj(0.0);
    } catch (...) {
        while (k > 0) made[--k].~za_obj();
        ::operator delete(made);
        throw;
    }
    t.inputs = made;
}

// The handles for values[from..n) on t, each with a new scalar: the first call on the thread, or
// a kept handle that the last call left shared (a copy kept) or changed.
[[gnu::noinline]] const za_obj** fill_inputs_from(thread_spares& t, const za_obj* const* values, std::size_t from,
                                                  std::size_t n)
{
    if (!t.inputs) make_inputs(t);
    for (std::size_t k = from; k < n; ++k) {
        const za_obj& v = *values[k];
        if (!is_plain_scalar(v)) return nullptr;
        za_obj& h = t.inputs[k];
        h = take_payload(t, v.payload<matrix<double>>().data()[0]);
        t.input_handles[k] = &h;
    }
    t.inputs_held = true;
    return t.input_handles;
}

}  // namespace

[[gnu::flatten]] const za_obj** input_scalars(const za_obj* const* values, std::size_t n)
{
    if (n - 1 >= k_input_scalars) return nullptr;
    thread_spares* t = t_spares;
    if (!t || !t->inputs) [[unlikely]] {
        thread_spares& made = spares();
        return made.inputs_held ? nullptr : fill_inputs_from(made, values, 0, n);
    }
    if (t->inputs_held) return nullptr;
    za_obj* const handles = t->inputs;
    // One pass without a call: the handles a pass that stops early has filled are not handed out.
    for (std::size_t k = 0; k < n; ++k) {
        const za_obj& v = *values[k];
        if (!is_plain_scalar(v)) return nullptr;
        za_obj& h = handles[k];
        if (!is_private_scalar(h)) [[unlikely]]
            return fill_inputs_from(*t, values, k, n);
        h.payload<matrix<double>>().data()[0] = v.payload<matrix<double>>().data()[0];
        // Set at every call: a gateway may write into its input list.
        t->input_handles[k] = &h;
    }
    t->inputs_held = true;
    return t->input_handles;
}

void release_input_scalars() { spares().inputs_held = false; }

namespace {

[[gnu::noinline]] za_obj* new_scalar_object(double x) { return new za_obj(take_payload(spares(), x)); }

}  // namespace

za_obj* new_scalar_handle(double x)
{
    thread_spares* t = t_spares;
    za_obj* h = t ? t->handle : nullptr;
    if (!h) return new_scalar_object(x);
    t->handle = nullptr;
    h->payload<matrix<double>>().data()[0] = x;
    return h;
}

}  // namespace zelv
