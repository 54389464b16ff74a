// The SLEPc runtime of the sparse solvers: one start per process, the caller's signal handlers
// kept, failures returned as codes and raised with the library's message.
#include "sparse_basic_algorithms/slepc_runtime.hpp"

#include <climits>
#include <cstdio>
#include <complex>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include "message.hpp"

#if defined(ZV_SLEPC_DEFERRED)
#include <zelvara/zv_core/deferred_binding.hpp>
#if !defined(OPEN_MPI)
#error "first-use binding reads the self communicator under the MPI library's own name"
#endif
#endif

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

#if defined(ZV_SLEPC_DEFERRED)
// Opened into the global scope: MPI's components, which it opens itself, bind against it.
void* open_library() { return dlopen(ZV_SLEPC_SONAME, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE); }

void* library_symbol(const char* name) { return open_library() ? dlsym(RTLD_DEFAULT, name) : nullptr; }

// Opens the libraries before the first entry is bound, so that a missing one is an error of the
// builtin rather than of the process.
void require_library()
{
    if (open_library()) return;
    const char* why = dlerror();
    msg::run_error("无法加载 %s", (std::string(ZV_SLEPC_SONAME) + " - " + (why ? why : "")).c_str());
}
#else
void require_library() {}
#endif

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

session::session() : guard_(solve_mutex)
{
    require_library();
    check(runtime().started);
}

#if defined(ZV_SLEPC_DEFERRED)
MPI_Comm self_comm()
{
    static const auto self = static_cast<MPI_Comm>(library_symbol("ompi_mpi_comm_self"));
    return self;
}

MPI_Comm world_comm() { return *static_cast<MPI_Comm*>(library_symbol("PETSC_COMM_WORLD")); }
#else
MPI_Comm self_comm() { return PETSC_COMM_SELF; }

MPI_Comm world_comm() { return PETSC_COMM_WORLD; }
#endif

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
    check(MatCreateSeqAIJ(self_comm(), static_cast<PetscInt>(rows), static_cast<PetscInt>(cols), 0,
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

namespace real {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool checked_build = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool checked_build = true;
#else
constexpr bool checked_build = false;
#endif
#else
constexpr bool checked_build = false;
#endif

// Beside this library, by its full path.
std::string module_path()
{
    const std::string file = "libzv_slepc_real.so";
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&module_path), &info) || !info.dli_fname) return file;
    const std::string self = info.dli_fname;
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? file : self.substr(0, slash + 1) + file;
}

struct module {
    zv_slepc_real_start_fn start = nullptr;
    zv_slepc_real_finish_fn finish = nullptr;
    zv_slepc_real_eig_fn eig = nullptr;
    zv_slepc_real_svd_fn svd = nullptr;
};

// MPI goes into the global scope, where its components bind against it. The module and the
// real-scalar libraries under it search their own scope first, so that none of their calls reaches
// the complex build of the same names (which may be in the global scope), nor the other way round.
module open_module()
{
    module m;
    if (checked_build) return m;
    if (!dlopen(ZV_MPI_SONAME, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) return m;
    void* h = dlopen(module_path().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND | RTLD_NODELETE);
    if (!h) return m;
    m.start = reinterpret_cast<zv_slepc_real_start_fn>(dlsym(h, "zv_slepc_real_start"));
    m.finish = reinterpret_cast<zv_slepc_real_finish_fn>(dlsym(h, "zv_slepc_real_finish"));
    m.eig = reinterpret_cast<zv_slepc_real_eig_fn>(dlsym(h, "zv_slepc_real_eig"));
    m.svd = reinterpret_cast<zv_slepc_real_svd_fn>(dlsym(h, "zv_slepc_real_svd"));
    if (!m.start || !m.finish || !m.eig || !m.svd) m = module{};
    return m;
}

const module& loaded()
{
    static const module m = open_module();
    return m;
}

// Started once like the complex runtime, and finished before it when both run: static objects end
// in the reverse order of their starts, and the build that started MPI ends it.
struct real_runtime {
    int started = 0;
    std::string message;
    pid_t owner = 0;

    real_runtime()
    {
        char text[512] = "";
        {
            const saved_dispositions keep;
            const singleton_setting isolated;
            started = loaded().start(text, sizeof text);
        }
        message = text;
        owner = getpid();
    }
    ~real_runtime()
    {
        if (owner == getpid()) loaded().finish();
    }
    real_runtime(const real_runtime&) = delete;
    real_runtime& operator=(const real_runtime&) = delete;
};

const real_runtime& runtime()
{
    static const real_runtime r;
    return r;
}

}  // namespace

bool available() { return loaded().start != nullptr; }

session::session() : eig(loaded().eig), svd(loaded().svd), guard_(solve_mutex)
{
    check(runtime().started, runtime().message.c_str());
}

void check(int code, const char* message)
{
    if (code == 0) return;
    throw std::runtime_error(message && *message ? message : msg::format("error %d", code));
}

