#pragma once
// The test matrices of the sparse LU benches, in compressed columns.
#include <algorithm>
#include <random>
#include <vector>

namespace lu_bench {

struct Csc {
    long n = 0;
    std::vector<long> p, i;
    std::vector<double> x;
};

// 5-point upwinded convection-diffusion on a k x k grid: unsymmetric values (the neighbours below,
// left, right and above weigh w[0..3], the diagonal 4), symmetric pattern.
inline Csc convection(long k, const double (&w)[4]) {
    Csc A;
    A.n = k * k;
    A.p.push_back(0);
    for (long c = 0; c < A.n; ++c) {
        const long gx = c % k, gy = c / k;
        auto add = [&](long r, double v) {
            A.i.push_back(r);
            A.x.push_back(v);
        };
        if (gy > 0) add(c - k, w[0]);
        if (gx > 0) add(c - 1, w[1]);
        add(c, 4.0);
        if (gx + 1 < k) add(c + 1, w[2]);
        if (gy + 1 < k) add(c + k, w[3]);
        A.p.push_back(static_cast<long>(A.i.size()));
    }
    return A;
}

// Random n x n with about nnz entries and a full diagonal; value(gen, r, c) gives each entry's
// value, in the order the entries are made (it may draw from the same generator).
template <class Value>
Csc random_matrix(long n, long nnz, Value value) {
    std::mt19937_64 gen(42);
    Csc A;
    A.n = n;
    A.p.push_back(0);
    const long per = nnz / n;
    std::vector<long> rows;
    for (long c = 0; c < n; ++c) {
        rows.assign(1, c);
        for (long t = 1; t < per; ++t) rows.push_back(static_cast<long>(gen() % static_cast<unsigned long>(n)));
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (long r : rows) {
            A.i.push_back(r);
            A.x.push_back(value(gen, r, c));
        }
        A.p.push_back(static_cast<long>(A.i.size()));
    }
    return A;
}

}  // namespace lu_bench
