#pragma once
// The one process-wide random-number generator state: three standard engines side by side, one
// of them active, and the seed last given.
#include <cstdint>
#include <random>
#include <string>

#include "message.hpp"

namespace zelv::internal {

enum rng_kind : int { rng_twister = 0, rng_linear = 1, rng_subtract = 2 };

class rng_state {
public:
    rng_state() : twister_(0) {}

    int generator() const { return kind_; }
    std::uint64_t seed_value() const { return seed_; }
    // "" for a kind outside the three.
    const char* generator_name() const;
    // Ignores kinds outside the three; reseeds nothing.
    void set_generator(int kind);
    // Records the seed and seeds the active engine with it.
    void seed(std::uint64_t value);

    // f(engine) with the active engine; every draw of a call goes to the engine chosen here.
    template <class F> decltype(auto) with_engine(F&& f) {
        switch (kind_) {
            case rng_twister: return f(twister_);
            case rng_linear: return f(linear_);
            case rng_subtract: return f(subtract_);
            default: msg::run_error("不支持的随机数发生器。");
        }
    }

private:
    int kind_ = rng_twister;
    std::uint64_t seed_ = 0;
    std::mt19937 twister_;
    std::minstd_rand linear_;
    std::ranlux24 subtract_;
};

rng_state& global_rng_state();

// 0, 1 or 2 for "twister", "linear", "subtract" (exact case), else -1.
int generator_kind_from_name(const std::string& name);

}  // namespace zelv::internal
