#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
# A real VISA client against the demo: PyVISA with the pyvisa-py backend talks SCPI to the demo
# on a free loopback port while xdotool operates the demo's window in a private X server (run it
# through tests/in_xvfb.sh). Without a window manager the window gets the keyboard only when
# asked, so every key first focuses it.
#
#   in_xvfb.sh /usr/bin/python3 pyvisa_demo.py <tessel-demo> <work dir>
#
# Exits 77 (skipped) when PyVISA, pyvisa-py or xdotool is missing.
import os
import shutil
import socket
import subprocess
import sys
import time

SKIP = 77

try:
    import pyvisa
    import pyvisa_py  # noqa: F401  (the backend must be there)
except ImportError as error:
    print(f"SKIPPED: {error} (Debian: python3-pyvisa python3-pyvisa-py)")
    sys.exit(SKIP)
if not shutil.which("xdotool"):
    print("SKIPPED: xdotool is not installed")
    sys.exit(SKIP)

demo_path, work = sys.argv[1], sys.argv[2]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)

# Where the panel shows them, at the demo's default size (window coordinates). The toolbar's
# Remote switch and Local key are reached by their keys (Alt+R, Ctrl+L), which do not depend on
# where the toolbar puts them.
ALC_BOX = (153, 283)
FREQUENCY_FIELD = (214, 84)

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: expected {expected!r}, got {got!r}")
        print(f"FAIL {what}: expected {expected!r}, got {got!r}")
    else:
        print(f"ok   {what}: {got!r}")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def xdotool(*args):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout.strip()


port = free_port()
env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"))
demo = subprocess.Popen([demo_path, "--scpi-port", str(port)], env=env,
                        stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "demo.err"), "w"))
