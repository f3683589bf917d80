#!/usr/bin/env python3
"""A small web server on 127.0.0.1 for the download tests. It serves the files of ROOT and prints its
port on the first line. Beside a file, a marker file changes how it is served:
  NAME.redirect  answers 302 Found with a Location header instead
  NAME.cut       announces twice the file's size, sends the file and closes the connection
  NAME.slow      sends the file at about 500 bytes a second
A path without a file answers 404 Not Found. With CERT and KEY it speaks HTTPS with that certificate.
Usage: http_fixture.py ROOT [CERT KEY]"""
import http.server
import os
import ssl
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = os.path.join(ROOT, self.path.lstrip("/"))
        if os.path.exists(path + ".redirect"):
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1/elsewhere")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if not os.path.isfile(path):
            body = b"not found"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        with open(path, "rb") as f:
            data = f.read()
        cut = os.path.exists(path + ".cut")
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data) * 2 if cut else len(data)))
        self.end_headers()
        if os.path.exists(path + ".slow"):
            for at in range(0, len(data), 100):
                self.wfile.write(data[at:at + 100])
                self.wfile.flush()
                time.sleep(0.2)
        else:
            self.wfile.write(data)
        self.wfile.flush()
        if cut:
            self.close_connection = True


ROOT = sys.argv[1]
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
