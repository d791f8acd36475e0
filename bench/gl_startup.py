#!/usr/bin/env python3
"""Windowed start to first frame of the real game, as the game logs it
("first frame N ms after launch"), each run in a new Xvfb and a fresh data
folder.

  bench/gl_startup.py [--binary build/timbertoss] [--runs 7] [--size 540x960]
                      [--assets DIR]

Prints the median of the runs twice: cold, with Mesa's shader cache off
(MESA_SHADER_CACHE_DISABLE=true), and warm, from a shader cache one earlier
run filled. Goals: 150 ms cold, 100 ms warm.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

FIRST = re.compile(r"first frame (\d+) ms after launch")


def one_start(binary, size, assets, env):
    with tempfile.TemporaryDirectory(prefix="tt-startup-") as data:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", binary, "--frames", "1", "--size", size,
               "--data-dir", data]
        if assets:
            cmd += ["--assets", assets]
        run = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120)
        found = FIRST.search(run.stderr + run.stdout)
        if not found:
            sys.exit(f"gl_startup: no first frame in the output of {' '.join(cmd)}:\n{run.stderr[-2000:]}")
        return int(found.group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "timbertoss"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--assets", default="")
    a = parser.parse_args()
    cold_env = dict(os.environ, MESA_SHADER_CACHE_DISABLE="true")
    with tempfile.TemporaryDirectory(prefix="tt-shader-cache-") as cache:
        warm_env = dict(os.environ, MESA_SHADER_CACHE_DIR=cache)
        warm_env.pop("MESA_SHADER_CACHE_DISABLE", None)
        one_start(a.binary, a.size, a.assets, warm_env)  # fills the cache
        cold, warm = [], []
        for _ in range(a.runs):  # interleaved, so a load change hits both alike
            cold.append(one_start(a.binary, a.size, a.assets, cold_env))
            warm.append(one_start(a.binary, a.size, a.assets, warm_env))
    print(f"cold (no shader cache): median {statistics.median(cold):.0f} ms of {sorted(cold)} (goal 150)")
    print(f"warm (shader cache):    median {statistics.median(warm):.0f} ms of {sorted(warm)} (goal 100)")


if __name__ == "__main__":
    main()
