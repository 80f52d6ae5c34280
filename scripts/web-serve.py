#!/usr/bin/env python3
"""Serves a folder (the web edition's page: build-web/page) on this machine's loopback address.

    scripts/web-serve.py [--port N] DIR

WebAssembly goes out as application/wasm (browsers compile it while it downloads only then),
nothing may be cached (a rebuilt page is seen at the next reload), and the address is printed
as `serving http://127.0.0.1:PORT/` once the socket listens. Port 0 (the default) takes a free
one. Runs until killed.
"""
import argparse
import functools
import http.server
import pathlib
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        sys.stderr.write("web-serve: %s\n" % (format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0, help="port to listen on (0: a free one)")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    parser.add_argument("dir", type=pathlib.Path)
    args = parser.parse_args()
    if not args.dir.is_dir():
        parser.error(f"{args.dir} is not a folder")
    if not (args.dir / "index.html").is_file():
        print(f"web-serve: warning: {args.dir} has no index.html", file=sys.stderr)
    handler = functools.partial(Handler, directory=str(args.dir.resolve()))
    if args.quiet:
        handler.func.log_message = lambda *a, **k: None
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        print(f"web-serve: cannot listen on 127.0.0.1:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
