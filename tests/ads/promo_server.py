#!/usr/bin/env python3
"""Loopback HTTPS stand-in for the maker's promotion server and the geolocation service.

Started by the ads tests through kel_test::HttpsPeer: prints "listening <https port> <http port>"
once ready and exits when its stdin closes. Every request is recorded; what each exchange answers
is set by the test through the control pages (plain JSON):

  POST /control/reset             forget the recorded requests and every configured answer
  POST /control/answer            json={"key": K, "status": 200, "body": "...", "mode": M}
                                  K is "cp:<request>", "brenvo:<request>", "geo", "icon", "banner"
                                  M is "" (as given), "stall" (never answers), "big" (10 MB body),
                                  "garbage" (random bytes), "close" (drops the connection)
  GET  /control/log               the recorded requests: [{"method", "path", "body"}]

  POST /cp/cp_manager.php         answer "cp:<request field>"  (default 404)
  POST /brenvo_ads/brenvoads.php  answer "brenvo:<request field>"
  GET  /geo...                    answer "geo"
  GET  /cp/icons/<name>.png       answer "icon"   (default: a 2x2 PNG)
  GET  /brenvo_ads/app_banners/*  answer "banner" (default: a 2x2 PNG)
"""
import argparse
import json
import os
import http.server
import ssl
import struct
import sys
import threading
import time
import urllib.parse
import zlib

LOCK = threading.Lock()
LOG = []
ANSWERS = {}


def png_2x2():
    rows = [bytes([255, 0, 0, 255, 0, 255, 0, 255]), bytes([0, 0, 255, 255, 255, 255, 255, 128])]
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


DEFAULTS = {"icon": {"status": 200, "body": None}, "banner": {"status": 200, "body": None}}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        if isinstance(self.request, ssl.SSLSocket):
            self.request.do_handshake()
        super().setup()

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer(self, key):
        with LOCK:
            a = ANSWERS.get(key) or DEFAULTS.get(key)
        if a is None:
            return self.reply(404, b"no answer configured for " + key.encode())
        mode = a.get("mode", "")
        if mode == "stall":
            time.sleep(60)
            return
        if mode == "close":
            self.close_connection = True
            self.request.close()
            return
        if mode == "big":
            size = 10 * 1024 * 1024
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            block = b"x" * 65536
            while size > 0:
                self.wfile.write(block[: min(size, len(block))])
                size -= len(block)
            return
        if mode == "garbage":
            return self.reply(a.get("status", 200), os.urandom(512), "application/octet-stream")
        body = a.get("body")
        data = png_2x2() if body is None else body.encode("utf-8")
        self.reply(a.get("status", 200), data, "image/png" if body is None else "text/plain")

    def record(self, body):
        with LOCK:
            LOG.append({"method": self.command, "path": self.path, "body": body.decode("utf-8", "replace")})

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        path = urllib.parse.urlsplit(self.path).path
        try:
            if path == "/control/reset":
                with LOCK:
                    LOG.clear()
                    ANSWERS.clear()
                return self.reply(200, b"ok")
            if path == "/control/answer":
                a = json.loads(urllib.parse.parse_qs(body.decode())["json"][0])
                with LOCK:
                    ANSWERS[a["key"]] = a
                return self.reply(200, b"ok")
            self.record(body)
            request = urllib.parse.parse_qs(body.decode("utf-8", "replace"), keep_blank_values=True).get("request", [""])[0]
            if path == "/cp/cp_manager.php":
                return self.answer("cp:" + request)
            if path == "/brenvo_ads/brenvoads.php":
                return self.answer("brenvo:" + request)
            self.reply(404, b"no such page")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        try:
            if path == "/control/log":
                with LOCK:
                    data = json.dumps(LOG).encode()
                return self.reply(200, data, "application/json")
            self.record(b"")
            if path.startswith("/geo"):
                return self.answer("geo")
            if path.startswith("/cp/icons/"):
                return self.answer("icon")
            if path.startswith("/brenvo_ads/app_banners/"):
                return self.answer("banner")
            self.reply(404, b"no such page")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, handler, context=None):
        super().__init__(address, handler)
        self.context = context

    def get_request(self):
        sock, address = self.socket.accept()
        if self.context is None:
            return sock, address
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def handle_error(self, request, client_address):
        pass


def exit_when_stdin_closes():
    sys.stdin.buffer.read()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    args = parser.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server = Server(("127.0.0.1", 0), Handler, context)
    plain = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=plain.serve_forever, daemon=True).start()
    threading.Thread(target=exit_when_stdin_closes, daemon=True).start()
    print("listening %d %d" % (server.server_address[1], plain.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
