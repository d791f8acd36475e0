#!/usr/bin/env python3
"""Fails when an engine or game folder includes a folder above it.

Engine folders sit in layers, lowest first, and so do game folders. A file
may include its own folder and any folder of a lower layer of its tree, never
one of its own layer or above, so the folders can never include each other in
a circle. Game files may include any engine folder; the engine never includes
the game, and neither includes app/. The orders are the README's "Design"
section; change both together.

Class headers declare their type with engine/reflect/reflect.h: a header
outside engine/reflect that includes the builder (engine/reflect/builder.h)
or the whole JSON library (engine/reflect/json.h) is an offence too, since
every file including it would compile them.

    check_layers.py ROOT         checks ROOT/engine and ROOT/game (exit 1 on any offence)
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

GAME_LAYERS = [
    ("framework",),
    ("audio", "camera", "devtools", "services", "ui"),
    ("level",),
    ("animals",),
    ("powerups",),
    ("shop", "tree"),
    ("player", "wheel"),
    ("hints",),
]

RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}
GAME_RANK = {folder: rank for rank, layer in enumerate(GAME_LAYERS) for folder in layer}
HEAVY = ("engine/reflect/builder.h", "engine/reflect/json.h")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]((?:engine|game|app)/[^">]+)[">]')


TREES = {"engine": (LAYERS, RANK), "game": (GAME_LAYERS, GAME_RANK)}


def below(tree, folder):
    layers, rank = TREES[tree]
    allowed = [f for layer in layers[: rank[folder]] for f in layer]
    return ", ".join(allowed) if allowed else "no other folder"


def offence(tree, folder, target):
    """Why a file of `tree`/`folder` may not include `target`, or None."""
    parts = target.split("/")
    if tree == "game" and parts[0] == "engine":
        return None
    if parts[0] != tree:
        return "the " + tree + " never includes " + parts[0] + "/"
    if len(parts) == 2:
        # engine/register_engine_types.h, game/register_types.h: one
        # declaration per folder, no code.
        return None
    layers, rank = TREES[tree]
    other = parts[1]
    if other == folder:
        return None
    if other not in rank:
        return tree + "/" + other + " is in no layer of " + os.path.basename(__file__)
    if folder is None or rank[other] < rank[folder]:
        return None
    return folder + " may include only " + below(tree, folder)


def heavy(rel, target):
    """Why the header `rel` may not include `target`, or None."""
    if rel.endswith((".h", ".hpp")) and target in HEAVY and not rel.startswith("engine/reflect/"):
        return "a header includes engine/reflect/reflect.h (and json_fwd.h); the rest belongs in its .cpp"
    return None


def check(root):
    """Every offence under root/engine and root/game, one line each, in file order."""
    lines = []
    for tree, (layers, rank) in TREES.items():
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, tree)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                parts = rel.split("/")
                # Files at the top of a tree gather every folder's registration.
                folder = parts[1] if len(parts) > 2 else None
                if folder is not None and folder not in rank:
                    lines.append(rel + ": " + tree + "/" + folder + " is in no layer of " + os.path.basename(__file__))
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if not m:
                            continue
                        why = offence(tree, folder, m.group(1)) or heavy(rel, m.group(1))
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
        ({"game/player/p.h": '#include "game/tree/t.h"\n#include "engine/ui/a.h"\n#include "game/framework/f.h"\n'}, []),
        ({"game/tree/t.h": '#include "game/player/p.h"\n'}, ['game/tree/t.h:1: includes "game/player/p.h"']),
        ({"game/shop/s.cpp": '#include "game/tree/t.h"\n'}, ['game/shop/s.cpp:1: includes "game/tree/t.h"']),
        ({"game/ui/u.h": '#include "app/game_app.h"\n'}, ['game/ui/u.h:1: includes "app/game_app.h"']),
        ({"game/nowhere/n.h": ""}, ["game/nowhere/n.h: game/nowhere is in no layer"]),
        ({"game/register_types.cpp": '#include "game/wheel/w.h"\n#include "game/framework/f.h"\n'}, []),
        ({"game/tree/t.h": '#include "engine/reflect/builder.h"\n',
          "game/tree/t.cpp": '#include "engine/reflect/builder.h"\n#include "engine/reflect/json.h"\n',
          "engine/reflect/codec.h": '#include "engine/reflect/json_fwd.h"\n',
          "engine/asset/l.h": '#include "engine/reflect/json.h"\n'},
         ['engine/asset/l.h:1: includes "engine/reflect/json.h"', 'game/tree/t.h:1: includes "engine/reflect/builder.h"']),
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
