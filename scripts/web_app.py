#!/usr/bin/env python3
"""Finishes the built page folder as a web app, after each build:

  web_app.py PAGE_DIR SW_TEMPLATE

writes PAGE_DIR/sw.js with this build's version (a hash of the page's
files, so the service worker changes exactly when the page does), and a
precompressed copy of every text-like file beside it: NAME.gz always, and
NAME.br where Debian's brotli is installed. A copy is written again only when
its file changed.
"""
import gzip
import hashlib
import os
import shutil
import subprocess
import sys

COMPRESS = (".html", ".js", ".wasm", ".data", ".webmanifest", ".ico")
VERSIONED = ("index.html", "page.js", "timbertoss.js", "timbertoss.wasm", "timbertoss.data", "manifest.webmanifest")


def stale(source, copy):
    return not os.path.exists(copy) or os.path.getmtime(copy) < os.path.getmtime(source)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    page, template = sys.argv[1], sys.argv[2]
    digest = hashlib.sha256()
    for name in VERSIONED:
        with open(os.path.join(page, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        worker = f.read().replace("@TT_BUILD@", version)
    sw = os.path.join(page, "sw.js")
    if not os.path.exists(sw) or open(sw, encoding="utf-8").read() != worker:
        with open(sw, "w", encoding="utf-8") as f:
            f.write(worker)
    brotli = shutil.which("brotli")
    for name in sorted(os.listdir(page)):
        path = os.path.join(page, name)
        if not name.endswith(COMPRESS) and name != "sw.js" or not os.path.isfile(path):
            continue
        if stale(path, path + ".gz"):
            with open(path, "rb") as src, open(path + ".gz", "wb") as raw, \
                    gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as dst:
                shutil.copyfileobj(src, dst)
        if brotli and stale(path, path + ".br"):
            subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)
            os.utime(path + ".br")  # brotli copies the source's time, cut to the second
    print(f"web app: build {version}, precompressed with gzip{' and brotli' if brotli else ''}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
