#!/usr/bin/env python3
"""Mouse clicks from outside the game, into a real X window: xdotool moves
the pointer and clicks, as a person's mouse would, and nothing of ours
chooses what the click reaches. The main menu's SHOP opens the shop and its
BACK closes it; the same for SKINS and the skin shop.

    window_clicks_test.py BINARY

Run under an X display (ctest runs under xvfb-run); without a display or
without xdotool it says so and exits 77 (skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
# 540 x 960 window pixels from the top left, the buttons' centres.
SHOP, SKINS, BACK = (65, 280), (65, 400), (270, 780)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = sys.argv[1]
    if not os.environ.get("DISPLAY") or shutil.which("xdotool") is None:
        print("window_clicks_test: no X display or no xdotool; skipped")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="tt-window-clicks-") as work:
        script = os.path.join(work, "look.txt")
        with open(script, "w") as f:
            # The screens are looked at every fifth of a second, for a minute.
            f.write("frames 2\n" + "wait 0.2\ndump object Shop\ndump object SkinShop\n" * 300 + "quit\n")
        game = subprocess.Popen(
            [binary, "--size", "540x960", "--no-ads", "--data-dir", os.path.join(work, "data"), "--script", script],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True)
        try:
            return Drive(game)
        finally:
            game.kill()
            game.wait()


def Drive(game):
    shown = {}
    lock = threading.Lock()

    def read():
        name = None
        for line in game.stdout:
            line = line.strip()
            if line.startswith('"name": '):
                name = line.split('"')[3]
            elif line.startswith('"activeInHierarchy": ') and name is not None:
                with lock:
                    shown[name] = line.endswith("true,") or line.endswith("true")
                name = None

    threading.Thread(target=read, daemon=True).start()
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                           capture_output=True, text=True, timeout=30)
    windows = found.stdout.split()
    if not windows:
        print("window_clicks_test: FAILED: the game's window never showed")
        return 1
    window = windows[0]

    def click(at):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(at[0]), str(at[1]), "click", "1"], check=True)

    def until(screen, showing, what):
        deadline = time.time() + 20
        while time.time() < deadline:
            with lock:
                if shown.get(screen) == showing:
                    return True
            if game.poll() is not None:
                break
            time.sleep(0.05)
        print("window_clicks_test: FAILED: " + what)
        return False

    steps = [(SHOP, "Shop", True, "a click on SHOP did not open the shop"),
             (BACK, "Shop", False, "a click on the shop's BACK did not close it"),
             (SKINS, "SkinShop", True, "a click on SKINS did not open the skin shop"),
             (BACK, "SkinShop", False, "a click on the skin shop's BACK did not close it")]
    if not until("Shop", False, "the main menu never came"):
        return 1
    for at, screen, showing, what in steps:
        time.sleep(0.3)  # the screen before has settled
        click(at)
        if not until(screen, showing, what):
            return 1
    print("window_clicks_test: clicks opened and closed the shop and the skin shop")
    return 0


if __name__ == "__main__":
    sys.exit(main())
