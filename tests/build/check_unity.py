#!/usr/bin/env python3
"""Finds the file-local names that would clash in the unity build.

A fresh clone (no compiler launcher) compiles each library's sources in
batches, so two files of one batch see each other's anonymous namespaces and
file-scope statics; a name defined in both stops that build. Developers build
one object a file under their compiler cache and never see it, so this check
runs with every ctest.

  check_unity.py LIST_DIR      the lists CMake writes (one a library:
                               the batch size, then a line a source,
                               "alone" after those kept out of batches)
  check_unity.py --self-test
Exit status 1 when two files of a batch define the same file-local name.
"""
import os
import re
import sys

_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
_BRACE = re.compile(r'\bnamespace\s*\{|\bnamespace\s+[\w:]+\s*\{|\bextern\s+"C"\s*\{|[{}]')
_TYPE = re.compile(r'\b(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+([A-Za-z_]\w*)\s*(?:final\b\s*)?(?:[:{]|$)')
_ALIAS = re.compile(r'\busing\s+([A-Za-z_]\w*)\s*=')
_NOT_NAMES = {"if", "for", "while", "switch", "return", "catch", "sizeof", "decltype", "alignof", "static_assert",
              "operator", "noexcept", "requires", "template", "typename", "const", "constexpr", "static", "inline"}


def _strip(text):
    # Keep a literal's place but not its content: braces in strings are not code.
    return _LITERAL.sub(lambda m: '""' if m.group(0)[:1] in ('"', "'", "R") else " ", text)


def _file_scope(text):
    """(statements in anonymous namespaces, statements at file scope), each
    the text at that level with the bodies of its braces left out."""
    anon, file_level, stack, at = [], [], [], 0
    for m in _BRACE.finditer(text):
        piece = text[at:m.start()]
        if stack and stack[-1] == "anon":
            anon.append(piece)
        elif all(k == "ns" for k in stack):
            file_level.append(piece)
        tok = m.group(0)
        if tok == "}":
            if stack:
                stack.pop()
            target = anon if stack and stack[-1] == "anon" else file_level if all(k == "ns" for k in stack) else None
            if target is not None:
                target.append(";")  # a body ends its statement
        elif tok == "{":
            target = anon if stack and stack[-1] == "anon" else file_level if all(k == "ns" for k in stack) else None
            if target is not None:
                target.append("{")
            stack.append("block")
        else:
            stack.append("anon" if re.fullmatch(r'namespace\s*\{', tok) else "ns")
        at = m.end()
    if all(k == "ns" for k in stack):
        file_level.append(text[at:])
    return "".join(anon), "".join(file_level)


def _declared(statement):
    """The name a statement at namespace scope declares, or None."""
    s = re.sub(r"\s+", " ", statement).strip()
    s = re.sub(r"^template ?<[^{;]*?> ?", "", s)
    if not s or s.startswith(("#", "using namespace", "friend", "typedef")):
        return None
    if re.match(r"(?:struct|class|union|enum)\b", s):
        m = _TYPE.match(s)
        return m.group(1) if m else None
    m = _ALIAS.match(s)
    if m:
        return m.group(1)
    eq, paren = s.find("="), s.find("(")
    cut = s[:eq] if eq >= 0 and (paren < 0 or eq < paren) else s[:paren] if paren >= 0 else s.rstrip("{;")
    cut = re.sub(r"\[[^\]]*\]\s*$", "", cut.strip())
    m = re.search(r"([A-Za-z_]\w*)\s*$", cut)
    if not m or m.group(1) in _NOT_NAMES or " " not in cut.strip() and paren < 0:
        return None
    return m.group(1)


def local_names(text):
    anon, file_level = _file_scope(_strip(text))
    names = set()
    for chunk, statics_only in ((anon, False), (file_level, True)):
        for statement in re.split(r"(?<=[;{])", chunk):
            statement = statement.strip()
            if statics_only and not re.match(r"(?:inline\s+|constexpr\s+)*static\b", statement):
                continue
            # A function declared but not defined here clashes with nothing.
            eq, paren = statement.find("="), statement.find("(")
            if statement.endswith(";") and paren >= 0 and (eq < 0 or paren < eq):
                continue
            name = _declared(statement.rstrip(";{"))
            if name:
                names.add(name)
    return names


def clashes(batch_size, sources, read):
    """[(name, file, file)] for names defined in two files of one batch."""
    batched = [path for path, alone in sources if not alone]
    found = []
    for start in range(0, len(batched), batch_size):
        seen = {}
        for path in batched[start:start + batch_size]:
            for name in sorted(local_names(read(path))):
                if name in seen:
                    found.append((name, seen[name], path))
                else:
                    seen[name] = path
    return found


def self_test():
    files = {
        "a.cpp": 'namespace tt {\nnamespace {\nstruct Held { int n; };\nint Count(int x) { return x; }\n'
                 'constexpr float kStep = 0.5f;\nconst char* kText = "}{";\n}  // namespace\n'
                 'void Public() { int local = 0; }\n}\nstatic int Twice(int v) { return 2 * v; }\n',
        "b.cpp": 'namespace {\n// struct Held in a comment\nauto R = R"(namespace { int Count(); })";\n'
                 'template <class T> T Pick(T a) { return a; }\nusing Pair = int;\n}\n'
                 'namespace tt { void Count(int); }\n',
        "c.cpp": 'namespace {\nstruct Held {};\nint kStep = 1;\nenum class Mode { A };\nvoid Count(float);\n}\n'
                 'static int Twice(int v) { return v; }\n',
    }
    want = {
        "a.cpp": {"Held", "Count", "kStep", "kText", "Twice"},
        "b.cpp": {"R", "Pick", "Pair"},
        "c.cpp": {"Held", "kStep", "Mode", "Twice"},
    }
    failures = [f"{f}: {sorted(local_names(t))}, want {sorted(want[f])}"
                for f, t in files.items() if local_names(t) != want[f]]
    found = clashes(8, [("a.cpp", False), ("b.cpp", False), ("c.cpp", False)], files.get)
    if sorted(n for n, *_ in found) != ["Held", "Twice", "kStep"]:
        failures.append(f"clashes {found}")
    if clashes(2, [("a.cpp", False), ("b.cpp", False), ("c.cpp", False)], files.get):
        failures.append("a clash across batches")
    if clashes(8, [("a.cpp", False), ("c.cpp", True)], files.get):
        failures.append("a clash with a file kept out of batches")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


def main(argv):
    if argv[:1] == ["--self-test"]:
        return self_test()
    if len(argv) != 1 or argv[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for name in sorted(os.listdir(argv[0])):
        lines = open(os.path.join(argv[0], name)).read().split("\n")
        size = int(lines[0])
        sources = [(line.split("\t")[0], line.endswith("\talone")) for line in lines[1:] if line]
        for clash, first, second in clashes(size, sources, lambda p: open(p, errors="replace").read()):
            print(f"{second}: \"{clash}\" is also a file-local name of {first}, in the same unity batch: rename one "
                  f"or list one in TT_UNITY_ALONE (cmake/precompiled.cmake)")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
