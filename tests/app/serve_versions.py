"""Serves a folder over plain HTTP on 127.0.0.1 for the version-check tests.

Usage: serve_versions.py FOLDER. Prints the port it listens on, then serves
until its standard input closes (the test that started it ended, however it
ended) or it is terminated. The start of a file's name chooses how the file
is answered:
  slow-        after one second
  status-NNN-  with status NNN (a redirection to the product page for 3xx)
               and the file as its body
  drip-        the whole reply (status line, header, the file) one byte every
               0.05 s
  silent-      never: the request is read and nothing is sent
  endless-     200 MB without a line break, whatever the file holds
"""
import functools
import http.server
import os
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        name = self.path.rsplit("/", 1)[-1]
        try:
            if name.startswith("slow-"):
                time.sleep(1)
            elif name.startswith("status-"):
                return self.answer(int(name.split("-")[1]), self.content(name))
            elif name.startswith("drip-"):
                reply = b"HTTP/1.0 200 OK\r\n\r\n" + self.content(name)
                for i in range(len(reply)):
                    self.wfile.write(reply[i:i + 1])
                    self.wfile.flush()
                    time.sleep(0.05)
                return
            elif name.startswith("silent-"):
                time.sleep(150)
                return
            elif name.startswith("endless-"):
                self.send_response(200)
                self.end_headers()
                block = b"x" * 65536
                for _ in range(200 * 1024 * 1024 // len(block)):
                    self.wfile.write(block)
                return
        except (BrokenPipeError, ConnectionResetError):
            return  # the client stopped reading, as it should
        super().do_GET()

    def content(self, name):
        with open(os.path.join(self.directory, name), "rb") as f:
            return f.read()

    def answer(self, status, body):
        self.send_response(status)
        if 300 <= status < 400:
            self.send_header("Location", "/soft/kestrilon/")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=lambda: (sys.stdin.buffer.read(), os._exit(0)), daemon=True).start()
server.serve_forever()