template <class T> rows rows_of_transposed(const sparse_matrix<T>& at)
{
    check_index_range(at.cols(), at.rows(), at.nnz());
    rows r;
    r.count = static_cast<int>(at.cols());
    r.cols = static_cast<int>(at.rows());
    r.start.resize(static_cast<std::size_t>(r.count) + 1);
    r.columns.reserve(static_cast<std::size_t>(at.nnz()));
    r.values.reserve(static_cast<std::size_t>(at.nnz()));
    for (long j = 0; j < at.cols(); ++j) {
        r.start[j] = static_cast<int>(r.columns.size());
        for (long p = at.jc()[j]; p < at.jce()[j]; ++p) {
            r.columns.push_back(static_cast<int>(at.ir()[p]));
            r.values.push_back(static_cast<double>(at.pr()[p]));
        }
    }
    r.start[r.count] = static_cast<int>(r.columns.size());
    return r;
}

template rows rows_of_transposed(const sparse_matrix<double>&);
template rows rows_of_transposed(const sparse_matrix<float>&);

}  // namespace real

template mat_handle load_transposed(const sparse_matrix<double>&);
template mat_handle load_transposed(const sparse_matrix<float>&);
template mat_handle load_transposed(const sparse_matrix<std::complex<double>>&);
template mat_handle load_transposed(const sparse_matrix<std::complex<float>>&);

}  // namespace zelv::internal::slepc

#if defined(ZV_SLEPC_DEFERRED)
// slot[0] is the jump target, slot[1] unused; the entry's name follows. The name is looked up in
// the global scope, where the libraries were opened (and where a program's own definition, as a
// test's, comes first).
extern "C" __attribute__((visibility("hidden"))) void* zv_slepc_bind(void** slot)
{
    const char* name = reinterpret_cast<const char*>(slot + 2);
    void* fn = zelv::internal::slepc::library_symbol(name);
    if (!fn) {
        const char* why = dlerror();
        std::fprintf(stderr, "zelvara: cannot bind %s of %s: %s\n", name, ZV_SLEPC_SONAME, why ? why : "");
        std::abort();
    }
    __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    return fn;
}

ZV_DEFERRED_RESOLVER(zv_slepc_resolve, zv_slepc_bind);

#define ZV_SLEPC_ENTRY(n) ZV_DEFERRED_ENTRY(n, zv_slepc_resolve, ".quad 0\n", ".hidden " #n "\n");
ZV_SLEPC_ENTRY(SlepcInitialize)
ZV_SLEPC_ENTRY(SlepcFinalize)
ZV_SLEPC_ENTRY(PetscPushErrorHandler)
ZV_SLEPC_ENTRY(PetscReturnErrorHandler)
ZV_SLEPC_ENTRY(PetscErrorMessage)
ZV_SLEPC_ENTRY(MatCreateSeqAIJ)
ZV_SLEPC_ENTRY(MatSetValues)
ZV_SLEPC_ENTRY(MatAssemblyBegin)
ZV_SLEPC_ENTRY(MatAssemblyEnd)
ZV_SLEPC_ENTRY(MatCreateVecs)
ZV_SLEPC_ENTRY(MatDestroy)
ZV_SLEPC_ENTRY(VecGetSize)
ZV_SLEPC_ENTRY(VecGetArrayRead)
ZV_SLEPC_ENTRY(VecRestoreArrayRead)
ZV_SLEPC_ENTRY(VecDestroy)
ZV_SLEPC_ENTRY(EPSCreate)
ZV_SLEPC_ENTRY(EPSSetOperators)
ZV_SLEPC_ENTRY(EPSSetDimensions)
ZV_SLEPC_ENTRY(EPSSetTolerances)
ZV_SLEPC_ENTRY(EPSSetProblemType)
ZV_SLEPC_ENTRY(EPSSetFromOptions)
ZV_SLEPC_ENTRY(EPSSolve)
ZV_SLEPC_ENTRY(EPSGetConverged)
ZV_SLEPC_ENTRY(EPSGetEigenpair)
ZV_SLEPC_ENTRY(EPSDestroy)
ZV_SLEPC_ENTRY(SVDCreate)
ZV_SLEPC_ENTRY(SVDSetOperators)
ZV_SLEPC_ENTRY(SVDSetDimensions)
ZV_SLEPC_ENTRY(SVDSetTolerances)
ZV_SLEPC_ENTRY(SVDSetProblemType)
ZV_SLEPC_ENTRY(SVDSetType)
ZV_SLEPC_ENTRY(SVDSetFromOptions)
ZV_SLEPC_ENTRY(SVDSolve)
ZV_SLEPC_ENTRY(SVDGetConverged)
ZV_SLEPC_ENTRY(SVDGetSingularTriplet)
ZV_SLEPC_ENTRY(SVDDestroy)
#endif
