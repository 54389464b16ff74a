#!/bin/bash
# The desktop's start and its 100,000-line output beside the plain Qt Widgets program, side by side
# in one run under an X server of its own, and beside the same loop through `zelvara -r` into
# /dev/null. Both windows carry the same probe (desktop/desktop_probe.cpp). The bare document's
# insertion of the same lines (desktop/document_floor.cpp) is what any QTextDocument transcript pays.
# Each disp(k) shows three lines, so the transcript gets 300,000 lines; the plain program appends
# the 100,000 numbers alone, one line each.
# Run: bench/zv_io_qt/desktop_start_output.sh build [runs]
set -u
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
lines=100000
zelvara=$build/bin/zelvara
plain=$build/bench/bench_zv_io_qt_plain_desktop
probe=$build/bench/zv_desktop_probe.so
floor=$build/bench/bench_zv_io_qt_document_floor
for f in "$zelvara" "$plain" "$probe" "$floor"; do [ -e "$f" ] || { echo "missing $f"; exit 1; }; done
work=$(mktemp -d)
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for n in $(seq 150 199); do
    [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xpid=$!
    sleep 0.5
    if kill -0 $xpid 2>/dev/null; then export DISPLAY=:$n; break; fi
    xpid=
done
[ -n "$xpid" ] || { echo "no X server could be started"; exit 1; }
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME ZELV_FRONTEND

now() { date +%s.%N; }
val() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }

# One probed start: $1 label, $2 result file, the rest the command.
probed() {
    local out=$2
    shift 2
    rm -f "$out"
    local t0=$(now)
    ZV_PROBE_OUT=$out LD_PRELOAD=$probe timeout 300 "$@" >/dev/null 2>&1
    echo "launch $t0" >>"$out"
}

cd "$work"
: >"$work/ours.txt"
: >"$work/plain.txt"
: >"$work/batch.txt"
: >"$work/joined.txt"
: >"$work/floor.txt"
for r in $(seq 1 "$runs"); do
    ZV_PROBE_EDITOR=m_cmd ZV_PROBE_LINES=$lines ZV_PROBE_QUIT=exit probed ours "$work/o.txt" "$zelvara"
    [ -s "$work/o.txt" ] && awk -v r=$r '
        { v[$1] = $2 }
        END { printf "%.4f %.4f %.4f %.4f %.4f %.4f\n", v["pause_end"] - v["pause_start"], v["accepted"] - v["pause_end"],
              v["out_done"] - v["out_sent"], v["output_gap"], v["start_gap"], v["prompt"] - v["pause_end"] }' "$work/o.txt" >>"$work/ours.txt"
    ZV_PROBE_EDITOR=transcript ZV_PROBE_LINES=$lines ZV_PROBE_QUIT= probed plain "$work/p.txt" "$plain"
    [ -s "$work/p.txt" ] && awk '
        { v[$1] = $2 }
        END { printf "%.4f %.4f %.4f %.4f %.4f\n", v["accepted"] - v["launch"], v["out_done"] - v["out_sent"],
              v["output_gap"], v["start_gap"], v["prompt"] - v["launch"] }' "$work/p.txt" >>"$work/plain.txt"
    PLAIN_JOIN=1000 ZV_PROBE_EDITOR=transcript ZV_PROBE_LINES=$lines ZV_PROBE_QUIT= probed plain "$work/j.txt" "$plain"
    [ -s "$work/j.txt" ] && awk '{ v[$1] = $2 } END { printf "%.4f %.4f\n", v["out_done"] - v["out_sent"], v["output_gap"] }' \
        "$work/j.txt" >>"$work/joined.txt"
    a=$(now)
    "$zelvara" -r "for k = 1:$lines, disp(k); end" >/dev/null 2>&1
    b=$(now)
    "$zelvara" -r "k = 1;" >/dev/null 2>&1
    c=$(now)
    awk -v a=$a -v b=$b -v c=$c 'BEGIN { printf "%.4f %.4f\n", b - a, c - b }' >>"$work/batch.txt"
    QT_QPA_PLATFORM=offscreen "$floor" $lines >>"$work/floor.txt" 2>/dev/null
done

med() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'; }
col() { awk -v c=$2 '{ print $c }' "$1" | med; }
echo "runs: ours $(wc -l <"$work/ours.txt"), plain $(wc -l <"$work/plain.txt"), batch $(wc -l <"$work/batch.txt") of $runs (medians, seconds)"
echo "start page pause:                         $(col "$work/ours.txt" 1)"
echo "pause end to '>> ' shown (ours):          $(col "$work/ours.txt" 6)"
echo "pause end to typed line accepted (ours):  $(col "$work/ours.txt" 2)"
echo "launch to '>> ' shown (plain):            $(col "$work/plain.txt" 5)"
echo "launch to typed line accepted (plain):    $(col "$work/plain.txt" 1)"
echo "$lines lines to the transcript (ours):    $(col "$work/ours.txt" 3)"
echo "$lines lines appendPlainText (plain):     $(col "$work/plain.txt" 2)"
echo "$lines lines, 1000 a call (plain):        $(col "$work/joined.txt" 1)  (largest gap $(col "$work/joined.txt" 2))"
echo "zelvara -r loop into /dev/null (whole):   $(col "$work/batch.txt" 1)"
echo "the same output into a bare QTextDocument: $(col "$work/floor.txt" 1)"
echo "zelvara -r 'k = 1;' (whole, start cost):  $(col "$work/batch.txt" 2)"
echo "largest GUI gap during output (ours):     $(col "$work/ours.txt" 4)"
echo "largest GUI gap during output (plain):    $(col "$work/plain.txt" 3)"
echo "largest GUI gap during start (ours):      $(col "$work/ours.txt" 5)"
echo "largest GUI gap during start (plain):     $(col "$work/plain.txt" 4)"
echo "--- ours: pause, start, output, output gap, start gap, prompt"; cat "$work/ours.txt"
echo "--- plain: start, output, output gap, start gap, prompt"; cat "$work/plain.txt"
echo "--- batch: loop, start cost"; cat "$work/batch.txt"
