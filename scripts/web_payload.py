#!/usr/bin/env python3
"""Prints the browser build's payload: every file the page loads, raw and
gzip'd (level 9, as a static server would send it), and the total.

The folder also holds each file's precompressed copies (.gz, .br), which
are the same bytes in another encoding and are not counted again, and the
app icons, which a browser fetches only to offer or make an install (one
size per use); they are listed apart, after the page's total.

  scripts/web_payload.py [PAGE_DIR]      (default build-web/page)
Exit status 1 when the page is not built.
"""
import gzip
import os
import sys

GOAL = 600_000  # bytes, gzip'd: the whole page a phone downloads


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    page = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-web", "page")
    if not os.path.isfile(os.path.join(page, "index.html")):
        print(f"web_payload: no page in {page}; build it with: cmake --preset web && cmake --build --preset web",
              file=sys.stderr)
        return 1
    # What the page loads: index.html, its script, the web app's manifest,
    # service worker and favicon, and the emscripten output (the loader, the
    # module, the packed data).
    rows, icons = [], []
    for name in sorted(os.listdir(page)):
        path = os.path.join(page, name)
        if not os.path.isfile(path) or name.endswith((".gz", ".br")):
            continue
        data = open(path, "rb").read()
        row = (name, len(data), len(gzip.compress(data, 9, mtime=0)))
        (icons if name.startswith("icon-") and name.endswith(".png") else rows).append(row)
    width = max(len(r[0]) for r in rows + icons)
    print(f"{'file':<{width}}  {'raw':>10}  {'gzip':>10}")
    for name, raw, packed in rows:
        print(f"{name:<{width}}  {raw:>10,}  {packed:>10,}")
    raw, packed = sum(r[1] for r in rows), sum(r[2] for r in rows)
    print(f"{'total':<{width}}  {raw:>10,}  {packed:>10,}")
    if icons:
        for name, iraw, ipacked in icons:
            print(f"{name:<{width}}  {iraw:>10,}  {ipacked:>10,}")
        print(f"{'app icons':<{width}}  {sum(r[1] for r in icons):>10,}  {sum(r[2] for r in icons):>10,}"
              "  (fetched only for an install)")
    verdict = "within" if packed <= GOAL else "OVER"
    print(f"goal: at most {GOAL:,} bytes gzip'd; {verdict} it by {abs(GOAL - packed):,} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
