# The sanitizer options of checked runs (sourced by sanitize.sh and fuzz.sh). A report ends the
# run with a failure; leaks are reported at exit. allocator_may_return_null keeps the C
# allocation contract (a request that cannot be met returns null), which the value model turns
# into its out-of-memory message.
root=${root:-$(pwd)}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:detect_stack_use_after_return=0:strict_string_checks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# use_tls=0: in some runs the scan's walk of thread-local storage crashes the scanner itself
# ("Tracer caught signal 11" at exit, with this compiler's runtime and the C library's dynamic
# thread storage); what only thread storage holds at exit is the loader's own bookkeeping,
# silenced in sanitize.supp. Thread-local objects of ours are destroyed before the scan.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0:use_tls=0"
# The OpenMP runtimes (ours and the BLAS library's) keep worker threads and state that their
# unloading, with the builtin libraries at exit, leaves behind: the exit-time leak scan would
# read the threads' freed thread-local blocks and crash, or report the runtime's lost state.
# Loaded first, they stay for the whole run.
# The pixel library under the graphics library's vector renderer keeps its tables in blocks
# that only its own statics point to, and the HDF5 library (which the file library loads) its
# per-thread error stacks in thread keys: unloaded with the builtin libraries, their blocks
# would be reported as lost with no frame to tell them by. They are loaded first too (the HDF5
# blocks are then left by name in sanitize.supp).
for lib in /lib/x86_64-linux-gnu/libgomp.so.1 /lib/x86_64-linux-gnu/libomp.so.5 /lib/x86_64-linux-gnu/libpixman-1.so.0 \
           /lib/x86_64-linux-gnu/libhdf5_serial.so.103; do
  if [ -e "$lib" ]; then LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD }$lib"; fi
done
export LD_PRELOAD
# The checked build has two OpenMP runtimes (the compiler's for our loops, the C library's for
# the BLAS library), each with a team of every core, while ctest runs a test per core: their
# waiting threads then crowd the machine (a 2-second test took 26 s). Two threads per team still
# take every parallel path.
export OMP_NUM_THREADS=${OMP_NUM_THREADS:-2}
# Language tests run several times slower under the sanitizers.
export ZV_SCRIPT_TIMEOUT=${ZV_SCRIPT_TIMEOUT:-300}

# fuzz_asan_options TARGET: the options of a fuzz target's runs. Arrays beyond the cap are refused
# as out of memory, below the fuzzer's own memory limit; the value model maps its large blocks
# itself, so the targets give it the same cap (fuzz/fuzz_input.cpp). The evaluation target runs without leak
# scans: its interpreter keeps caches from input to input, so a per-input count means nothing;
# the checked language tests scan the interpreter's leaks at each program's exit instead.
fuzz_asan_options() {
  local options="$ASAN_OPTIONS:max_allocation_size_mb=1024"
  [ "$1" = eval ] && options="$options:detect_leaks=0"
  echo "$options"
}
