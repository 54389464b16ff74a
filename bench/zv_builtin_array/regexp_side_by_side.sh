#!/usr/bin/env bash
# Regular expressions run by the real binary, by Debian's python3 (re) and by a bare PCRE2 loop
# (JIT, the same limits, each match's tokens copied out), each a whole process, for timing the
# three side by side:
#   bash bench/zv_builtin_array/regexp_side_by_side.sh zv|py|pcre CASE REPEATS [path/to/zelvara]
# CASE: tokens ('(\w+)=(\w+)' over 10 MB of 'key1=val1; ', 909091 matches, every match's two
# tokens), rep (every 'a' of 'ab ' * 1e6 replaced by 'xy', 1e6 matches), cells ('\d+' matched
# in each of 1e5 short texts, one compiled pattern). REPEATS 0 measures the set-up alone.
set -euo pipefail
side=$1 case=$2 reps=$3
zelvara=$(realpath "${4:-build/bin/zelvara}")
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

case $side in
zv)
  case $case in
    tokens) setup="s = repmat('key1=val1; ', 1, 909091);" body="t = regexp(s, '(\w+)=(\w+)', 'tokens');" ;;
    rep) setup="s = repmat('ab ', 1, 1000000);" body="r = regexprep(s, 'a', 'xy');" ;;
    cells) setup="c = repmat({'item 42 of 7'}, 1, 100000);" body="m = regexp(c, '\d+', 'match');" ;;
  esac
  exec "$zelvara" -r "$setup for r = 1:$reps, $body end" ;;
py)
  case $case in
    tokens) setup="s = 'key1=val1; ' * 909091" body="t = [m.groups() for m in re.finditer(r'(\w+)=(\w+)', s)]" ;;
    rep) setup="s = 'ab ' * 1000000" body="r = re.sub('a', 'xy', s)" ;;
    cells) setup="c = ['item 42 of 7'] * 100000" body="p = re.compile(r'\d+'); m = [p.findall(t) for t in c]" ;;
  esac
  exec /usr/bin/python3 -c "import re
$setup
for r in range($reps):
    $body" ;;
pcre)
  [ "$case" = tokens ] || { echo "the bare loop runs the tokens case only" >&2; exit 2; }
  bin=${TMPDIR:-/tmp}/zv_regexp_bare_loop
  if [ ! -x "$bin" ]; then
    cat > "$bin.cpp" <<'CPP'
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
int main(int argc, char** argv) {
    const int reps = std::atoi(argv[1]);
    std::string s;
    for (int i = 0; i < 909091; ++i) s += "key1=val1; ";
    for (int r = 0; r < reps; ++r) {
        int err; PCRE2_SIZE off;
        pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>("(\\w+)=(\\w+)"), PCRE2_ZERO_TERMINATED,
                                         PCRE2_DUPNAMES | PCRE2_DOTALL, &err, &off, nullptr);
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
        pcre2_match_context* ctx = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(ctx, 10000000);
        pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
        std::vector<std::vector<std::string>> tokens;
        PCRE2_SIZE start = 0;
        while (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), start, 0, md, ctx) > 0) {
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
            tokens.push_back({s.substr(ov[2], ov[3] - ov[2]), s.substr(ov[4], ov[5] - ov[4])});
            start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
        }
        pcre2_match_data_free(md);
        pcre2_match_context_free(ctx);
        pcre2_code_free(code);
    }
}
CPP
    g++ -O2 -o "$bin" "$bin.cpp" $(pkg-config --cflags --libs libpcre2-8)
  fi
  exec "$bin" "$reps" ;;
esac
