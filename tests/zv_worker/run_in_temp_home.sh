#!/bin/sh
# Runs a test program with HOME in a fresh temporary folder, removed afterwards: the runtime
# library reads and writes its settings and logs under HOME as soon as it is loaded.
home=$(mktemp -d "${TMPDIR:-/tmp}/zvhome.XXXXXX") || exit 1
HOME="$home" LANG=C LC_ALL= "$@"
status=$?
rm -rf "$home"
exit $status
