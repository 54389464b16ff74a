#!/usr/bin/env python3
"""Writes one of the two grammars from grammar.yy.in.

usage: gen_grammar.py TEMPLATE OUTPUT lang|mfile
       gen_grammar.py --fix-names PARSER.cpp PARSER.hpp

Lines between "%%if lang" and "%%endif" belong to the language grammar only, lines between
"%%if mfile" and "%%endif" to the source-file grammar only (no nesting). @NS@, @PARSER@ and
@SOURCE@ become the grammar's namespace, parser class and token-source class.
"""
import re
import sys

NAMES = {
    "lang": {"@NS@": "yy", "@PARSER@": "mparser", "@SOURCE@": "token_source"},
    "mfile": {"@NS@": "mf", "@PARSER@": "mfpar", "@SOURCE@": "token_source"},
}


def generate(text, variant):
    out = []
    keep = True
    inside = False
    for number, line in enumerate(text.splitlines(keepends=True), 1):
        stripped = line.strip()
        if stripped.startswith("%%if "):
            if inside:
                raise SystemExit(f"line {number}: nested %%if")
            inside = True
            keep = stripped.split()[1] == variant
            out.append("\n")  # keeps bison's line numbers equal to the template's
            continue
        if stripped == "%%endif":
            if not inside:
                raise SystemExit(f"line {number}: %%endif without %%if")
            inside = False
            keep = True
            out.append("\n")
            continue
        out.append(line if keep else "\n")
    if inside:
        raise SystemExit("unterminated %%if")
    result = "".join(out)
    for key, value in NAMES[variant].items():
        result = result.replace(key, value)
    return result


# Token names that begin with a single quote ("';'", "','", "';' ") print with their double quotes
# in the expected-token messages. Written as the bare quoted text they print like the
# single-character kinds they stand beside (yytnamerr_ leaves names starting with ' alone).
QUOTED_ALIAS = re.compile(r'"\\"(\'[^"\\]*)\\""')


# The token kinds get a fixed underlying type, so that every int a scanner hands the parser is a
# value of the type (one outside the grammar then translates to the undefined symbol; without
# it, converting such a number would be undefined behaviour).
TOKEN_ENUM = re.compile(r"enum token_kind_type\n")


def fix_names(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    fixed = QUOTED_ALIAS.sub(r'"\1"', text)
    fixed = TOKEN_ENUM.sub("enum token_kind_type : int\n", fixed)
    with open(path, "w", encoding="utf-8") as f:
        f.write(fixed)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--fix-names":
        for path in sys.argv[2:]:
            fix_names(path)
        return
    if len(sys.argv) != 4 or sys.argv[3] not in NAMES:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        text = generate(f.read(), sys.argv[3])
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
