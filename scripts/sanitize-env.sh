# The sanitizer options of checked runs (sourced by sanitize.sh and fuzz.sh). A report ends the
# run with a failure; leaks are reported at exit. allocator_may_return_null keeps the C
# allocation contract (a request that cannot be met returns null), which the value model turns
# into its out-of-memory message.
root=${root:-$(pwd)}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:detect_stack_use_after_return=0:strict_string_checks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
