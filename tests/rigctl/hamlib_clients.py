#!/usr/bin/env python3
"""Drives the network server with Hamlib's own clients: the rigctl program (model 2, "Hamlib
NET rigctl"), the Python bindings, and the first lines of common clients as scripted
transcripts. The server runs over the simulated R8A (rigctl_sim_host); its transcript shows the
receiver commands each client caused.

Usage: hamlib_clients.py HOST_PROGRAM. Exits 77 (skipped) when Hamlib's clients are missing.
"""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIMEOUT = 20


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_host(program, transcript):
    host = subprocess.Popen([program, "--port", "0", "--transcript", transcript],
                            stdout=subprocess.PIPE, text=True)
    line = host.stdout.readline().split()
    if len(line) != 2 or line[0] != "PORT":
        host.kill()
        fail("the host did not report its port")
    return host, int(line[1])


def ask(sock, text, until):
    """Sends text and reads until the answer holds `until` (a line or a count of lines)."""
    sock.sendall(text.encode())
    data = b""
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        if isinstance(until, int) and data.count(b"\n") >= until:
            break
        if isinstance(until, str) and (until + "\n").encode() in data:
            break
        data += sock.recv(65536)
    return data.decode()


def run_rigctl(port, *commands):
    args = ["rigctl", "-m", "2", "-r", "127.0.0.1:%d" % port] + list(commands)
    done = subprocess.run(args, capture_output=True, timeout=TIMEOUT)
    stdout = done.stdout.decode(errors="replace")
    stderr = done.stderr.decode(errors="replace")
    if done.returncode != 0:
        fail("rigctl %s exited %d: %s" % (commands, done.returncode, stderr))
    if "rotocol error" in stderr or "RPRT -" in stdout:
        fail("rigctl %s reported an error: %s %s" % (commands, stdout, stderr))
    return stdout.split("\n")


def rigctl_program(port):
    out = run_rigctl(port, "F", "9580000", "f", "M", "USB", "2400", "m", "v", "l", "STRENGTH")
    if out[0] != "9580000":
        fail("f after F 9580000 gave %r" % out[0])
    # Hamlib's client may answer from its own cache right after the change (2400).
    if out[1] != "USB" or out[2] not in ("2300", "2400"):
        fail("m after M USB 2400 gave %r" % out[1:3])
    if out[3] != "VFOA":
        fail("v gave %r" % out[3])
    if not out[4].lstrip("-").isdigit():
        fail("l STRENGTH gave %r" % out[4])
    # The client answers these two itself from what it read when it opened the connection,
    # which needs the server's own answers to them.
    run_rigctl(port, "\\chk_vfo", "\\dump_state")


def receiver_commands(transcript):
    """The commands the simulated receiver has taken so far."""
    with open(transcript) as f:
        return [line.split("RX command ", 1)[1] for line in f if "RX command " in line]


def opening_switches_no_vfo(port, transcript):
    """Hamlib's rig_open reads both VFOs; it must do so without switching the receiver."""
    before = len(receiver_commands(transcript))
    run_rigctl(port, "f")
    switched = [c for c in receiver_commands(transcript)[before:] if c.startswith("V")]
    if switched:
        fail("opening a Hamlib client switched the receiver's VFO: %s" % switched)


def flood_leaves_room(port, transcript):
    """A client that sends changes without reading holds neither the others nor the panel."""
    flood_lines = 400
    before = len(receiver_commands(transcript))
    with socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as flood, \
            socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as other:
        lines = "".join("F %d\n" % (7000000 + 10 * (i % 2)) for i in range(flood_lines))
        flood.sendall(lines.encode())
        time.sleep(0.2)  # the flood has reached the server and its changes have begun
        started = time.time()
        if ask(other, "v\n", 1) != "VFOA\n":
            fail("v during a flood")
        waited = time.time() - started
        tuned = [c for c in receiver_commands(transcript)[before:] if c.startswith("F")]
        # The other client waits at most for the change under way, not for the whole flood.
        if len(tuned) > 10:
            fail("v was answered after %d of the flood's %d changes (%.1f s)"
                 % (len(tuned), flood_lines, waited))
        print("v answered after %d flood changes, in %.3f s" % (len(tuned), waited))
    # The flood's client has gone: its changes that were still waiting are dropped.
    with socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as s:
        if ask(s, "F 9580000\n", 1) != "RPRT 0\n":
            fail("F after the flood")
        time.sleep(0.3)
        if ask(s, "f\n", 1) != "9580000\n":
            fail("the flood went on after its client left")


