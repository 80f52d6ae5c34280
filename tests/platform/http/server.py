#!/usr/bin/env python3
"""Loopback HTTPS peer for the HTTP client tests.

Binds two ports on 127.0.0.1 that the system picks, one HTTPS and one plain HTTP with the
same pages, then prints "listening <https port> <http port>" on stdout so the test fixture
knows both that it is ready and where it is. It exits when its stdin closes, so a test
process that dies without cleaning up does not leave it running.

  GET  /hello             200 "hello kelvora"
  POST /echo              200, the raw request body
  GET  /status/<code>     that status, body "status <code>"
  GET  /stall             accepts, then sends nothing
  GET  /bytes/<n>         n bytes of "x"; ?length=0 leaves out Content-Length
  GET  /redirect/<n>      302 to /redirect/<n-1>; /redirect/0 answers "landed"
  GET  /downgrade         302 to /hello on the plain http port
  GET  /icon.png          a 2x2 PNG: red, green / blue, half-transparent white
"""
import os
import ssl
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from loopback_peer import HandshakingHandler, png_2x2, serve  # noqa: E402


class Handler(HandshakingHandler):
    def reply(self, status, body, content_type="text/plain", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if self.path == "/echo":
            self.reply(200, body)
        else:
            self.reply(404, b"no such page")

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        query = urllib.parse.parse_qs(url.query)
        try:
            if url.path == "/hello":
                self.reply(200, b"hello kelvora")
            elif parts[0] == "status":
                code = int(parts[1])
                self.reply(code, b"status %d" % code)
            elif url.path == "/stall":
                time.sleep(60)
            elif parts[0] == "bytes":
                self.send_bytes(int(parts[1]), query.get("length", ["1"])[0] != "0")
            elif parts[0] == "redirect":
                left = int(parts[1])
                if left == 0:
                    self.reply(200, b"landed")
                else:
                    self.reply(302, b"", headers=[("Location", "/redirect/%d" % (left - 1))])
            elif url.path == "/downgrade":
                port = self.server.plain_port
                self.reply(302, b"", headers=[("Location", "http://127.0.0.1:%d/hello" % port)])
            elif url.path == "/icon.png":
                self.reply(200, png_2x2(), "image/png")
            else:
                self.reply(404, b"no such page")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass  # the client gave up on purpose (size limit, time-out)

    def send_bytes(self, count, announce_length):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if announce_length:
            self.send_header("Content-Length", str(count))
        else:
            self.send_header("Connection", "close")  # body ends when the connection does
            self.close_connection = True
        self.end_headers()
        block = b"x" * 65536
        while count > 0:
            piece = block[: min(count, len(block))]
            self.wfile.write(piece)
            count -= len(piece)


if __name__ == "__main__":
    sys.exit(serve(Handler))
