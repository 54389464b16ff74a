#pragma once
// The one process-wide random-number generator state: three standard engines side by side, one
// of them active, and the seed last given.
#include <cstdint>
#include <random>
#include <string>

#include "message.hpp"

namespace zelv::internal {

enum rng_kind : int { rng_twister = 0, rng_linear = 1, rng_subtract = 2 };

// The words of a std::mt19937 in bulk: its state is read out, advanced here (twist and
// tempering four words at a time) and written back when the block ends, so the engine then
// stands exactly where its own calls would have left it. The same words, faster.
class twister_block {
public:
    using result_type = std::mt19937::result_type;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffUL; }

    explicit twister_block(std::mt19937& engine);
    ~twister_block();
    twister_block(const twister_block&) = delete;
    twister_block& operator=(const twister_block&) = delete;

    result_type operator()() {
        if (__builtin_expect(p_ >= n, 0)) refill();
        return out_[p_++];
    }

private:
    static constexpr int n = 624;
    static std::uint32_t temper(std::uint32_t z);
    void refill();
    std::mt19937& engine_;
    alignas(16) std::uint32_t x_[n];
    alignas(16) std::uint32_t out_[n];
    int p_ = n;
};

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
    // Calls of many engine words take the twister's in bulk.
    template <class F> decltype(auto) with_engine(F&& f, long words = 0) {
        switch (kind_) {
            case rng_twister:
                if (words >= bulk_words) {
                    twister_block block(twister_);
                    return f(block);
                }
                return f(twister_);
            case rng_linear: return f(linear_);
            case rng_subtract: return f(subtract_);
            default: msg::run_error("不支持的随机数发生器。");
        }
    }

private:
    // Reading the engine out and back costs about as much as this many words.
    static constexpr long bulk_words = 1L << 14;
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