try:
    window = xdotool("search", "--sync", "--onlyvisible", "--name", "tessel demo").split()[0]

    def title():
        return xdotool("getwindowname", window)

    def key(*keys):
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "--delay", "80", *keys)
        time.sleep(0.3)

    def type_text(text):
        xdotool("windowfocus", "--sync", window)
        xdotool("type", "--delay", "60", text)
        time.sleep(0.3)

    def click(at, times=1):
        xdotool("windowfocus", "--sync", window)
        xdotool("mousemove", "--sync", "--window", window, str(at[0]), str(at[1]))
        for _ in range(times):
            time.sleep(0.3)
            xdotool("click", "1")
        time.sleep(0.4)

    # The first click activates the check box, the second operates its widget.
    def toggle_alc():
        click(ALC_BOX, 2)

    # The operator enters a frequency: a click into the field, Ctrl+A, the digits, Return.
    def enter_frequency(digits):
        click(FREQUENCY_FIELD)
        key("ctrl+a")
        type_text(digits)
        key("Return")

    def wait_title(suffix, seconds=5):
        deadline = time.time() + seconds
        while time.time() < deadline and not title().endswith(suffix):
            time.sleep(0.1)
        return title()

    rm = pyvisa.ResourceManager("@py")
    resource = f"TCPIP::127.0.0.1::{port}::SOCKET"

    def connect():
        deadline = time.time() + 20
        while True:
            inst = rm.open_resource(resource, read_termination="\n", timeout=5000)
            try:
                inst.query("*OPC?")
                return inst
            except (ConnectionRefusedError, OSError, pyvisa.errors.VisaIOError):
                inst.close()
                if time.time() > deadline:
                    raise
                time.sleep(0.2)

    inst = connect()
    check("*IDN?", inst.query("*IDN?").split(",")[:2], ["tessel", "demo signal generator"])
    check("a query leaves the panel local", title(), "tessel demo: signal generator")

    # In Local, the keys and the click that are refused later do change values.
    enter_frequency("1500")
    check("typed locally, read remotely", inst.query("FREQ?"), "1.5E+09")
    toggle_alc()
    check("clicked locally, read remotely", inst.query("POW:ALC?"), "0")

    # Settings slots in the folder the demo chose, and the values it started with.
    inst.write("FREQ 2 GHZ;*SAV 1;:FREQ 3 GHZ;*RCL 1")
    check("*SAV then *RCL", inst.query("FREQ?"), "2.0E+09")
    inst.write("*RST")
    check("*RST", inst.query("FREQ?;:POW:ALC?"), "1.0E+09;1")

    # Every kind, with units and prefixes.
    for command, query, expected in [
            ("FREQ 2.5 GHZ", "FREQ?", "2.5E+09"),
            ("SOUR:FREQ:CW 1234.5 kHz", "FREQ:CW?", "1.2345E+06"),
            ("FREQ 3 MHZ", "SOURCE:FREQUENCY?", "3.0E+06"),
            ("FREQ MAX", "FREQ?", "6.0E+09"),
            ("FREQ MIN", "FREQ?", "9.0E+03"),
            ("POW -20.5 DBM", "POW?", "-2.05E+01"),
            ("POW:LEV:IMM:AMPL MAX", "POW?", "2.0E+01"),
            ("OUTP OFF", "OUTP?", "0"),
            ("OUTP:STAT ON", "OUTP?", "1"),
            ("MOD:TYPE PULS", "MOD:TYPE?", "PULS"),
            ("ROSC:SOUR EXT10", "ROSC:SOUR?", "EXT10"),
            ("SYST:NAME 'Bench \"4\"'", "SYST:NAME?", '"Bench ""4"""'),
            ("PULS:WIDT 20 US", "PULS:WIDT?", "2.0E-05"),
            ("PULS:PER 2 MS", "PULS:PER?", "2.0E-03"),
            ("SWE:DWEL 0.5 S", "SWE:DWEL?", "5.0E-01"),
            ("SWE:POIN 201", "SWE:POIN?", "201"),
            ("SWE:POIN DOWN", "SWE:POIN?", "200"),
            ("AM 45.5 PCT", "AM?", "4.55E+01"),
            ("FM:DEV 75 KHZ", "FM?", "7.5E+04"),
            ("DISP:BRIG 55", "DISP:BRIG?", "55"),
            ("PHAS 90 DEG", "PHAS?", "9.0E+01")]:
        inst.write(command)
        check(f"{command}; {query}", inst.query(query), expected)
    # 200 points of 0.5 s
    check("read-only value", inst.query("SWE:TIME?"), "1.0E+02")
    check("MIN and MAX asked", inst.query("FREQ? MIN;FREQ? MAX"), "9.0E+03;6.0E+09")
    check("no error so far", inst.query("SYST:ERR?"), '0,"No error"')

    # An error of every class.
    inst.write("FREQ:FOO 1")
    inst.write("FREQ 9 GHZ")
    inst.query("*OPC?")
    with socket.create_connection(("127.0.0.1", port)) as raw:
        raw.sendall(b"A" * (70 * 1024) + b"\n")
        raw.sendall(b"*OPC?\n")
        raw.recv(16)
    with socket.create_connection(("127.0.0.1", port)) as raw:
        raw.sendall(b"FREQ?")
        time.sleep(0.2)
    time.sleep(0.5)
    errors = []
    while True:
        entry = inst.query("SYST:ERR?")
        if entry.startswith("0,"):
            break
        errors.append(int(entry.split(",")[0]))
    check("error classes", errors, [-113, -222, -363, -420])
    check("the rejected value left the frequency", inst.query("FREQ?"), "9.0E+03")

    # Remote with lockout: local keys, clicks and the Local key are refused.
    inst.write("SYST:RWL")
    check("annunciator under lockout", wait_title("[RWL]"), "tessel demo: signal generator [RWL]")
    inst.write("FREQ 1 GHZ")
    enter_frequency("777")
    check("typing refused under lockout", inst.query("FREQ?"), "1.0E+09")
    try:
        xdotool("search", "--sync", "--onlyvisible", "--name", "^tessel$")
        print("ok   the refusal message came up")
    except RuntimeError:
        failures.append("no refusal message came up")
    alc = inst.query("POW:ALC?")
    toggle_alc()
    check("click refused under lockout", inst.query("POW:ALC?"), alc)
    key("ctrl+l")
    check("Local key under lockout", title(), "tessel demo: signal generator [RWL]")
    key("alt+r")
    check("Remote switch under lockout", title(), "tessel demo: signal generator [RWL]")

    # Remote: the Local key returns.
    inst.write("SYST:REM")
    check("annunciator in remote", wait_title("[REM]"), "tessel demo: signal generator [REM]")
    key("ctrl+l")
    check("Local key from remote", wait_title("generator"), "tessel demo: signal generator")
    key("alt+r")
    check("Remote switch to remote", wait_title("[REM]"), "tessel demo: signal generator [REM]")
    key("alt+r")
    check("Remote switch back to local", wait_title("generator"),
          "tessel demo: signal generator")

    # SYST:LOC, then typing works and the client reads it.
    inst.write("SYST:RWL")
    wait_title("[RWL]")
    inst.write("SYST:LOC")
    check("local again", wait_title("generator"), "tessel demo: signal generator")
    enter_frequency("2222")
    check("typed after SYST:LOC", inst.query("FREQ?"), "2.222E+09")

    # A disconnect returns to local.
    inst.write("SYST:RWL")
    wait_title("[RWL]")
    inst.close()
    check("disconnect returns to local", wait_title("generator"), "tessel demo: signal generator")
    check("the demo still runs", demo.poll(), None)
finally:
    demo.terminate()
    try:
        demo.wait(10)
    except subprocess.TimeoutExpired:
        demo.kill()

if failures:
    print("FAILED:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("pyvisa session passed")
