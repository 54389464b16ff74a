#!/usr/bin/env python3
"""Turns the schema listings (schema/listings/*.listing) into a C++ unit that appends one JSON
schema fragment per type to the schema registry while the library loads.

    listings_to_fragments.py OUT.cpp SHARED.listing TYPES.listing...

A listing names each type with its property count,

    **`Line`** (56 properties; `Type` default "line")

followed by its lines: "- Shared entries: `A`, `B`." (the entries of those names in
SHARED.listing), one line per own entry, "- Read-only: ..." and "- Not yet settable: ...". An own
entry reads

    - `Name`: KIND[ or KIND...][, N elements][, may be empty][, R-by-C | R rows | C columns]
      [, at most D dimensions][, > 0 | >= 0 | from A to B | range [JSON]][, texts "a", "b"...]
      [, default JSON].

Any line that cannot be read, a count that does not match, a name listed twice or a mode line
naming a property that the type lacks stops the build with the file and line."""
import json
import re
import sys

KINDS = {
    "any value": -1, "on/off": 1, "text list": 3, "text matrix": 4, "text": 2, "number": 5,
    "vector": 6, "matrix": 7, "object": 8, "function handle": 9, "callback": 10, "table": 11,
    "logical": 12, "datetime": 13,
}
KIND_RE = "|".join(re.escape(k) for k in sorted(KINDS, key=len, reverse=True))
NAME_LIST_RE = re.compile(r"`([A-Za-z0-9_]+)`")


class ListingError(Exception):
    pass


def names_of(text):
    return NAME_LIST_RE.findall(text)


def parse_entry(body):
    """The JSON entry of one own line (the text after "`Name`: ", without the final period)."""
    m = re.match(r"((?:%s)(?: or (?:%s))*)(?:, |$)" % (KIND_RE, KIND_RE), body)
    if not m:
        raise ListingError("no kinds in %r" % body)
    kinds = [KINDS[k] for k in m.group(1).split(" or ")]
    rest = body[m.end():]
    size = rows = cols = dims = None
    may_be_empty = False
    value_range, texts, default, has_default = [], [], None, False
    while rest:
        step = None
        for pattern in (r"(\d+) elements?", r"may be empty", r"(\d+)-by-(\d+)", r"(\d+) rows?",
                        r"(\d+) columns?", r"at most (\d+) dimensions?", r">= 0", r"> 0",
                        r"from (\S+) to (\S+?)", r"range (\[[^\]]*\])", r"texts ", r"default "):
            step = re.match(pattern + (r"(?=, |$)" if not pattern.endswith(" ") else ""), rest)
            if step:
                break
        if not step:
            raise ListingError("cannot read %r" % rest)
        word = step.re.pattern
        if word.startswith(r"(\d+) element"):
            size = int(step.group(1))
        elif word.startswith("may be empty"):
            may_be_empty = True
        elif word.startswith(r"(\d+)-by-"):
            rows, cols = int(step.group(1)), int(step.group(2))
        elif word.startswith(r"(\d+) row"):
            rows = int(step.group(1))
        elif word.startswith(r"(\d+) column"):
            cols = int(step.group(1))
        elif word.startswith("at most"):
            dims = int(step.group(1))
        elif word.startswith(">= 0"):
            value_range = [-1]
        elif word.startswith("> 0"):
            value_range = [0]
        elif word.startswith("from"):
            value_range = [json.loads(step.group(1)), json.loads(step.group(2))]
        elif word.startswith("range"):
            value_range = json.loads(step.group(1))
        elif word.startswith("texts"):
            rest = rest[step.end():]
            while True:
                t = re.match(r'"([^"]*)"', rest)
                if not t:
                    raise ListingError("a text list that does not read: %r" % rest)
                texts.append(t.group(1))
                rest = rest[t.end():]
                if rest.startswith(', "'):
                    rest = rest[2:]
                    continue
                break
            step = None
        elif word.startswith("default"):
            default = json.loads(rest[step.end():])
            has_default = True
            rest = ""
            step = None
        if step is not None:
            rest = rest[step.end():]
        if rest.startswith(", "):
            rest = rest[2:]
        elif rest:
            raise ListingError("cannot read %r" % rest)

    first = kinds[0]
    if not has_default:
        if first in (1, 2):
            default = ""
        elif first in (3, 4, 6, 7, 12):
            default = []
        elif first == 8:
            default = -1
        elif first in (-1, 9, 10, 11, 13):
            default = ""
        else:
            raise ListingError("a number without a default")
    if 1 in kinds and not texts:
        texts = ["on", "off"]
    uses_shape = any(k in (4, 7, 12) for k in kinds)
    if size is None:
        size = 0 if may_be_empty or any(k in (3, 6) for k in kinds) else 1
    return {
        "Type": kinds,
        "Default": default,
        "Scalar": "vector" if first in (3, 6) else "matrix" if first in (4, 7, 12) else "scalar",
        "ValueTable": texts,
        "ValueRange": value_range,
        "Row": rows if rows is not None else (0 if uses_shape else 1),
        "Column": cols if cols is not None else (0 if uses_shape else 1),
        "Dimension": dims if dims is not None else 0,
        "Size": size,
        "PropertyMode": 1,
    }


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield number, line


