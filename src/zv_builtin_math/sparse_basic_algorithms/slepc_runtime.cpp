// The SLEPc runtime of the sparse solvers: one start per process, the caller's signal handlers
// kept, failures returned as codes and raised with the library's message.
#include "sparse_basic_algorithms/slepc_runtime.hpp"

#include <climits>
#include <complex>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "message.hpp"

namespace zelv::internal::slepc {

namespace {

// The dispositions of every signal that can be queried, put back after the libraries start:
// PETSc and MPI install handlers of their own (SIGSEGV, SIGFPE, SIGPIPE, SIGHUP, SIGBUS ...).
class saved_dispositions {
public:
    saved_dispositions()
    {
        for (int s = 1; s < NSIG; ++s) known_[s] = sigaction(s, nullptr, &actions_[s]) == 0;
    }
    ~saved_dispositions()
    {
        for (int s = 1; s < NSIG; ++s)
            if (known_[s] && s != SIGKILL && s != SIGSTOP) sigaction(s, &actions_[s], nullptr);
    }
    saved_dispositions(const saved_dispositions&) = delete;
    saved_dispositions& operator=(const saved_dispositions&) = delete;

private:
    struct sigaction actions_[NSIG] {};
    bool known_[NSIG] = {};
};

// Set for the start only, unless the user set it: a single process started without a launcher
// then needs no daemon process beside it.
class singleton_setting {
public:
    singleton_setting() : set_(std::getenv(name) == nullptr)
    {
        if (set_) setenv(name, "1", 0);
    }
    ~singleton_setting()
    {
        if (set_) unsetenv(name);
    }
    singleton_setting(const singleton_setting&) = delete;
    singleton_setting& operator=(const singleton_setting&) = delete;

private:
    static constexpr const char* name = "OMPI_MCA_ess_singleton_isolated";
    bool set_;
};

struct slepc_runtime {
    PetscErrorCode started = 0;
    bool initialized = false;
    pid_t owner = 0;

    slepc_runtime()
    {
        static char program[] = "zelvara";
        static char no_handler[] = "-no_signal_handler";
        static char* arguments[] = {program, no_handler, nullptr};
        int count = 2;
        char** vector = arguments;
        {
            const saved_dispositions keep;
            const singleton_setting isolated;
            started = SlepcInitialize(&count, &vector, nullptr, nullptr);
        }
        initialized = true;
        owner = getpid();
        // Failures come back as codes; nothing is printed and nothing aborts.
        if (started == 0) started = PetscPushErrorHandler(PetscReturnErrorHandler, nullptr);
    }
    ~slepc_runtime()
    {
        // A child made by fork shares the parent's libraries but not its MPI session.
        if (initialized && owner == getpid()) SlepcFinalize();
    }
    slepc_runtime(const slepc_runtime&) = delete;
    slepc_runtime& operator=(const slepc_runtime&) = delete;
};

const slepc_runtime& runtime()
{
    static const slepc_runtime r;
    return r;
}

std::mutex solve_mutex;

template <class T> PetscScalar to_scalar(const T& v)
{
    if constexpr (std::is_same_v<T, std::complex<float>>)
        return PetscScalar(static_cast<double>(v.real()), static_cast<double>(v.imag()));
    else
        return PetscScalar(v);
}

}  // namespace

void ensure_slepc_runtime() { runtime(); }

session::session() : guard_(solve_mutex) { check(runtime().started); }

void check(PetscErrorCode code)
{
    if (code == 0) return;
    const char* text = nullptr;
    char* specific = nullptr;
    PetscErrorMessage(code, &text, &specific);
    std::string message = specific && std::strlen(specific) > 0 && std::strcmp(specific, " ") != 0 ? specific : "";
    if (message.empty()) message = text ? text : msg::format("error %d", static_cast<int>(code));
    throw std::runtime_error(message);
}

void check_index_range(long rows, long cols, long stored)
{
    if (rows > INT_MAX || cols > INT_MAX || stored > INT_MAX)
        msg::arg_error("稀疏矩阵的维度和非零元个数不能超过 2147483647。");
}

template <class T> mat_handle load_transposed(const sparse_matrix<T>& at)
{
    const long rows = at.cols(), cols = at.rows();
    const long* jc = at.jc();
    const long* jce = at.jce();
    const long* ir = at.ir();
    const T* pr = at.pr();
    check_index_range(rows, cols, at.nnz());
    std::vector<PetscInt> counts(static_cast<std::size_t>(rows));
    long longest = 0;
    for (long j = 0; j < rows; ++j) {
        counts[j] = static_cast<PetscInt>(jce[j] - jc[j]);
        longest = std::max(longest, jce[j] - jc[j]);
    }
    mat_handle m;
    check(MatCreateSeqAIJ(PETSC_COMM_SELF, static_cast<PetscInt>(rows), static_cast<PetscInt>(cols), 0,
                          counts.data(), m.out()));
    {
        std::vector<PetscInt> index(static_cast<std::size_t>(longest));
        std::vector<PetscScalar> value(static_cast<std::size_t>(longest));
        for (long j = 0; j < rows; ++j) {
            const PetscInt c = counts[j];
            if (c == 0) continue;
            for (PetscInt t = 0; t < c; ++t) {
                index[t] = static_cast<PetscInt>(ir[jc[j] + t]);
                value[t] = to_scalar(pr[jc[j] + t]);
            }
            const PetscInt row = static_cast<PetscInt>(j);
            check(MatSetValues(m.get(), 1, &row, c, index.data(), value.data(), INSERT_VALUES));
        }
    }
    check(MatAssemblyBegin(m.get(), MAT_FINAL_ASSEMBLY));
    check(MatAssemblyEnd(m.get(), MAT_FINAL_ASSEMBLY));
    return m;
}

template mat_handle load_transposed(const sparse_matrix<double>&);
template mat_handle load_transposed(const sparse_matrix<float>&);
template mat_handle load_transposed(const sparse_matrix<std::complex<double>>&);
template mat_handle load_transposed(const sparse_matrix<std::complex<float>>&);

}  // namespace zelv::internal::slepc
