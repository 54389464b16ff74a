#pragma once
// Real eigenvectors and singular vectors from a complex solver's output. Each computed vector
// carries an arbitrary complex phase, and within a repeated eigenvalue the solver may return any
// complex basis of the eigenspace; the real space behind them is rebuilt cluster by cluster.
#include <complex>
#include <functional>

namespace zelv::internal {

// x -> B*x (n entries each way), for the inner product x'*B*y.
using real_metric = std::function<void(const double* x, double* y)>;

// v: n x m complex columns, column j belonging to the value keys[j] of a real problem. Writes n x m
// real columns to out that span the same real spaces, orthonormal (B-orthonormal with a metric)
// within each cluster of equal keys. follower (fn x m), when given, is a companion of v under a
// real linear map (U beside V in A*V = U*S) and receives the same real combinations in fout.
void real_vectors(const double* keys, long n, long m, const std::complex<double>* v, double* out,
                  const real_metric& metric = {}, long fn = 0, const std::complex<double>* follower = nullptr,
                  double* fout = nullptr);

}  // namespace zelv::internal
