#!/usr/bin/env python3
"""Serves a folder over HTTP under a content security policy and runs one
command against it, as a CI server's report publisher serves the pages.

  serve_under_policy.py FOLDER POLICY LOG -- COMMAND [ARGUMENT ...]

The server listens on 127.0.0.1, on a port the system picks, and sends
POLICY as the Content-Security-Policy header of every answer. Each @ORIGIN@
in the command's arguments becomes the server's address
(http://127.0.0.1:<port>). LOG gets one line per request, "<status> <path>".
The command inherits the standard streams and has 120 seconds; the server
stops when it ends, and the exit status is the command's (124 when it ran
out of time).
"""

import functools
import http.server
import subprocess
import sys
import threading


def main(argv):
    if len(argv) < 6 or argv[4] != "--":
        sys.stderr.write(__doc__)
        return 2
    folder, policy, log_path, command = argv[1], argv[2], argv[3], argv[5:]
    lock = threading.Lock()
    log = open(log_path, "w", encoding="utf-8")

    class Handler(http.server.SimpleHTTPRequestHandler):
        def end_headers(self):
            self.send_header("Content-Security-Policy", policy)
            super().end_headers()

        def log_request(self, code="-", size="-"):
            with lock:
                log.write("%s %s\n" % (getattr(code, "value", code), self.path))
                log.flush()

        def log_message(self, format, *args):
            pass

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = "http://127.0.0.1:%d" % server.server_address[1]
    try:
        status = subprocess.run([part.replace("@ORIGIN@", origin) for part in command],
                                timeout=120).returncode
    except subprocess.TimeoutExpired:
        status = 124
    finally:
        server.shutdown()
        server.server_close()
        log.close()
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
