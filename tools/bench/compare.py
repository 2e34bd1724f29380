#!/usr/bin/python3
"""Start-up, memory, idle, drag and resize costs of Mornelle beside two other
card games of Debian (AisleRiot's Klondike and kpat's Klondike), measured the
same way in the same run.

Each program runs in a private X server (Xvfb, 1280 x 1024, with openbox as
the window manager) and a private session bus, with a fresh temporary HOME and
XDG folders, so that a bench never touches the player's own files. Mornelle
runs from a copy of its game folder (it keeps its settings beside itself).

Per run of a program:
  * first window mapped: from the start of the process to the first MapNotify
    of a top-level window (an X event watched on the root window);
  * settled board: the last screen damage (X DAMAGE events) before three
    seconds without any drawing; its processor time is the program's
    utime + stime (/proc/PID/stat, every thread) sampled when that damage
    arrived, and again three seconds later (work done after the first frame
    shows there);
  * peak resident memory: VmHWM of /proc/PID/status after start-up, and at
    the end of the run;
  * idle: processor time over the next 10 s;
  * drag: a card dragged with xdotool for 3 s across the maximized board and
    dropped where it was taken; processor time of the program and of the X
    server, and the screen area the program drew meanwhile;
  * resize: the window restored to 800 x 600, its bottom-right corner dragged
    with xdotool for 3 s (out and back) through openbox; processor time of
    the program, of the X server and of openbox.
One warm-up run, then five runs; the table gives medians.

Usage (from the project's root):
    tools/bench/compare.py [--mornelle build/default/Mornelle/Mornelle]
                           [--baseline OTHER/Mornelle] [--runs 5]
                           [--programs mornelle,aisleriot,kpat,qtfloor]
The peers are installed with apt-get when missing (--no-install to skip them).
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

try:
    from Xlib import X, Xatom, display as xdisplay
    from Xlib.ext import damage  # noqa: F401  (loads the extension's methods)
    from Xlib.protocol import event as xevent
except ImportError:
    if os.environ.get("MORNELLE_BENCH_REEXEC"):
        sys.exit("python3-xlib is needed: apt-get install python3-xlib")
    subprocess.run(["apt-get", "install", "-y", "python3-xlib"], check=False)
    os.environ["MORNELLE_BENCH_REEXEC"] = "1"
    os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)

SCREEN_W, SCREEN_H = 1280, 1024
QUIET_S = 3.0  # no drawing for this long: the board has settled
SETTLE_LIMIT_S = 40.0
IDLE_S = 10.0
GESTURE_S = 3.0
STEPS = 180  # mouse positions per gesture (60 a second)
CLK_TCK = os.sysconf("SC_CLK_TCK")


# ---------------------------------------------------------------- /proc


def cpu_seconds(pid):
    """utime + stime of a whole process (all its threads), in seconds."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLK_TCK
    except (OSError, IndexError, ValueError):
        return None


def peak_rss_mib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


# ---------------------------------------------------------------- programs


class Program:
    """How to start one game and where its card lies."""

    name = ""
    apt = None

    def command(self, workdir):
        raise NotImplementedError

    def prepare_drag(self, bench, win):
        """Returns (x, y) of a card that can be picked up, in root coordinates."""
        raise NotImplementedError


