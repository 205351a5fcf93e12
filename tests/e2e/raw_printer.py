"""The printer behind the test spoolers' raw queues.

raw_printer.py PORT DIR [HOLDING_PORT]: every connection to PORT is one job, kept as
DIR/job-N.bin once it has ended. With HOLDING_PORT, a second printer there takes each
connection and never reads from it, so that a job sent to it stays on the spooler.
"""
import os
import socket
import sys
import threading


def listening(port):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(5)
    return server


def holding(port):
    server = listening(port)
    held = []
    while True:
        held.append(server.accept()[0])


def main():
    if len(sys.argv) > 3:
        threading.Thread(target=holding, args=(int(sys.argv[3]),), daemon=True).start()
    server = listening(int(sys.argv[1]))
    count = 0
    while True:
        conn, _ = server.accept()
        data = b""
        while chunk := conn.recv(65536):
            data += chunk
        conn.close()
        count += 1
        path = os.path.join(sys.argv[2], "job-%d.bin" % count)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.rename(path + ".tmp", path)


main()
