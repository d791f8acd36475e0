#!/usr/bin/env python3
"""The asset formatter on small cases (white space only, raw numbers and
escapes kept, the 120-column rule, one error line naming the file), then the
check itself: every asset file in the repository is in the house style."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "scripts", "format-assets")

LONG = '"' + "x" * 100 + '"'
CASES = [  # (input, what the formatter writes)
    ('{"a":1.50,"b" :[ 1e3 ,-0.0],"c":"\\u00e9\\n"}',
     '{"a": 1.50, "b": [1e3, -0.0], "c": "\\u00e9\\n"}\n'),
    ('{\n "n": {}, "e": []\n}\n\n', '{"n": {}, "e": []}\n'),
    # too wide for one line: one member a line, the short ones inside stay whole
    ('{"a": [1, 2], "b": ' + LONG + '}',
     '{\n  "a": [1, 2],\n  "b": ' + LONG + '\n}\n'),
    # duplicate keys and their order are kept, not merged
    ('{"k": 1, "k": 2}', '{"k": 1, "k": 2}\n'),
]
BAD = [  # (input, words the error line must hold)
    ('{"a": 1,}', "line 1 column 9"),
    ('[1, NaN]', "NaN"),
    ("[" * 80 + "]" * 80, "nested deeper"),
    ('{"a": 1} {}', "Extra data"),
]


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "case.json")
        for text, want in CASES:
            open(path, "w").write(text)
            check = run("--check", path)
            if (check.returncode == 0) != (text == want):
                failures.append(f"--check on {text!r} exited {check.returncode}")
            elif check.returncode and path not in check.stdout:
                failures.append(f"--check does not name the file: {check.stdout!r}")
            run(path)
            got = open(path).read()
            if got != want:
                failures.append(f"{text!r} -> {got!r}, want {want!r}")
            elif run("--check", path).returncode != 0:
                failures.append(f"{want!r} is not in style after formatting")
        for text, words in BAD:
            open(path, "w").write(text)
            r = run(path)
            line = r.stderr.strip()
            if r.returncode != 2 or "\n" in line or not line.startswith(path + ": ") or words not in line:
                failures.append(f"{text[:20]!r}: exit {r.returncode}, {line!r} (want one line with {words!r})")
            if open(path).read() != text:
                failures.append(f"{text[:20]!r}: a file that does not parse was changed")
    repo = run("--check")
    if repo.returncode != 0:
        failures.append("asset files out of style (run scripts/format-assets):\n" + repo.stdout + repo.stderr)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
