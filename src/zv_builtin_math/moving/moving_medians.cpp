// movmedian. The moving median keeps the window's usable elements ordered from one
// position to the next: a sorted buffer (binary search and a block move per element) for windows
// of up to 1024 elements, and for longer ones a Fenwick tree over the ranks of the line's elements
// (O(log n) per step). Both hold exactly the window's elements, so the middle values are those of
// a full sort.
#include "median_rule.hpp"
#include "moving_window.hpp"
#include "window_order.hpp"

namespace zelv::internal::moving {

namespace {

template <class T> class sorted_window {
public:
    void clear() { v_.clear(); }
    void insert(const T& x) { v_.insert(std::upper_bound(v_.begin(), v_.end(), x, window_less{}), x); }
    void erase(const T& x) {
        auto it = std::lower_bound(v_.begin(), v_.end(), x, window_less{});
        while (!same_bits(*it, x)) ++it;  // equal in the order, another zero sign
        v_.erase(it);
    }
    long size() const { return static_cast<long>(v_.size()); }
    T at(long k) const { return v_[static_cast<std::size_t>(k)]; }

private:
    std::vector<T> v_;
};

// The usable elements of a line ranked once by the order; a Fenwick tree counts which ranks the
// window holds and finds the k-th of them.
template <class T> class ranked_window {
public:
    void start(const T* x, long n) {
        x_ = x;
        by_rank_.clear();
        for (long k = 0; k < n; ++k)
            if (!is_nan(x[k])) by_rank_.push_back(k);
        std::sort(by_rank_.begin(), by_rank_.end(), [x](long i, long j) { return window_less{}(x[i], x[j]); });
        rank_.assign(static_cast<std::size_t>(n), 0);
        size_ = static_cast<long>(by_rank_.size());
        for (long r = 0; r < size_; ++r) rank_[static_cast<std::size_t>(by_rank_[r])] = r;
        tree_.assign(static_cast<std::size_t>(size_) + 1, 0);
        top_ = 1;
        while (top_ * 2 <= size_) top_ *= 2;
        count_ = 0;
    }
    void insert(long k) { change(k, 1); }
    void erase(long k) { change(k, -1); }
    long size() const { return count_; }
    // The element of the k-th (from 0) rank present.
    T at(long k) const {
        long pos = 0, rest = k + 1;
        for (long step = top_; step > 0; step >>= 1)
            if (pos + step <= size_ && tree_[static_cast<std::size_t>(pos + step)] < rest) {
                pos += step;
                rest -= tree_[static_cast<std::size_t>(pos)];
            }
        return x_[by_rank_[static_cast<std::size_t>(pos)]];
    }

private:
    void change(long k, long d) {
        count_ += d;
        for (long i = rank_[static_cast<std::size_t>(k)] + 1; i <= size_; i += i & -i) tree_[static_cast<std::size_t>(i)] += d;
    }

    const T* x_ = nullptr;
    std::vector<long> by_rank_, rank_, tree_;
    long size_ = 0, top_ = 1, count_ = 0;
};

inline constexpr long sorted_window_limit = 1024;

template <class T> struct median_op {
    using R = T;
    static constexpr bool batched = false;
    static constexpr bool fill_is_nan = true;

    explicit median_op(const MovingWindowOptions& o) {
        if constexpr (has_nan_v<T>) fill_ = from_real<T>(o.fill_value);
    }
    R empty(bool) const { return fill_; }

    void start(const T* x, const line_shape& line, const nan_counts<T>&) {
        const long w = std::min(line.before + line.after + 1, line.n);
        short_ = w <= short_window;
        ranked_ = w > sorted_window_limit;
        if (ranked_) ranks_.start(x, line.n);
        else sorted_.clear();
        lo_ = 0;
        next_ = 0;
    }

    R window(const T* x, long lo, long hi, bool) {
        if (short_) {
            // A short window is sorted afresh by insertion.
            T v[short_window];
            long c = 0;
            for (long k = lo; k <= hi; ++k) {
                if (is_nan(x[k])) continue;
                long j = c++;
                for (; j > 0 && window_less{}(x[k], v[j - 1]); --j) v[j] = v[j - 1];
                v[j] = x[k];
            }
            const long h = c / 2;
            return c % 2 ? v[h] : midpoint(v[h - 1], v[h]);
        }
        for (; next_ <= hi; ++next_)
            if (!is_nan(x[next_])) ranked_ ? ranks_.insert(next_) : sorted_.insert(x[next_]);
        for (; lo_ < lo; ++lo_)
            if (!is_nan(x[lo_])) ranked_ ? ranks_.erase(lo_) : sorted_.erase(x[lo_]);
        return ranked_ ? middle(ranks_) : middle(sorted_);
    }

    template <class W> static T middle(const W& w) {
        const long c = w.size(), h = c / 2;
        return c % 2 ? w.at(h) : midpoint(w.at(h - 1), w.at(h));
    }

    static constexpr long short_window = 8;
    bool short_ = false, ranked_ = false;
    sorted_window<T> sorted_;
    ranked_window<T> ranks_;
    long lo_ = 0, next_ = 0;
    T fill_{};
};

}  // namespace

void moving_median_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt) {
    with_numeric_type(x->type(), [&]<class T>() {
        moving_window_slices<T, T, T, median_op<T>>(x, out, opt);
    });
}

}  // namespace zelv::internal::moving
