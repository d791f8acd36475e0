#!/usr/bin/env python3
"""Serves the built page folder over HTTP and prints the address to open.

  scripts/serve_web.py PAGE_DIR [--port N] [--lan]
--lan listens on every interface, so a phone on the same network can open
the game; without it only this machine can.

Each file goes out precompressed when the build wrote a copy (NAME.br for a
browser that takes brotli, else NAME.gz for gzip), with its own type, an
ETag, and caching fit for its name: a name with a content hash in it
(name.0123abcd.js) is kept for a year; every other file is asked again each
time (Cache-Control: no-cache) and answered 304 Not Modified when unchanged,
so a rebuild shows on the next reload and an unchanged page costs nothing.
The service worker (sw.js) is what keeps the page offline.
"""
import argparse
import email.utils
import functools
import http.server
import os
import re
import subprocess
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".html": "text/html; charset=utf-8",
         ".png": "image/png", ".ico": "image/x-icon", ".json": "application/json"}
HASHED = re.compile(r"\.[0-9a-f]{8,}\.[a-z0-9]+$")


def accepted(header):
    """The content codings a request's Accept-Encoding allows (q > 0)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to NAME/
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        body, coding = path, None
        codings = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            copy = path + suffix
            if name in codings and os.path.isfile(copy) and os.path.getmtime(copy) >= os.path.getmtime(path):
                body, coding = copy, name
                break
        stat = os.stat(body)
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + coding if coding else ""}"'
        hashed = bool(HASHED.search(os.path.basename(path)))
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_caching(etag, hashed)
            self.end_headers()
            return None
        f = open(body, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_caching(etag, hashed)
        self.end_headers()
        return f

    def send_caching(self, etag, hashed):
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if hashed else "no-cache")

    def log_message(self, *args):
        if os.environ.get("TT_SERVE_LOG"):
            super().log_message(*args)


def make_server(page, host, port):
    return http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=page))


def main():
    parser = argparse.ArgumentParser(description="Serve the Timber Toss page.")
    parser.add_argument("page")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on every interface (for a phone on this network)")
    args = parser.parse_args()
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    try:
        server = make_server(args.page, host, args.port)
    except OSError as e:
        print(f"play: cannot listen on {host}:{args.port}: {e.strerror} (try --port N)", file=sys.stderr)
        return 2
    print(f"play: open http://localhost:{args.port}/ in a browser (Ctrl-C stops the server)")
    if args.lan:
        addresses = subprocess.run(["hostname", "-I"], capture_output=True, text=True).stdout.split()
        for address in addresses:
            if ":" not in address:
                print(f"play: on a phone on the same network: http://{address}:{args.port}/")
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
