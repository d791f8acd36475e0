#!/usr/bin/env python3
"""Serves the built page folder over HTTP and prints the address to open.

  scripts/serve_web.py PAGE_DIR [--port N] [--lan]
--lan listens on every interface, so a phone on the same network can open
the game; without it only this machine can.
"""
import argparse
import functools
import http.server
import subprocess
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile a module while it downloads only with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A developer's rebuild must show on the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description="Serve the Timber Toss page.")
    parser.add_argument("page")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on every interface (for a phone on this network)")
    args = parser.parse_args()
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    try:
        server = http.server.ThreadingHTTPServer((host, args.port), functools.partial(Handler, directory=args.page))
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
