// Real bases of the eigenspaces behind a complex solver's vectors: each vector turned to its
// most real phase, then a pivoted Gram-Schmidt over the real and imaginary parts of a cluster.
#include "sparse_basic_algorithms/real_vectors.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace zelv::internal {

namespace {

// Equal keys within this fraction of the largest one form a cluster. Grouping close but distinct
// values costs nothing: their turned vectors are real already and come out unchanged.
constexpr double cluster_tolerance = 1e-8;
// Entries of a unit vector below this are taken for rounding noise when the sign is chosen.
constexpr double sign_threshold = 1e-10;

struct candidate {
    std::vector<double> x;      // the vector
    std::vector<double> bx;     // B*x with a metric, else empty
    std::vector<double> f;      // the follower's matching combination
    bool used = false;
};

double dot(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

void axpy(double alpha, const std::vector<double>& x, std::vector<double>& y)
{
    for (std::size_t i = 0; i < y.size(); ++i) y[i] += alpha * x[i];
}

// <a, b> in the metric (B*a is kept beside a).
double inner(const candidate& a, const candidate& b) { return dot(a.bx.empty() ? a.x : a.bx, b.x); }

void subtract(double alpha, const candidate& q, candidate& c)
{
    axpy(-alpha, q.x, c.x);
    if (!q.bx.empty()) axpy(-alpha, q.bx, c.bx);
    if (!q.f.empty()) axpy(-alpha, q.f, c.f);
}

void scale(double s, candidate& c)
{
    for (double& e : c.x) e *= s;
    for (double& e : c.bx) e *= s;
    for (double& e : c.f) e *= s;
}

}  // namespace

void real_vectors(const double* keys, long n, long m, const std::complex<double>* v, double* out,
                  const real_metric& metric, long fn, const std::complex<double>* follower, double* fout)
{
    std::vector<long> order(static_cast<std::size_t>(m));
    std::iota(order.begin(), order.end(), 0L);
    std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return keys[a] < keys[b]; });
    double largest = 0;
    for (long j = 0; j < m; ++j) largest = std::max(largest, std::abs(keys[j]));
    const double tol = cluster_tolerance * largest;

    for (long start = 0; start < m;) {
        long end = start + 1;
        while (end < m && keys[order[end]] - keys[order[end - 1]] <= tol) ++end;
        std::vector<long> cols(order.begin() + start, order.begin() + end);
        std::sort(cols.begin(), cols.end());
        const long p = end - start;
        start = end;

        // Candidates: the real parts, then the imaginary parts, of the cluster's vectors, each
        // turned by e^(-i*phi) with phi = arg(sum v_k^2)/2, the phase that makes it most real.
        std::vector<candidate> cand(2 * static_cast<std::size_t>(p));
        for (long t = 0; t < p; ++t) {
            const std::complex<double>* col = v + cols[t] * n;
            std::complex<double> squares = 0;
            for (long i = 0; i < n; ++i) squares += col[i] * col[i];
            const std::complex<double> turn = std::polar(1.0, -std::arg(squares) / 2);
            candidate& re = cand[t];
            candidate& im = cand[p + t];
            re.x.resize(n);
            im.x.resize(n);
            for (long i = 0; i < n; ++i) {
                const std::complex<double> z = col[i] * turn;
                re.x[i] = z.real();
                im.x[i] = z.imag();
            }
            if (follower) {
                const std::complex<double>* fcol = follower + cols[t] * fn;
                re.f.resize(fn);
                im.f.resize(fn);
                for (long i = 0; i < fn; ++i) {
                    const std::complex<double> z = fcol[i] * turn;
                    re.f[i] = z.real();
                    im.f[i] = z.imag();
                }
            }
        }
        if (metric)
            for (candidate& c : cand) {
                c.bx.resize(n);
                metric(c.x.data(), c.bx.data());
            }

        std::vector<const candidate*> basis;
        for (long step = 0; step < p; ++step) {
            candidate* best = nullptr;
            double best_norm = 0;
            for (candidate& c : cand) {
                if (c.used) continue;
                const double norm = inner(c, c);
                if (!best || norm > best_norm) best = &c, best_norm = norm;
            }
            // A second pass against the basis keeps it orthogonal to working precision.
            for (const candidate* q : basis) subtract(inner(*q, *best), *q, *best);
            const double norm = inner(*best, *best);
            if (!(norm > 0)) break;
            scale(1 / std::sqrt(norm), *best);
            best->used = true;
            for (candidate& c : cand)
                if (!c.used) subtract(inner(*best, c), *best, c);
            basis.push_back(best);
        }
        for (long t = 0; t < p; ++t) {
            double* o = out + cols[t] * n;
            double* fo = follower ? fout + cols[t] * fn : nullptr;
            if (t < static_cast<long>(basis.size())) {
                const candidate& q = *basis[t];
                // The sign is free: the first entry clear of rounding noise comes out positive.
                const auto lead = std::find_if(q.x.begin(), q.x.end(), [](double e) { return std::abs(e) > sign_threshold; });
                const double sign = lead != q.x.end() && *lead < 0 ? -1.0 : 1.0;
                std::transform(q.x.begin(), q.x.end(), o, [sign](double e) { return sign * e; });
                if (fo) std::transform(q.f.begin(), q.f.end(), fo, [sign](double e) { return sign * e; });
            } else {
                std::fill(o, o + n, 0.0);
                if (fo) std::fill(fo, fo + fn, 0.0);
            }
        }
    }
}

}  // namespace zelv::internal
