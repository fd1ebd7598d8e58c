#!/usr/bin/env python3
"""A read-only FTP server on 127.0.0.1 for the tests of the program-file update.

It serves --root to the user "anonymous" (any password), binds a port that the system chooses,
prints "port <n>" on its standard output once it accepts connections, writes every command it
receives to --log, and lists the names given with --extra-name in every directory listing besides
the real ones. It ends when its standard input closes, so it never outlives the test.

Faults of real servers on request: --no-size answers SIZE with 502, --cut-to <n> sends only the
first n bytes of every file it serves and still closes the transfer with 226, and --bare-list
answers LIST with the names alone, as NLST does (no sizes).
"""
import io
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
    parser.add_argument("--no-size", action="store_true")
    parser.add_argument("--cut-to", type=int, default=None)
    parser.add_argument("--bare-list", action="store_true")
    args = parser.parse_args()

    log = open(args.log, "a", encoding="utf-8", buffering=1)
    extra = list(args.extra_name)

    class ListingWithExtras(AbstractedFS):
        def listdir(self, path):
            return list(super().listdir(path)) + extra

        def open(self, filename, mode):
            f = super().open(filename, mode)
            if args.cut_to is None or "r" not in mode:
                return f
            with f:
                cut = io.BytesIO(f.read(args.cut_to))
            cut.name = filename
            return cut

    class RecordingHandler(FTPHandler):
        abstracted_fs = ListingWithExtras

        def pre_process_command(self, line, cmd, arg):
            log.write("%s %s\n" % (cmd, arg if cmd != "PASS" else "***"))
            return super().pre_process_command(line, cmd, arg)

        def ftp_SIZE(self, path):
            if args.no_size:
                self.respond("502 SIZE not implemented.")
                return
            return super().ftp_SIZE(path)

        def ftp_LIST(self, path):
            if args.bare_list:
                return self.ftp_NLST(path)
            return super().ftp_LIST(path)

    # A cut file is no real file: it is sent through the data connection, not by sendfile().
    if args.cut_to is not None:
        RecordingHandler.use_sendfile = False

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
