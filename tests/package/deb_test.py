#!/usr/bin/env python3
"""The desktop package, as a player's machine gets it:

  deb_test.py BUILD_DIR

makes the .deb with cpack from the build, unpacks it with dpkg-deb -x into a
scratch folder (nothing is installed), checks its files and its declared
dependencies, and starts the unpacked game headless: it must play 60 frames
from the package's own assets and atlas (a copy whose scene is broken must
fail on that very file, so the source tree's assets are not what it read).
Exit status: 0 passed, 1 failed, 77 skipped (no cpack, dpkg-deb or
dpkg-shlibdeps here).
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

FILES = [
    "usr/bin/timbertoss",
    "usr/share/timbertoss/ui_font.atlas",
    "usr/share/timbertoss/assets/scenes/game.json",
    "usr/share/timbertoss/assets/data/events.json",
    "usr/share/applications/timbertoss.desktop",
    "usr/share/icons/hicolor/16x16/apps/timbertoss.png",
    "usr/share/icons/hicolor/48x48/apps/timbertoss.png",
    "usr/share/icons/hicolor/256x256/apps/timbertoss.png",
    "usr/share/icons/hicolor/512x512/apps/timbertoss.png",
]
# What the game links or loads at run time, by the names of Debian 12's packages.
DEPENDS = ["libc6", "libstdc++6", "libglfw3", "libgles2", "libopenal1", "libegl1"]


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps"):
        if not shutil.which(tool):
            print(f"package test: skipped, no {tool} (scripts/deps.sh test installs dpkg-dev)")
            return SKIP
    failures = []

    def check(ok, what):
        print(("  ok   " if ok else "  FAIL ") + what, flush=True)
        if not ok:
            failures.append(what)
        return ok

    scratch = tempfile.mkdtemp(prefix="tt-deb-")
    try:
        made = run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", scratch])
        debs = glob.glob(os.path.join(scratch, "timbertoss_*.deb"))
        if not check(made.returncode == 0 and len(debs) == 1,
                     f"cpack made {[os.path.basename(d) for d in debs]}" + ("" if made.returncode == 0 else
                                                                           ": " + made.stdout[-400:] + made.stderr[-400:])):
            return 1
        deb = debs[0]
        fields = {k: run(["dpkg-deb", "-f", deb, k]).stdout.strip() for k in ("Package", "Version", "Architecture",
                                                                              "Depends", "Section")}
        check(fields["Package"] == "timbertoss" and fields["Section"] == "games",
              f"package {fields['Package']} {fields['Version']} ({fields['Architecture']}), section {fields['Section']}")
        depends = [d.strip().split(" ")[0] for part in fields["Depends"].split(",") for d in part.split("|")]
        missing = [d for d in DEPENDS if d not in depends]
        check(not missing, f"it depends on what the game needs: {fields['Depends']}" +
              (f" (missing {missing})" if missing else ""))
        root = os.path.join(scratch, "root")
        check(run(["dpkg-deb", "-x", deb, root]).returncode == 0, "dpkg-deb -x unpacks it")
        absent = [f for f in FILES if not os.path.isfile(os.path.join(root, f))]
        check(not absent, f"its files are in the usual places ({len(FILES) - len(absent)} of {len(FILES)})" +
              (f", missing {absent}" if absent else ""))
        game = os.path.join(root, "usr/bin/timbertoss")
        check(os.access(game, os.X_OK), "usr/bin/timbertoss can be run")
        with open(os.path.join(root, "usr/share/applications/timbertoss.desktop"), encoding="utf-8") as f:
            desktop = f.read()
        check("Exec=timbertoss" in desktop and "Icon=timbertoss" in desktop and "Categories=Game;" in desktop,
              "the .desktop file starts timbertoss with its icon, among the games")
        if shutil.which("desktop-file-validate"):
            valid = run(["desktop-file-validate", os.path.join(root, "usr/share/applications/timbertoss.desktop")])
            check(valid.returncode == 0, "desktop-file-validate passes " + valid.stdout.strip())

        data = os.path.join(scratch, "data")
        played = run([game, "--headless", "--frames", "60", "--data-dir", data], timeout=120)
        check(played.returncode == 0 and "quit after 60 frames" in played.stderr,
              f"the unpacked game plays 60 frames headless (status {played.returncode})" +
              ("" if played.returncode == 0 else ": " + played.stderr[-300:]))
        check(os.path.isfile(os.path.join(data, "prefs.json")), "and saves in its data folder")
        # Its own assets, not the source tree's: a broken copy of the scene stops it.
        scene = os.path.join(root, "usr/share/timbertoss/assets/scenes/game.json")
        with open(scene, "w", encoding="utf-8") as f:
            f.write("{ not json")
        broken = run([game, "--headless", "--frames", "5", "--data-dir", data], timeout=60)
        check(broken.returncode == 2 and "scenes/game.json" in broken.stderr,
              "it reads the package's assets: a broken scene there stops it, naming "
              + (broken.stderr.strip().splitlines() or ["nothing"])[-1][:120])
        help_text = run([game, "--help"]).stdout
        check("--fullscreen" in help_text and "Ctrl+Q" in help_text, "its --help lists the flags and keys")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"package test: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