def handshakes(port):
    """The first lines of the common clients and the replies they need."""
    with socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as s:
        if ask(s, "\\get_powerstat\n", 1) != "1\n":
            fail("\\get_powerstat")
        if ask(s, "\\chk_vfo\n", 1) != "0\n":
            fail("\\chk_vfo")
        state = ask(s, "\\dump_state\n", "done")
        if not state.startswith("1\n9002\n0\n") or not state.endswith("done\n"):
            fail("\\dump_state: %r" % state[:40])
        got = ask(s, "v\nf\ns\nm\nt\n", 7).split("\n")
        if got[:7] != ["VFOA", "9580000", "0", "VFOA", "USB", "2300", "0"]:
            fail("v f s m t: %r" % got)
    with socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT) as s:
        if ask(s, "+\\chk_vfo\n", 1) != "ChkVFO: 0\n":
            fail("+\\chk_vfo")
        caps = ask(s, "+\\dump_caps\n", "RPRT 0")
        if not caps.startswith("dump_caps:\n") or "Can get Frequency:\tY" not in caps:
            fail("+\\dump_caps: %r" % caps[:60])
        got = ask(s, "+f +m +v\n", 10)
        if got != ("get_freq:\nFrequency: 9580000\nRPRT 0\n"
                   "get_mode:\nMode: USB\nPassband: 2300\nRPRT 0\n"
                   "get_vfo:\nVFO: VFOA\nRPRT 0\n"):
            fail("+f +m +v: %r" % got)


def python_bindings(port):
    try:
        import Hamlib
    except ImportError:
        return False
    Hamlib.rig_set_debug(Hamlib.RIG_DEBUG_NONE)
    rig = Hamlib.Rig(2)
    rig.set_conf("rig_pathname", "127.0.0.1:%d" % port)
    rig.open()
    if rig.error_status != 0:
        fail("Hamlib.Rig(2).open(): %d" % rig.error_status)
    rig.set_freq(Hamlib.RIG_VFO_CURR, 7100000)
    if rig.error_status != 0 or int(rig.get_freq()) != 7100000:
        fail("Python set_freq/get_freq")
    rig.set_mode(Hamlib.RIG_MODE_LSB, 1800)
    mode, width = rig.get_mode()
    if rig.error_status != 0 or mode != Hamlib.RIG_MODE_LSB or width != 1800:
        fail("Python set_mode/get_mode gave %s %s" % (mode, width))
    rig.close()
    return True


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if shutil.which("rigctl") is None:
        print("rigctl (libhamlib-utils) is not installed")
        return SKIP
    workdir = tempfile.mkdtemp(prefix="orvane-rigctl-")
    transcript = os.path.join(workdir, "transcript.txt")
    host, port = start_host(sys.argv[1], transcript)
    try:
        rigctl_program(port)
        opening_switches_no_vfo(port, transcript)
        flood_leaves_room(port, transcript)
        handshakes(port)
        bindings = python_bindings(port)
    finally:
        host.send_signal(signal.SIGTERM)
        host.wait(timeout=TIMEOUT)
    with open(transcript) as f:
        lines = f.read()
    # The receiver heard each change: 9580 kHz, USB with the 2.3 kHz filter, and from the
    # bindings 7100 kHz and LSB with 1.8 kHz.
    wanted = ["F0958000<CR>", "M1<CR>", "W2<CR>"]
    if bindings:
        wanted += ["F0710000<CR>", "M2<CR>", "W1<CR>"]
    for command in wanted:
        if "RX command " + command not in lines:
            fail("the receiver never heard %s" % command)
    shutil.rmtree(workdir)
    if not bindings:
        print("Hamlib's Python bindings are not installed: only rigctl was run")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
