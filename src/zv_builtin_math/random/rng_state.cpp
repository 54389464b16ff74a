// The generator state and the rng builtin, which reports, seeds and switches it.
#include "rng_state.hpp"

#include <chrono>
#include <cmath>
#include <cstring>
#include <sstream>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "array/array_builtins.hpp"
#include "random_builtins.hpp"

namespace zelv::internal {

namespace {

const char* const kind_names[] = {"twister", "linear", "subtract"};

}  // namespace

const char* rng_state::generator_name() const {
    return static_cast<unsigned>(kind_) < 3 ? kind_names[kind_] : "";
}

void rng_state::set_generator(int kind) {
    if (static_cast<unsigned>(kind) < 3) kind_ = kind;
}

void rng_state::seed(std::uint64_t value) {
    seed_ = value;
    // The engines take the seed as a 64-bit word (their result type here).
    switch (kind_) {
        case rng_twister: twister_.seed(value); break;
        case rng_linear: linear_.seed(value); break;
        case rng_subtract: subtract_.seed(value); break;
        default: break;
    }
}

twister_block::twister_block(std::mt19937& engine) : engine_(engine) {
    // The engine's text form: its n state words, then its position.
    std::stringstream text;
    text << engine;
    for (auto& w : x_) {
        unsigned long v = 0;
        text >> v;
        w = static_cast<std::uint32_t>(v);
    }
    text >> p_;
    // Words the engine has tempered but not handed out yet.
    for (int i = p_; i < n; ++i) out_[i] = temper(x_[i]);
}

twister_block::~twister_block() {
    std::stringstream text;
    for (const auto w : x_) text << w << ' ';
    text << p_;
    text >> engine_;
}

namespace {

using v4 = std::uint32_t __attribute__((vector_size(16)));

inline v4 load(const std::uint32_t* p) {
    v4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(std::uint32_t* p, v4 v) { std::memcpy(p, &v, sizeof v); }

// One twist step of words k (x[k] and x[k+1] for the high and low bits, x[k+397] to mix in).
inline v4 twist_step(v4 xk, v4 xk1, v4 xm) {
    const v4 y = (xk & 0x80000000u) | (xk1 & 0x7fffffffu);
    return xm ^ (y >> 1) ^ (-(y & 1u) & 0x9908b0dfu);
}

inline v4 temper4(v4 z) {
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    return z ^ (z >> 18);
}

}  // namespace

std::uint32_t twister_block::temper(std::uint32_t z) {
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    return z ^ (z >> 18);
}

void twister_block::refill() {
    constexpr int m = 397;
    int k = 0;
    // Words 0..226 mix in old words 397..623; 227..622 mix in the new words 0..395.
    for (; k + 4 <= n - m; k += 4) store(x_ + k, twist_step(load(x_ + k), load(x_ + k + 1), load(x_ + k + m)));
    for (; k < n - m; ++k) {
        const std::uint32_t y = (x_[k] & 0x80000000u) | (x_[k + 1] & 0x7fffffffu);
        x_[k] = x_[k + m] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    }
    // 396 words, a whole number of steps of four.
    static_assert((n - 1 - (n - m)) % 4 == 0);
    for (; k < n - 1; k += 4) store(x_ + k, twist_step(load(x_ + k), load(x_ + k + 1), load(x_ + k + m - n)));
    const std::uint32_t y = (x_[n - 1] & 0x80000000u) | (x_[0] & 0x7fffffffu);
    x_[n - 1] = x_[m - 1] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    for (int i = 0; i < n; i += 4) store(out_ + i, temper4(load(x_ + i)));
    p_ = 0;
}

rng_state& global_rng_state() {
    static rng_state state;
    return state;
}

int generator_kind_from_name(const std::string& name) {
    for (int k = 0; k < 3; ++k)
        if (name == kind_names[k]) return k;
    return -1;
}

namespace {

bool output_not_taken(const std::shared_ptr<za_obj>& slot) {
    return slot && slot->type() == ZA_VOID && slot->has_payload() && (slot->payload<za_void_flag>() & 1);
}

// A whole number that a seed cannot hold: 2^63 or more, as a real scalar or an uint64.
bool seed_beyond_range(const za_obj& v) {
    const int t = v.type();
    if (t != ZA_DOUBLE && t != ZA_SINGLE && t != ZA_UINT64 && t != ZA_SPARSE_DOUBLE && t != ZA_SPARSE_SINGLE) return false;
    try {
        const double x = v.as_double();
        return std::isfinite(x) && std::trunc(x) == x && x >= 9223372036854775808.0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool random_text_arg(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
}

void builtin_rng(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 0, 2);
    rng_state& state = global_rng_state();
    auto* report = new structure();
    auto s = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), report);
    report->set_field("Seed", std::make_shared<const za_obj>(za_obj(static_cast<long>(state.seed_value()))), false);
    report->set_field("Type", std::make_shared<const za_obj>(za_obj(state.generator_name())), false);
    if (in.empty()) {
        out[0] = s;
        return;
    }
    const char* bad_first = "参数 1 必须为非负整数，或为 'default' 或 'shuffle'。";
    int kind = state.generator();
    std::uint64_t seed = 0;
    if (random_text_arg(*in[0])) {
        const std::string word = in[0]->as_string();
        if (word == "default") {
            if (in.size() > 1) msg::arg_error("参数 1 为 'default' 时，不需要有第二个参数。");
            kind = rng_twister;
        } else if (word == "shuffle") {
            // The same clock as datetime('now'): time() reads a coarser one that lags it by up to a tick.
            seed = static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        } else {
            msg::arg_error(bad_first);
        }
    } else {
        long v = 0;
        try {
            v = in[0]->as_int();
        } catch (const std::exception&) {
            if (seed_beyond_range(*in[0])) msg::arg_error("种子值必须为小于 2^63 的非负整数。");
            msg::arg_error(bad_first);
        }
        if (v < 0) msg::arg_error("种子值必须为非负整数。");
        seed = static_cast<std::uint64_t>(v);
    }
    if (in.size() > 1) {
        const char* bad_second = "参数 2 不是合法的随机数发生器名称。";
        if (!random_text_arg(*in[1])) msg::arg_error(bad_second);
        kind = generator_kind_from_name(in[1]->as_string());
        if (kind < 0) msg::arg_error(bad_second);
    }
    state.set_generator(kind);
    state.seed(seed);
    if (!output_not_taken(out[0])) out[0] = s;
}

}  // namespace zelv::internal