def parse_shared(path):
    shared = {}
    for number, line in read_lines(path):
        m = re.match(r"- `([A-Za-z0-9_]+)`: (.*)\.$", line)
        if not m:
            raise ListingError("%s:%d: not an entry" % (path, number))
        try:
            shared[m.group(1)] = parse_entry(m.group(2))
        except ListingError as e:
            raise ListingError("%s:%d: %s" % (path, number, e))
    return shared


def parse_types(path, shared):
    """[(type name, count, [(property, entry)], read-only names, not-yet names, line)]."""
    types = []
    for number, line in read_lines(path):
        where = "%s:%d" % (path, number)
        head = re.match(r"\*\*`([A-Za-z0-9_]+)`\*\* \((\d+) propert(?:y|ies)(?:; `Type` default \"[^\"]*\")?\)$", line)
        if head:
            types.append([head.group(1), int(head.group(2)), [], [], [], where])
            continue
        if not types:
            raise ListingError("%s: an entry before the first type" % where)
        current = types[-1]
        if line.startswith("- Shared entries: "):
            for name in names_of(line):
                if name not in shared:
                    raise ListingError("%s: no shared entry %s" % (where, name))
                current[2].append((name, dict(shared[name])))
        elif line.startswith("- Read-only: "):
            current[3].extend(names_of(line))
        elif line.startswith("- Not yet settable: "):
            current[4].extend(names_of(line))
        else:
            m = re.match(r"- `([A-Za-z0-9_]+)`: (.*)\.$", line)
            if not m:
                raise ListingError("%s: not an entry" % where)
            try:
                current[2].append((m.group(1), parse_entry(m.group(2))))
            except ListingError as e:
                raise ListingError("%s: %s" % (where, e))
    return types


def fragment(name, properties):
    lines = ['', json.dumps(name) + ": {"]
    for k, (prop, entry) in enumerate(properties):
        lines.append("  %s: {" % json.dumps(prop))
        keys = list(entry)
        for j, key in enumerate(keys):
            value = json.dumps(entry[key], ensure_ascii=False, separators=(", ", ": "))
            lines.append("    %s: %s%s" % (json.dumps(key), value, "," if j + 1 < len(keys) else ""))
        lines.append("  }" + ("," if k + 1 < len(properties) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main(argv):
    out, shared_path, type_paths = argv[1], argv[2], argv[3:]
    shared = parse_shared(shared_path)
    fragments, seen_types = [], {}
    for path in type_paths:
        for name, count, properties, read_only, not_yet, where in parse_types(path, shared):
            if name.lower() in seen_types:
                raise ListingError("%s: type %s listed again" % (where, name))
            seen_types[name.lower()] = where
            if len(properties) != count:
                raise ListingError("%s: %s lists %d properties, not %d" % (where, name, len(properties), count))
            folded = {}
            for prop, _ in properties:
                if prop.lower() in folded:
                    raise ListingError("%s: %s names %s twice" % (where, name, prop))
                folded[prop.lower()] = prop
            for mode, names in ((0, read_only), (2, not_yet)):
                for prop in names:
                    hits = [e for p, e in properties if p == prop]
                    if not hits:
                        raise ListingError("%s: %s has no property %s" % (where, name, prop))
                    hits[0]["PropertyMode"] = mode
            fragments.append((name, fragment(name, properties)))
    rows = []
    for name, text in fragments:
        if ')zvschema"' in text:
            raise ListingError("%s holds the text that ends the embedded literal" % name)
        rows.append('    // %s\n    R"zvschema(%s)zvschema",\n' % (name, text))
    unit = ("// Made by listings_to_fragments.py from the files in schema/listings/.\n"
            '#include "schema/schema_registry.hpp"\n\nnamespace zelv::graph {\nnamespace {\n\n'
            "const char* const listedFragments[] = {\n%s};\n\n"
            "const bool appended = [] {\n    for (const char* fragment : listedFragments)\n"
            "        PropertySchemaRegistry::instance().addFragment(fragment);\n"
            "    return true;\n}();\n\n}  // namespace\n}  // namespace zelv::graph\n") % "".join(rows)
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == unit:
                return 0
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(unit)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except ListingError as e:
        sys.stderr.write("schema listing: %s\n" % e)
        sys.exit(1)
