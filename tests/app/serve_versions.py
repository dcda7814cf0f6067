"""Serves a folder over plain HTTP on 127.0.0.1 for the version-check tests.

Usage: serve_versions.py FOLDER. Prints the port it listens on, then serves
until its standard input closes (the test that started it ended, however it
ended) or it is terminated. A file whose name starts with "slow-" is answered
after one second, so a client waits for the reply.
"""
import functools
import http.server
import os
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.rsplit("/", 1)[-1].startswith("slow-"):
            time.sleep(1)
        super().do_GET()

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
threading.Thread(target=lambda: (sys.stdin.buffer.read(), os._exit(0)), daemon=True).start()
server.serve_forever()
