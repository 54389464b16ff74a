#!/usr/bin/env bash
# Builds the checked tree in build-sanitize/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# libFuzzer coverage hooks) and runs every unit and language test there. Extra arguments go to
# CMake's configure step. The same build holds the fuzz targets that scripts/fuzz.sh runs.
#   scripts/sanitize.sh thread [ARGS]: the thread checker instead, in build-tsan/, over the code
#   that more than one thread runs: the graphics library and its window tests (figures made,
#   changed and deleted by one thread while the GUI thread shows and paints them), and the
#   workspace lock's tests (workspace keys asked by a worker and the GUI thread while the command
#   loop evaluates). Only those targets are built, which keeps the run to a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

if [ "${1:-}" = thread ]; then
  shift
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZV_SANITIZE=thread "$@" > build-tsan-configure.log 2>&1 || { cat build-tsan-configure.log; exit 1; }
  cmake --build build-tsan --parallel "$jobs" --target test_zv_builtin_graph_window test_zv_main_workspace_lock
  test_home=$(mktemp -d)
  trap 'rm -rf "$test_home"' EXIT
  # Every report fails the run; reports from inside the toolkit and the renderer are left out.
  export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
  HOME="$test_home" bash tests/support/with_xvfb.sh build-tsan/tests/bin/test_zv_builtin_graph_window
  HOME="$test_home" build-tsan/tests/bin/test_zv_main_workspace_lock
  exit $?
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZV_SANITIZE=address,undefined -DZV_FUZZ=ON "$@" > build-sanitize-configure.log 2>&1 \
  || { cat build-sanitize-configure.log; exit 1; }
cmake --build build-sanitize --parallel "$jobs"

source scripts/sanitize-env.sh
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
# Known faults of the checked run, each still to be fixed; every other test must pass here.
known=(
  # the BLAS library's complex matrix-vector kernel (inside zgesvd, reached from norm) reads past
  # the end of the matrix it is given; the checker's allocator puts some small arrays right at the
  # end of its mapped memory, so the read faults in about half of the runs (wherever the address
  # layout puts the array). The ordinary build's large blocks keep room past their end
  # (script/linalg/whole_page_blocks) and malloc has room after every chunk; the ordinary run
  # checks this script
  'script/linalg/pages_factors'
  # the checked run preloads the HDF5 library (and with it libcurl) into every program (see
  # sanitize-env.sh), so they are mapped at start; the ordinary run checks this script
  'script/interpreter/libraries_on_first_use'
  # the checker's wrapper of dlopen sits in the test program, so the loader searches bare library
  # names along the program's run path, which holds every library the fixture leaves out
  'Aggregator\.OpensThePresentLibrariesAndWarnsOfTheMissingOnesInOrder'
  'Aggregator\.WarningCarriesTheLoaderText'
  # libgit2's regular-expression library keeps blocks until the process ends; the scanner's
  # unwinding stops inside it, so no frame tells them from others; the ordinary run checks these
  # (the git dialogs' tests reach it through the git worker)
  'RepositoryTest\.BranchesAndStateFollowHead'
  'RepositoryTest\.ASecondRemoteOfOneNameFailsAndKeepsTheFirst'
  'GitRuntimeTest\.OperationsCallBackOnTheWorker'
  'GitDialogs\.ConfirmingAddsTheRemoteAndCloses'
  'GitDialogs\.AFailingRemoteShowsLibgit2sTextAndReenablesTheForm'
  'GitDialogs\.InformationWindowShowsBranchAndRemote'
)
exclude=$(IFS='|'; echo "^(${known[*]})\$")
# A test that fails once is run again: exit-time leak scans of programs with many threads are
# occasionally cut short by the scanner itself.
HOME="$test_home" ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --timeout 900 \
  --repeat until-pass:2 -E "$exclude"
