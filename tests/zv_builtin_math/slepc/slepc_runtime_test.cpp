// The SLEPc runtime under zelv_eig and zelv_svd: the caller's signal handlers survive its start,
// it starts once per process, and a failing solver call raises the library's message with no
// output written.
#include <cmath>
#include <complex>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <slepcsys.h>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../../support/builtin_calls.hpp"

namespace {

int starts = 0;

}  // namespace

// Seen by the library ahead of SLEPc's own definition; counts and forwards.
extern "C" PetscErrorCode SlepcInitialize(int* argc, char*** args, const char file[], const char help[])
{
    ++starts;
    using start_fn = PetscErrorCode (*)(int*, char***, const char*, const char*);
    static const auto next = reinterpret_cast<start_fn>(dlsym(RTLD_NEXT, "SlepcInitialize"));
    return next(argc, args, file, help);
}

namespace {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

// The n x n tridiagonal [-1 2 -1] matrix; real matrices are solved by the real-scalar build, complex
// ones by the complex build that this program links (and whose starts it counts).
template <class T = double> value tridiagonal(long n)
{
    std::vector<zelv::triplet<T>> t;
    for (long i = 0; i < n; ++i) {
        t.push_back({T(2.0), i, i});
        if (i + 1 < n) t.push_back({T(-1.0), i + 1, i}), t.push_back({T(-1.0), i, i + 1});
    }
    const int code = std::is_same_v<T, double> ? zelv::ZA_SPARSE_DOUBLE : zelv::ZA_SPARSE_COMPLEX_DOUBLE;
    return std::make_shared<const za_obj>(code, new zelv::sparse_matrix<T>(t, n, n));
}

value complex_tridiagonal(long n) { return tridiagonal<std::complex<double>>(n); }

// A checked build's loader refuses the real-scalar module's own scope: real problems then go to
// the complex build too.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool real_build_used = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool real_build_used = false;
#else
constexpr bool real_build_used = true;
#endif
#else
constexpr bool real_build_used = true;
#endif

value scalar(double v) { return std::make_shared<const za_obj>(za_obj(v)); }

// Runs the builtin with `outputs` fresh slots; the message it raised, or "".
std::string run(const char* name, std::vector<value> in, std::vector<std::shared_ptr<za_obj>>& out)
{
    try {
        zelv::lookup_builtin_function(name)(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

void on_signal(int) {}
void on_signal_info(int, siginfo_t*, void*) {}

TEST(SlepcRuntime, SignalDispositionsSurviveTheFirstSolve)
{
    enum kind { plain, with_info, ignored, left_default };
    struct case_t {
        int signal;
        kind how;
    };
    // Handlers the interpreter sets, and dispositions left at their default, which the libraries
    // would otherwise take for their own.
    const case_t cases[] = {{SIGINT, plain},      {SIGSEGV, with_info},    {SIGPIPE, ignored},
                            {SIGFPE, with_info},  {SIGHUP, plain},         {SIGQUIT, plain},
                            {SIGCHLD, plain},     {SIGBUS, left_default},  {SIGILL, left_default},
                            {SIGABRT, left_default}, {SIGTERM, left_default}};
    struct sigaction before[std::size(cases)] = {};
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        struct sigaction sa {};
        if (cases[c].how == with_info) {
            sa.sa_sigaction = on_signal_info;
            sa.sa_flags = SA_SIGINFO;
        } else {
            sa.sa_handler = cases[c].how == ignored ? SIG_IGN : cases[c].how == left_default ? SIG_DFL : on_signal;
        }
        if (cases[c].how != left_default) sigaddset(&sa.sa_mask, SIGTERM);
        ASSERT_EQ(sigaction(cases[c].signal, &sa, nullptr), 0);
        sigaction(cases[c].signal, nullptr, &before[c]);
    }
    ASSERT_EQ(starts, 0) << "the runtime must start in this test";
    // The first real solve starts the real-scalar build, the first complex one the complex build.
    const value first[] = {tridiagonal(10), complex_tridiagonal(10)};
    for (const value& a : first) {
        SCOPED_TRACE(a->type() == zelv::ZA_SPARSE_DOUBLE ? "real" : "complex");
        ASSERT_EQ(builtin_calls::failure("zelv_eig", {a, scalar(2)}), "");
        for (std::size_t c = 0; c < std::size(cases); ++c) {
            struct sigaction after {};
            sigaction(cases[c].signal, nullptr, &after);
            SCOPED_TRACE(strsignal(cases[c].signal));
            EXPECT_EQ(reinterpret_cast<void*>(after.sa_handler), reinterpret_cast<void*>(before[c].sa_handler));
            EXPECT_EQ(after.sa_flags & (SA_SIGINFO | SA_RESTART | SA_ONSTACK), before[c].sa_flags & (SA_SIGINFO | SA_RESTART | SA_ONSTACK));
            EXPECT_EQ(sigismember(&after.sa_mask, SIGTERM), sigismember(&before[c].sa_mask, SIGTERM));
        }
    }
    ASSERT_EQ(starts, 1);
}

TEST(SlepcRuntime, StartsOncePerProcess)
{
    ASSERT_EQ(starts, 0) << "the runtime must start in this test";
    EXPECT_EQ(builtin_calls::failure("zelv_svd", {complex_tridiagonal(8), scalar(1)}), "");
    EXPECT_EQ(builtin_calls::failure("zelv_eig", {complex_tridiagonal(8), scalar(2)}), "");
    EXPECT_EQ(builtin_calls::failure("zelv_eig", {complex_tridiagonal(9), scalar(1)}, 2), "");
    EXPECT_EQ(starts, 1);
}

// Real problems never start the complex build, and both builds then serve one process: a call of
// the one reaching the other's libraries (they share every name) would crash or give wrong values.
TEST(SlepcRuntime, RealAndComplexBuildsServeOneProcess)
{
    ASSERT_EQ(starts, 0) << "the runtime must start in this test";
    const long n = 40;
    const double pi = std::acos(-1.0);
    const auto top = [&](long j) { return 2.0 - 2.0 * std::cos(static_cast<double>(n + 1 - j) * pi / (n + 1)); };
    const value inputs[] = {tridiagonal(n), complex_tridiagonal(n), tridiagonal(n)};
    for (const value& a : inputs) {
        const bool real = a->type() == zelv::ZA_SPARSE_DOUBLE;
        SCOPED_TRACE(real ? "real" : "complex");
        for (const char* name : {"zelv_eig", "zelv_svd"}) {
            SCOPED_TRACE(name);
            std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
            ASSERT_EQ(run(name, {a, scalar(3)}, out), "");
            // Hermitian either way: real values.
            ASSERT_EQ(out[0]->type(), zelv::ZA_DOUBLE);
            for (long j = 0; j < 3; ++j)
                EXPECT_NEAR(out[0]->payload<zelv::matrix<double>>().data()[j], top(j + 1), 1e-12) << "value " << j;
        }
        if (real) {
            EXPECT_EQ(starts, real_build_used ? (a == inputs[0] ? 0 : 1) : 1);
        }
    }
}

// The real-scalar build reads PETSc's options at its start: one naming a solver type that does not
// exist makes its set-up call fail.
TEST(SlepcRuntime, RealSolverFailureRaisesAndWritesNoOutput)
{
    if (!real_build_used) {
        GTEST_SKIP() << "real problems go to the complex build here";
    }
    ASSERT_EQ(setenv("PETSC_OPTIONS", "-eps_type no_such_solver -svd_type no_such_solver", 1), 0);
    for (const auto& [builtin, outputs] : {std::pair{"zelv_eig", std::size_t{2}}, std::pair{"zelv_svd", std::size_t{3}}}) {
        SCOPED_TRACE(builtin);
        std::vector<std::shared_ptr<za_obj>> out;
        for (std::size_t k = 0; k < outputs; ++k) out.push_back(std::make_shared<za_obj>());
        const std::vector<std::shared_ptr<za_obj>> fresh = out;
        // Of an order the real build takes (small orders stay on the complex one).
        const std::string message = run(builtin, {tridiagonal(40), scalar(2)}, out);
        EXPECT_NE(message.find("no_such_solver"), std::string::npos) << message;
        for (std::size_t k = 0; k < outputs; ++k) EXPECT_EQ(out[k], fresh[k]) << "output " << k << " was written";
    }
    unsetenv("PETSC_OPTIONS");
    EXPECT_EQ(starts, 0);
}

// An option naming a solver type that does not exist makes the set-up call fail.
TEST(SlepcRuntime, SolverFailureRaisesAndWritesNoOutput)
{
    ASSERT_EQ(builtin_calls::failure("zelv_eig", {complex_tridiagonal(6), scalar(1)}), "");
    struct case_t {
        const char* builtin;
        const char* option;
        std::size_t outputs;
    };
    const case_t cases[] = {{"zelv_eig", "-eps_type", 2}, {"zelv_svd", "-svd_type", 3}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.builtin);
        ASSERT_EQ(PetscOptionsSetValue(nullptr, c.option, "no_such_solver"), 0);
        std::vector<std::shared_ptr<za_obj>> out;
        for (std::size_t k = 0; k < c.outputs; ++k) out.push_back(std::make_shared<za_obj>());
        const std::vector<std::shared_ptr<za_obj>> fresh = out;
        const std::string message = run(c.builtin, {complex_tridiagonal(6), scalar(2)}, out);
        ASSERT_EQ(PetscOptionsClearValue(nullptr, c.option), 0);
        EXPECT_NE(message.find("no_such_solver"), std::string::npos) << message;
        for (std::size_t k = 0; k < c.outputs; ++k) EXPECT_EQ(out[k], fresh[k]) << "output " << k << " was written";
        // With the option gone the same call succeeds again.
        EXPECT_EQ(run(c.builtin, {complex_tridiagonal(6), scalar(2)}, out), "");
    }
}

}  // namespace
