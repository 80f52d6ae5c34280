#!/usr/bin/env python3
"""Loopback HTTPS stand-in for the maker's promotion server and the geolocation service.

Started by the ads tests through kel_test::HttpsPeer: prints "listening <https port> <http port>"
once ready and exits when its stdin closes. Every request is recorded; what each exchange answers
is set by the test through the control pages (plain JSON):

  POST /control/reset             forget the recorded requests and every configured answer
  POST /control/answer            json={"key": K, "status": 200, "body": "...", "mode": M}
                                  K is "cp:<request>", "brenvo:<request>", "geo", "icon", "banner"
                                  M is "" (as given), "stall" (never answers), "big" (10 MB body),
                                  "garbage" (random bytes), "badpng" (a damaged PNG), "badtext" (not UTF-8),
                                  "close" (drops the connection), "png" (a picture made from the body,
                                  e.g. "4096x4096", "2x2 empty-idat", "60000x60000 header-only",
                                  "64x64 bomb": see picture())
  GET  /control/log               the recorded requests: [{"method", "path", "body"}]

  POST /cp/cp_manager.php         answer "cp:<request field>"  (default 404)
  POST /brenvo_ads/brenvoads.php  answer "brenvo:<request field>"
  GET  /geo...                    answer "geo"
  GET  /cp/icons/<name>.png       answer "icon"   (default: a 2x2 PNG)
  GET  /brenvo_ads/app_banners/*  answer "banner" (default: a 2x2 PNG)
"""
import json
import os
import ssl
import struct
import sys
import threading
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_peer import HandshakingHandler, png_2x2, serve  # noqa: E402

LOCK = threading.Lock()
LOG = []
ANSWERS = {}


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def picture(wanted):
    """An RGBA PNG of "WxH", all one colour, with any of: "empty-idat" (a data chunk of no bytes
    before the real one), "header-only" (no data: what a size claim alone costs), "bomb" (data that
    unpacks to 100 MB whatever the size says)."""
    words = wanted.split()
    width, height = (int(n) for n in words[0].split("x"))
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    if "header-only" in words:
        return b"\x89PNG\r\n\x1a\n" + header + chunk(b"IEND", b"")
    if "bomb" in words:
        raw = bytes(100 * 1024 * 1024)
    else:
        row = b"\x00" + bytes([30, 120, 200, 255]) * width
        raw = row * height
    data = chunk(b"IDAT", zlib.compress(raw, 9))
    if "empty-idat" in words:
        data = chunk(b"IDAT", b"") + data
    return b"\x89PNG\r\n\x1a\n" + header + data + chunk(b"IEND", b"")


DEFAULTS = {"icon": {"status": 200, "body": None}, "banner": {"status": 200, "body": None}}


class Handler(HandshakingHandler):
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
        if mode == "badpng":  # a PNG's signature, then damage for the decoder to choke on
            return self.reply(a.get("status", 200), png_2x2()[:16] + os.urandom(300), "image/png")
        if mode == "badtext":  # bytes that are not UTF-8, a line break and a terminal escape
            return self.reply(a.get("status", 200), b"com.\xff\xfe\xc3\x28x\n\x1b[31mred", "text/plain")
        if mode == "png":
            return self.reply(a.get("status", 200), picture(a.get("body", "")), "image/png")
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


if __name__ == "__main__":
    sys.exit(serve(Handler))
