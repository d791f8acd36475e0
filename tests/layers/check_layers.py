#!/usr/bin/env python3
"""Fails when an engine folder includes a folder above it.

Engine folders sit in layers, lowest first. A file may include its own folder
and any folder of a lower layer, never one of its own layer or above, so the
folders can never include each other in a circle. The order is the README's
"Design" section; change both together.

    check_layers.py ROOT         checks ROOT/engine (exit 1 on any offence)
    check_layers.py --self-test  checks the checker on small made-up trees
"""
import os
import re
import sys
import tempfile

LAYERS = [
    ("base", "log", "math"),
    ("reflect", "routine"),
    ("core",),
    ("asset", "audio", "input", "prefs", "render"),
    ("physics", "ui"),
    ("services",),
    ("loop", "platform"),
]

RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]((?:engine|game|app)/[^">]+)[">]')


def below(folder):
    allowed = [f for layer in LAYERS[: RANK[folder]] for f in layer]
    return ", ".join(allowed) if allowed else "no other folder"


def offence(folder, target):
    """Why a file of engine/`folder` may not include `target`, or None."""
    parts = target.split("/")
    if parts[0] != "engine":
        return "the engine never includes " + parts[0] + "/"
    if len(parts) == 2:
        # engine/register_engine_types.h: one declaration per folder, no code.
        return None
    other = parts[1]
    if other == folder:
        return None
    if other not in RANK:
        return "engine/" + other + " is in no layer of " + os.path.basename(__file__)
    if folder is None or RANK[other] < RANK[folder]:
        return None
    return folder + " may include only " + below(folder)


def check(root):
    """Every offence under root/engine, one line each, in file order."""
    engine = os.path.join(root, "engine")
    lines = []
    for dirpath, dirnames, filenames in os.walk(engine):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            parts = rel.split("/")
            # Files at the top of engine/ gather every folder's registration.
            folder = parts[1] if len(parts) > 2 else None
            if folder is not None and folder not in RANK:
                lines.append(rel + ": engine/" + folder + " is in no layer of " + os.path.basename(__file__))
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    m = INCLUDE.match(text)
                    if not m:
                        continue
                    why = offence(folder, m.group(1))
                    if why:
                        lines.append(f'{rel}:{number}: includes "{m.group(1)}": {why}')
    return lines


def self_test():
    cases = [
        # (files of a made-up tree, the offences expected, as line prefixes)
        ({"engine/ui/a.h": '#include "engine/core/b.h"\n#include "engine/ui/c.h"\n',
          "engine/core/b.h": '#include <vector>\n#include "engine/reflect/d.h"\n'}, []),
        ({"engine/core/b.h": '// first\n#include "engine/ui/a.h"\n'},
         ['engine/core/b.h:2: includes "engine/ui/a.h"']),
        ({"engine/routine/s.cpp": '  #  include "engine/reflect/t.h"\n'},
         ['engine/routine/s.cpp:1: includes "engine/reflect/t.h"']),
        ({"engine/platform/web/w.cpp": '#include "engine/loop/frame_loop.h"\n'},
         ['engine/platform/web/w.cpp:1: includes "engine/loop/frame_loop.h"']),
        ({"engine/math/v.h": '#include "game/tree/tree.h"\n'}, ['engine/math/v.h:1: includes "game/tree/tree.h"']),
        ({"engine/core/x.h": '#include <engine/nowhere/y.h>\n'}, ['engine/core/x.h:1: includes "engine/nowhere/y.h"']),
        ({"engine/nowhere/y.h": ""}, ["engine/nowhere/y.h: engine/nowhere is in no layer"]),
        ({"engine/register_engine_types.cpp": '#include "engine/register_engine_types.h"\n#include "engine/ui/a.h"\n',
          "engine/base/h.cpp": '#include "engine/register_engine_types.h"\n'}, []),
    ]
    failed = 0
    for files, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            found = check(root)
        if len(found) != len(expected) or not all(f.startswith(e) for f, e in zip(found, expected)):
            failed += 1
            print(f"case {sorted(files)}: expected {expected}, found {found}")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    offences = check(argv[1])
    for line in offences:
        print(line)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
