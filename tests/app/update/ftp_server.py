#!/usr/bin/env python3
"""A read-only FTP server on 127.0.0.1 for the tests of the program-file update.

It serves --root to the user "anonymous" (any password), binds a port that the system chooses,
prints "port <n>" on its standard output once it accepts connections, writes every command it
receives to --log, and lists the names given with --extra-name in every directory listing besides
the real ones. It ends when its standard input closes, so it never outlives the test.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--extra-name", action="append", default=[])
    args = parser.parse_args()

    log = open(args.log, "a", encoding="utf-8", buffering=1)
    extra = list(args.extra_name)

    class ListingWithExtras(AbstractedFS):
        def listdir(self, path):
            return list(super().listdir(path)) + extra

    class RecordingHandler(FTPHandler):
        abstracted_fs = ListingWithExtras

        def pre_process_command(self, line, cmd, arg):
            log.write("%s %s\n" % (cmd, arg if cmd != "PASS" else "***"))
            return super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(args.root, perm="elr")
    RecordingHandler.authorizer = authorizer

    config_logging(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), RecordingHandler)

    def end_with_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=end_with_stdin, daemon=True).start()
    print("port %d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
