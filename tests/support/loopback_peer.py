"""Shared plumbing of the tests' loopback HTTP(S) peers (tests/platform/http/server.py and
tests/ads/promo_server.py): a threaded server whose TLS handshake runs in each connection's own
thread, a 2x2 PNG, and `serve` — one HTTPS and one plain port on 127.0.0.1, announced on stdout as
"listening <https port> <http port>", ended when stdin closes (so a test process that dies without
cleaning up leaves nothing running)."""
import argparse
import http.server
import os
import ssl
import struct
import sys
import threading
import zlib


def png_2x2():
    rows = [bytes([255, 0, 0, 255, 0, 255, 0, 255]), bytes([0, 0, 255, 255, 255, 255, 255, 128])]
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


class HandshakingHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        if isinstance(self.request, ssl.SSLSocket):
            self.request.do_handshake()
        super().setup()

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, handler, context=None):
        super().__init__(address, handler)
        self.context = context
        self.plain_port = 0

    def get_request(self):
        sock, address = self.socket.accept()
        if self.context is None:
            return sock, address
        # The handshake runs in the connection's own thread (the handler's setup), so a peer that
        # stalls or aborts it cannot hold up the accept loop.
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def handle_error(self, request, client_address):
        pass  # aborted handshakes (untrusted-certificate cases) are expected here


def _exit_when_stdin_closes():
    sys.stdin.buffer.read()
    os._exit(0)


def serve(handler):
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    args = parser.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server = Server(("127.0.0.1", 0), handler, context)
    plain = Server(("127.0.0.1", 0), handler)
    server.plain_port = plain.server_address[1]
    threading.Thread(target=plain.serve_forever, daemon=True).start()
    threading.Thread(target=_exit_when_stdin_closes, daemon=True).start()
    print("listening %d %d" % (server.server_address[1], plain.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0
