#!/usr/bin/env python3
"""A loopback web server for the web-query tests.

Usage: web_server.py LOG_FILE
Binds 127.0.0.1 on a free port, prints the port as its first line, and serves until killed.
Every request is appended to LOG_FILE as one JSON object per line (request line and headers)
before it is answered, so a client that has its reply can read its request there.

Routes, by the first segment of the path (the rest is ignored):
  tarnwick  200 with a GBK page that counts the visits, and a session cookie
  missing   404
  moved     302 to /tarnwick/ip138.php
  silent    reads the request and never answers
  badchunk  200, chunked, with a chunk size that is not a number
  cut       200 that promises 100 bytes, sends 10 and closes
  trickle   200 whose body comes one byte every 50 ms, without end
  slowhead  a status line and headers that come one byte every 50 ms, without end
  size      /size/N: 200 with a page of N bytes
"""
import http.server
import json
import sys
import time

PAGE = "<b>打印机</b> 第{}次".encode("gbk")
COOKIE = "session=tw42"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    visits = 0

    def do_GET(self):
        self.record()
        route = self.path.split("/")[1]
        if route == "tarnwick":
            Handler.visits += 1
            self.answer(200, PAGE.replace(b"{}", str(Handler.visits).encode()),
                        [("Set-Cookie", COOKIE + "; Path=/")])
        elif route == "moved":
            self.answer(302, b"", [("Location", "/tarnwick/ip138.php")])
        elif route == "badchunk":
            self.raw(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n")
        elif route == "cut":
            self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789")
        elif route == "trickle":
            self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n")
            self.trickle(b"x" * 100000)
        elif route == "slowhead":
            self.trickle(b"HTTP/1.1 200 OK\r\nX-Slow: " + b"s" * 100000)
        elif route == "size":
            self.answer(200, b"x" * int(self.path.split("/")[2]), [])
        elif route == "silent":
            self.close_connection = True
            self.rfile.read()  # until the client gives up
        else:
            self.answer(404, b"not here", [])

    def record(self):
        entry = {"line": self.requestline, "headers": list(self.headers.items())}
        with open(sys.argv[1], "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def answer(self, status, body, headers):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=gbk")
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def raw(self, data):
        self.close_connection = True
        self.wfile.write(data)
        self.wfile.flush()

    def trickle(self, data):
        self.close_connection = True
        try:
            for byte in data:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.05)
        except OSError:  # the client gave up
            pass

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