class Mornelle(Program):
    name = "Mornelle"

    def __init__(self, binary, name="Mornelle"):
        self.binary = os.path.abspath(binary)
        self.name = name

    def command(self, workdir):
        game = os.path.join(workdir, "game-" + self.name.replace(" ", "-"))
        if not os.path.isdir(game):
            # Settings and scores are written beside the program: a copy of
            # the game folder keeps the build's own folder untouched.
            shutil.copytree(os.path.dirname(self.binary), game, symlinks=True)
        return [os.path.join(game, os.path.basename(self.binary))]

    def prepare_drag(self, bench, win):
        # A new game (F2) deals the board; the hand lies in the right-hand
        # column, below the stock: take a stock card into it, then look for
        # it along that column.
        bench.xdotool(["key", "F2"])
        bench.wait_quiet(1.5, 20)
        cx, cy, cw, ch = bench.client_geometry(win)
        board = bench.pixel(cx + 4, cy + ch - 4)
        column = cx + cw - 40
        runs = bench.runs_along_column(column, cy + 30, cy + ch - 4, board)
        if len(runs) < 2:
            return None
        stock = runs[0]
        bench.xdotool(["mousemove", str(column), str((stock[0] + stock[1]) // 2), "click", "1"])
        time.sleep(1.0)
        runs = bench.runs_along_column(column, cy + 30, cy + ch - 4, board)
        if len(runs) < 2:
            return None
        hand = runs[1]
        return column - 10, (hand[0] + hand[1]) // 2


class AisleRiot(Program):
    name = "AisleRiot"
    apt = "aisleriot"

    def command(self, workdir):
        return ["/usr/games/sol", "--variation", "klondike"]

    def prepare_drag(self, bench, win):
        # The top card of the first tableau pile (face up after the deal).
        return bench.top_card_of_column(win, 0.06)


class Kpat(Program):
    name = "kpat"
    apt = "kpat"

    def command(self, workdir):
        return ["/usr/games/kpat", "--gametype", "klondike"]

    def prepare_drag(self, bench, win):
        return bench.top_card_of_column(win, 0.06)


class QtFloor(Program):
    """A bare Qt Widgets window (bench/qt_floor.cpp): what the toolkit costs
    before the game does anything. It has no card, so it has no drag."""
    name = "Qt floor"

    def __init__(self, binary):
        self.binary = os.path.abspath(binary)

    def command(self, workdir):
        return [self.binary]

    def prepare_drag(self, bench, win):
        return None


# ---------------------------------------------------------------- X watcher


class Watcher(threading.Thread):
    """Records top-level maps, screen damage and cursor changes, with the
    time each arrived and the watched process's processor time then."""

    def __init__(self, name):
        super().__init__(daemon=True)
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.damage_query_version()
        self.damage = self.root.damage_create(0)  # raw rectangles
        self.cursor_ok = self.d.has_extension("XFIXES")
        if self.cursor_ok:
            self.d.xfixes_query_version()
            self.d.xfixes_select_cursor_input(self.root, 1)
        self.d.flush()
        self.lock = threading.Lock()
        self.pid = None
        self.maps = []  # (time, width, height)
        self.damages = []  # (time, area, cpu)
        self.cursors = []  # times
        self.stop = False

    def watch(self, pid):
        with self.lock:
            self.pid = pid
            self.maps, self.damages, self.cursors = [], [], []

    def run(self):
        import select

        fd = self.d.fileno()
        while not self.stop:
            select.select([fd], [], [], 0.2)
            while self.d.pending_events():
                e = self.d.next_event()
                now = time.monotonic()
                kind = type(e).__name__
                with self.lock:
                    if kind == "MapNotify":
                        try:
                            g = e.window.get_geometry()
                            self.maps.append((now, g.width, g.height))
                        except Exception:
                            self.maps.append((now, 0, 0))
                    elif kind == "DamageNotify":
                        cpu = cpu_seconds(self.pid) if self.pid else None
                        self.damages.append((now, e.area.width * e.area.height, cpu))
                    elif kind == "DisplayCursorNotify":
                        self.cursors.append(now)

    def snapshot(self):
        with self.lock:
            return list(self.maps), list(self.damages), list(self.cursors)


# ---------------------------------------------------------------- the bench


class Bench:
    def __init__(self, workdir):
        self.workdir = workdir
        self.home = os.path.join(workdir, "home")
        self.runtime = os.path.join(workdir, "runtime")
        self.procs = []
        self.env = None
        self.xvfb = None
        self.shots = None
        self.number = None  # the X display's number; the first free one when None

    # -- the private session

    def start(self):
        os.makedirs(self.home, exist_ok=True)
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb"] + ([f":{self.number}"] if self.number is not None else []) + ["-displayfd", str(w), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "DBUS_", "WAYLAND"))}
        env.update(DISPLAY=self.display, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   PATH=env.get("PATH", "/usr/bin:/bin") + ":/usr/games")
        env.pop("SESSION_MANAGER", None)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, start_new_session=True)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.procs.append(bus)
        self.env = env
        self.openbox = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(self.openbox)
        self.q = xdisplay.Display(self.display)
        self.root = self.q.screen().root
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not self.root.get_full_property(
                self.q.intern_atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW):
            time.sleep(0.1)
        self.watcher = Watcher(self.display)
        self.watcher.start()

    def close(self):
        self.watcher.stop = True
        for p in reversed(self.procs):
            self.end(p)
        self.end(self.xvfb)
        # Services the session bus started on demand (portals, accessibility)
        # carry this bench's runtime folder in their environment.
        marker = ("XDG_RUNTIME_DIR=" + self.runtime).encode()
        for pid in os.listdir("/proc"):
            if pid.isdigit() and int(pid) != os.getpid():
                try:
                    with open(f"/proc/{pid}/environ", "rb") as f:
                        if marker in f.read().split(b"\0"):
                            os.kill(int(pid), signal.SIGTERM)
                except OSError:
                    pass
        doc = os.path.join(self.runtime, "doc")
        if os.path.ismount(doc):
            subprocess.run(["fusermount3", "-u", "-z", doc], check=False)

    @staticmethod
    def end(p):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()

    # -- X helpers (main thread's own connection)

    def atom(self, name):
        return self.q.intern_atom(name)

    def windows_of(self, pid):
        ids = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        found = []
        for wid in (ids.value if ids else []):
            w = self.q.create_resource_object("window", wid)
            try:
                p = w.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
                if p and p.value[0] == pid:
                    g = w.get_geometry()
                    found.append((g.width * g.height, wid, w))
            except Exception:
                pass
        found.sort(key=lambda t: (t[0], t[1]))
        return [w for _, _, w in found]

    def main_window(self, pid):
        wins = self.windows_of(pid)
        return wins[-1] if wins else None

    def client_geometry(self, win):
        g = win.get_geometry()
        t = win.translate_coords(self.root, 0, 0)
        return -t.x, -t.y, g.width, g.height

    def frame_of(self, win):
        w = win
        while True:
            parent = w.query_tree().parent
            if parent == self.root or parent.id == self.root.id:
                return w
            w = parent

    def set_maximized(self, win, on):
        msg = xevent.ClientMessage(window=win, client_type=self.atom("_NET_WM_STATE"),
                                   data=(32, [1 if on else 0, self.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                              self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
        self.root.send_event(msg, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.q.flush()

    def activate(self, win):
        msg = xevent.ClientMessage(window=win, client_type=self.atom("_NET_ACTIVE_WINDOW"),
                                   data=(32, [1, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(msg, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.q.flush()

    def pixel(self, x, y):
        img = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        return tuple(img.data[:3])

    def column_pixels(self, x, y0, y1):
        img = self.root.get_image(x, y0, 1, y1 - y0, X.ZPixmap, 0xFFFFFFFF)
        data = img.data
        return [tuple(data[i * 4:i * 4 + 3]) for i in range(y1 - y0)]

    def runs_along_column(self, x, y0, y1, board, shortest=20):
        """Stretches (top, bottom) of a column that are not the board's colour
        and longer than `shortest` pixels."""
        runs, start = [], None
        for i, px in enumerate(self.column_pixels(x, y0, y1)):
            other = max(abs(a - b) for a, b in zip(px, board)) > 24
            if other and start is None:
                start = y0 + i
            if not other and start is not None:
                if y0 + i - start > shortest:
                    runs.append((start, y0 + i))
                start = None
        if start is not None and y1 - start > shortest:
            runs.append((start, y1))
        return runs

    def top_card_of_column(self, win, fraction):
        """The lowest card of the pile under a vertical line at `fraction` of
        the client's width (Klondike's first tableau pile). The first stretch
        of card along that line from the top is the stock; the last one is
        the pile, whose lowest card is face up."""
        cx, cy, cw, ch = self.client_geometry(win)
        x = cx + int(cw * fraction)
        board = self.pixel(cx + cw // 2, cy + ch - ch // 8)
        # Taller than a status bar, shorter than nothing a card can be.
        runs = self.runs_along_column(x, cy + ch // 8, cy + ch - 4, board, shortest=ch // 12)
        if len(runs) < 2:
            return None
        top, bottom = runs[-1]
        return x, bottom - min(40, (bottom - top) // 3)

    def xdotool(self, args):
        subprocess.run(["xdotool"] + args, env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def gesture(self, points, seconds, button_up_at_end=True):
        """One xdotool process: press at the first point, move through the
        rest at an even pace, release at the last."""
        pause = seconds / max(1, len(points) - 1)
        args = ["mousemove", str(points[0][0]), str(points[0][1]), "mousedown", "1"]
        for x, y in points[1:]:
            args += ["sleep", f"{pause:.4f}", "mousemove", str(x), str(y)]
        if button_up_at_end:
            args += ["mouseup", "1"]
        self.xdotool(args)

    # -- one run

    def wait_quiet(self, quiet, limit):
        """Waits until nothing has been drawn for `quiet` seconds."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            time.sleep(0.1)
            _, damages, _ = self.watcher.snapshot()
            if not damages or time.monotonic() - damages[-1][0] >= quiet:
                return

    def wait_settled(self, t0):
        """Waits for a top-level window and then QUIET_S without drawing.
        Returns (first map, last damage time, cpu at last damage) or None."""
        deadline = t0 + SETTLE_LIMIT_S
        while time.monotonic() < deadline:
            time.sleep(0.1)
            maps, damages, _ = self.watcher.snapshot()
            big = [m for m in maps if m[1] >= 500 and m[2] >= 400]
            if not big or not damages:
                continue
            last = damages[-1]
            if time.monotonic() - last[0] >= QUIET_S and last[0] >= big[0][0]:
                return maps[0][0], last[0], last[2]
        return None

    def run_once(self, program):
        r = {}
        cmd = program.command(self.workdir)
        t0 = time.monotonic()
        self.watcher.watch(None)
        proc = subprocess.Popen(cmd, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                cwd=self.home, start_new_session=True)
        self.watcher.watch(proc.pid)
        try:
            settled = self.wait_settled(t0)
            if not settled:
                r["error"] = "never settled"
                return r
            first_map, last_damage, cpu_at = settled
            r["first_window_ms"] = (first_map - t0) * 1000
            r["settled_ms"] = (last_damage - t0) * 1000
            r["cpu_settled_s"] = cpu_at
            r["cpu_after_s"] = cpu_seconds(proc.pid)
            r["rss_start_mib"] = peak_rss_mib(proc.pid)

            c0 = cpu_seconds(proc.pid)
            time.sleep(IDLE_S)
            r["idle_s"] = cpu_seconds(proc.pid) - c0

            win = self.main_window(proc.pid)
            if win is None:
                r["error"] = "no window"
                return r
            self.activate(win)
            self.set_maximized(win, True)
            time.sleep(1.5)
            start = program.prepare_drag(self, win)
            time.sleep(1.0)
            r["drag_from"] = start
            if self.shots:
                shot = os.path.join(self.shots, f"{program.name}-{time.strftime('%H%M%S')}.png")
                subprocess.run(["import", "-window", "root", shot], env=self.env, check=False)
            if start:
                r.update(self.drag(proc.pid, win, start))
            else:
                r["drag_note"] = "no card found"
            r.update(self.resize(proc.pid, win))
            r["rss_end_mib"] = peak_rss_mib(proc.pid)
            return r
        finally:
            self.watcher.watch(None)
            self.end(proc)
            time.sleep(0.5)

    def drag(self, pid, win, start):
        cx, cy, cw, ch = self.client_geometry(win)
        sx, sy = start
        # Left across the board, down, right and back up to the card's place.
        corners = [(sx, sy), (cx + cw // 10, sy), (cx + cw // 10, cy + ch * 7 // 10),
                   (cx + cw * 6 // 10, cy + ch * 7 // 10), (sx, sy)]
        points = []
        per_leg = STEPS // (len(corners) - 1)
        for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
            for i in range(per_leg):
                points.append((x0 + (x1 - x0) * i // per_leg, y0 + (y1 - y0) * i // per_leg))
        points.append(corners[-1])
        time.sleep(0.5)
        _, d0, c0 = self.watcher.snapshot()
        p0, x0 = cpu_seconds(pid), cpu_seconds(self.xvfb.pid)
        self.gesture(points, GESTURE_S)
        p1, x1 = cpu_seconds(pid), cpu_seconds(self.xvfb.pid)
        time.sleep(0.3)
        _, d1, c1 = self.watcher.snapshot()
        area = sum(a for _, a, _ in d1[len(d0):])
        return {"drag_prog_s": p1 - p0, "drag_x_s": x1 - x0, "drag_area_mpx": area / 1e6,
                "drag_cursor_changes": len(c1) - len(c0)}

    def resize(self, pid, win):
        self.set_maximized(win, False)
        time.sleep(0.5)
        frame = self.frame_of(win)
        win.configure(x=100, y=60, width=800, height=600)
        self.q.flush()
        time.sleep(1.5)
        g = frame.get_geometry()
        t = frame.translate_coords(self.root, 0, 0)
        fx, fy = -t.x, -t.y
        corner = (fx + g.width - 2, fy + g.height - 2)
        far = (min(SCREEN_W - 10, corner[0] + 360), min(SCREEN_H - 10, corner[1] + 300))
        half = STEPS // 2
        out = [(corner[0] + (far[0] - corner[0]) * i // half, corner[1] + (far[1] - corner[1]) * i // half)
               for i in range(half + 1)]
        p0, x0, o0 = cpu_seconds(pid), cpu_seconds(self.xvfb.pid), cpu_seconds(self.openbox.pid)
        self.gesture(out, GESTURE_S / 2, button_up_at_end=False)
        grown = frame.get_geometry()
        self.gesture(list(reversed(out)), GESTURE_S / 2)
        p1, x1, o1 = cpu_seconds(pid), cpu_seconds(self.xvfb.pid), cpu_seconds(self.openbox.pid)
        return {"resize_prog_s": p1 - p0, "resize_x_s": x1 - x0, "resize_wm_s": o1 - o0,
                "resize_grew_px": (grown.width - g.width, grown.height - g.height)}


# ---------------------------------------------------------------- report

ROWS = [
    ("first window mapped", "first_window_ms", "{:.0f} ms"),
    ("settled board (wall clock)", "settled_ms", "{:.0f} ms"),
    ("processor time to the settled board", "cpu_settled_s", "{:.3f} s"),
    ("  the same, 3 s after the last frame", "cpu_after_s", "{:.3f} s"),
    ("peak resident memory after start-up", "rss_start_mib", "{:.1f} MiB"),
    ("idle processor time over 10 s", "idle_s", "{:.2f} s"),
    ("3 s card drag: program", "drag_prog_s", "{:.2f} s"),
    ("3 s card drag: X server", "drag_x_s", "{:.2f} s"),
    ("3 s card drag: area drawn", "drag_area_mpx", "{:.1f} Mpx"),
    ("3 s window-edge drag: program", "resize_prog_s", "{:.2f} s"),
    ("3 s window-edge drag: X server", "resize_x_s", "{:.2f} s"),
    ("3 s window-edge drag: openbox", "resize_wm_s", "{:.2f} s"),
    ("peak resident memory at the end", "rss_end_mib", "{:.1f} MiB"),
]


def median(runs, key):
    values = [r[key] for r in runs if r.get(key) is not None]
    return statistics.median(values) if values else None


def print_table(names, results, runs):
    width = max(len(r[0]) for r in ROWS) + 2
    cols = [max(12, len(n) + 2) for n in names]
    print(f"\nMedians of {runs} runs (after one warm-up), Xvfb {SCREEN_W} x {SCREEN_H}, openbox\n")
    print("| " + "".ljust(width) + " | " + " | ".join(n.ljust(c) for n, c in zip(names, cols)) + " |")
    print("| " + "-" * width + " | " + " | ".join("-" * c for c in cols) + " |")
    for label, key, fmt in ROWS:
        cells = []
        for n, c in zip(names, cols):
            m = median(results[n], key)
            cells.append((fmt.format(m) if m is not None else "-").ljust(c))
        print("| " + label.ljust(width) + " | " + " | ".join(cells) + " |")
    print_floor_difference(names, results)
    print_ratios(names, results)
    print()
    for n in names:
        notes = sorted({r.get("error") or r.get("drag_note") or "" for r in results[n]} - {""})
        cursor = [r.get("drag_cursor_changes") for r in results[n] if r.get("drag_cursor_changes") is not None]
        grew = [r.get("resize_grew_px") for r in results[n] if r.get("resize_grew_px")]
        print(f"{n}: drag cursor changes {cursor}; window growth at the far point {grew}"
              + (f"; notes: {', '.join(notes)}" if notes else ""))


# What the start costs beyond the toolkit's own floor: the game's figures,
# the bare Qt window's, and their difference, from the same run.
FLOOR_ROWS = [
    ("processor time to the settled board", "cpu_settled_s", "{:.3f} s", "{:+.3f} s"),
    ("peak resident memory after start-up", "rss_start_mib", "{:.1f} MiB", "{:+.1f} MiB"),
]


def print_floor_difference(names, results):
    if QtFloor.name not in names:
        return
    floor = {key: median(results[QtFloor.name], key) for _, key, _, _ in FLOOR_ROWS}
    games = [n for n in names if n.startswith("Mornelle")]
    if not games:
        return
    print(f"\nStart-up over the floor ({QtFloor.name})\n")
    width = max(len(r[0]) for r in FLOOR_ROWS) + 2
    print("| " + "".ljust(width) + " | " + " | ".join(f"{n} | over the floor" for n in games)
          + f" | {QtFloor.name} |")
    print("| " + "-" * width + " |" + " --- | --- |" * len(games) + " --- |")
    for label, key, fmt, diff in FLOOR_ROWS:
        cells = []
        for n in games:
            m = median(results[n], key)
            over = m - floor[key] if m is not None and floor[key] is not None else None
            cells.append((fmt.format(m) if m is not None else "-") + " | "
                         + (diff.format(over) if over is not None else "-"))
        base = fmt.format(floor[key]) if floor[key] is not None else "-"
        print("| " + label.ljust(width) + " | " + " | ".join(cells) + f" | {base} |")


def print_ratios(names, results):
    """The game's first window and card drag as fractions of AisleRiot's."""
    if AisleRiot.name not in names:
        return
    peer = results[AisleRiot.name]

    def drag(runs):
        a, b = median(runs, "drag_prog_s"), median(runs, "drag_x_s")
        return a + b if a is not None and b is not None else None

    print()
    for n in (n for n in names if n.startswith("Mornelle")):
        parts = []
        for label, ours, theirs in (
                ("first window", median(results[n], "first_window_ms"), median(peer, "first_window_ms")),
                ("drag, program", median(results[n], "drag_prog_s"), median(peer, "drag_prog_s")),
                ("drag, program and X server", drag(results[n]), drag(peer))):
            parts.append(f"{label} {ours / theirs:.2f}x" if ours is not None and theirs else f"{label} -")
        print(f"{n} against {AisleRiot.name}: " + "; ".join(parts))


def ensure_installed(programs, install):
    kept = []
    for p in programs:
        binary = p.command("/nonexistent")[0] if p.apt else None
        if p.apt and not os.path.exists(binary):
            if not install:
                print(f"{p.name}: not installed, left out", file=sys.stderr)
                continue
            subprocess.run(["apt-get", "install", "-y", p.apt], check=False)
            if not os.path.exists(binary):
                print(f"{p.name}: could not be installed, left out", file=sys.stderr)
                continue
        kept.append(p)
    return kept


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--mornelle", default="build/default/Mornelle/Mornelle", help="Mornelle's binary")
    ap.add_argument("--baseline", help="another Mornelle binary (an earlier build) to run beside the first")
    ap.add_argument("--programs", default="mornelle,aisleriot,kpat",
                    help="among mornelle, aisleriot, kpat and qtfloor (a bare Qt Widgets window)")
    ap.add_argument("--qt-floor", default="build/default/bench/mornelle-qt-floor",
                    help="the bare Qt window's binary, for qtfloor")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--no-install", action="store_true", help="leave out peers that are not installed")
    ap.add_argument("--json", help="also write every run's numbers to this file")
    ap.add_argument("--shots", help="save a screenshot of the screen before each drag in this folder")
    ap.add_argument("--display", type=int, help="the X display's number (default: the first free one)")
    args = ap.parse_args()

    if not os.access(args.mornelle, os.X_OK) and "mornelle" in args.programs:
        sys.exit(f"no Mornelle binary at {args.mornelle} (build it, or give --mornelle PATH)")
    for tool in ("Xvfb", "openbox", "xdotool", "dbus-daemon"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed (apt-get install xvfb openbox xdotool dbus)")
    if "qtfloor" in args.programs and not os.access(args.qt_floor, os.X_OK):
        sys.exit(f"no bare Qt window at {args.qt_floor} (build the target mornelle-qt-floor)")
    known = {"mornelle": lambda: Mornelle(args.mornelle), "aisleriot": AisleRiot, "kpat": Kpat,
             "qtfloor": lambda: QtFloor(args.qt_floor)}
    programs = ensure_installed([known[n.strip()]() for n in args.programs.split(",")], not args.no_install)
    if args.baseline:
        programs.insert(0, Mornelle(args.baseline, "Mornelle baseline"))

    results = {p.name: [] for p in programs}
    workdir = tempfile.mkdtemp(prefix="mornelle-bench-")
    bench = Bench(workdir)
    bench.number = args.display
    bench.shots = os.path.abspath(args.shots) if args.shots else None
    try:
        bench.start()
        print(f"display {bench.display}, folder {workdir}", file=sys.stderr)
        for p in programs:
            for i in range(args.runs + 1):
                r = bench.run_once(p)
                label = "warm-up" if i == 0 else f"run {i}"
                print(f"{p.name} {label}: " + ", ".join(
                    f"{k}={v:.3f}" if isinstance(v, float) else f"{k}={v}" for k, v in r.items()), file=sys.stderr)
                if i:
                    results[p.name].append(r)
    finally:
        bench.close()
        shutil.rmtree(workdir, ignore_errors=True)
    print_table([p.name for p in programs], results, args.runs)
    if args.json:
        import json
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
