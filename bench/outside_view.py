#!/usr/bin/python3
"""The window as a player meets it: the real program on an X server (Xvfb), driven by keys and
clicks through xdotool, timed from the player's action to the window at rest again.

    python3 bench/outside_view.py BUILD_DIR [--runs N] [--against OTHER_BUILD_DIR] [--each]

For each cover (the 13-match cover on Stryk-/Europatips, the 14-match cover on Supertoto) and
each run, a new program is started and timed to its window shown; the cover is opened through
the file dialog (its name typed, untimed) and timed from the Return that accepts it to the
numbering question at rest, plus from the Return that answers Yes to the window at rest with the
rows painted; the correct row is clicked in (untimed) and "RÄTTA!" timed from the click to the
report painted and the window at rest. Every run does this twice: with the file in the page
cache, and after dropping it from the cache (posix_fadvise DONTNEED), as a file opened for the
first time. `wc -l` reads the same file in the same state just before each figure.

"At rest" is read from the program itself: with VEXLO_IDLE_FD set it writes the steady clock's
time each time its event loop is about to wait after painting; the window is at rest at the last
such time before 0.4 s without one. Times are medians of the runs; the ratio is of the medians.
The program's peak memory (its resident high-water mark, VmHWM) is read when its window is first
shown and again after grading, and set against the file's size.
With --against, another build's program runs by turns with this one, run for run, and the last
column is the median of the runs' ratios. With --each, every run's figures go to standard error.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

QUIET_S = 0.4
CONFIG_HOME = None  # XDG_CONFIG_HOME for the programs, set in main
MENU_BAR = 16  # the window's menu bar stands above the laid-out controls

# Places in the window (its client area below the menu bar), from the window's layout.
TABS = {"stryk": (150, 12), "supertoto": None}  # the window starts on Supertoto
OPEN_BUTTON = {"stryk": (408, 39), "supertoto": (410, 39)}
GRADE_BUTTON = {"stryk": (408, 93), "supertoto": (410, 93)}
MATCH_GROUP_TOPS = [19, 51, 79, 112, 146, 179, 211, 243, 275, 307, 340, 373, 407, 440]
MATCHES = {"stryk": 13, "supertoto": 14}


def fail(message):
    print(f"outside_view: {message}", file=sys.stderr)
    sys.exit(1)


def xdo(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


class Program:
    """The real program, and the times it reports being at rest."""

    def __init__(self, program, display):
        read_end, write_end = os.pipe()
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", VEXLO_IDLE_FD=str(write_end),
                   XDG_CONFIG_HOME=CONFIG_HOME)
        self.idles = []
        self.lock = threading.Lock()
        self.started = time.monotonic_ns()
        self.process = subprocess.Popen([program], env=env, pass_fds=(write_end,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        threading.Thread(target=self._read, args=(read_end,), daemon=True).start()
        self.window = None

    def _read(self, fd):
        pending = b""
        while True:
            got = os.read(fd, 4096)
            if not got:
                return
            pending += got
            *lines, pending = pending.split(b"\n")
            with self.lock:
                self.idles.extend(int(line.split()[1]) for line in lines if line.startswith(b"idle "))

    def at_rest(self, after, timeout=120):
        """The last time at rest after `after` (ns), once the program has been quiet for a while."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                later = [t for t in self.idles if t > after]
            if later and time.monotonic_ns() - later[-1] > QUIET_S * 1e9:
                return later[-1]
            if self.process.poll() is not None:
                fail("the program ended")
            time.sleep(0.01)
        fail("the window never came to rest")

    def shown(self):
        rest = self.at_rest(self.started)
        self.window = xdo("search", "--onlyvisible", "--name", "^Vexlo_resultat").split()[0]
        return (rest - self.started) / 1e6

    def click(self, place):
        x, y = place
        xdo("mousemove", "--window", self.window, str(x), str(y + MENU_BAR), "click", "1")

    def timed(self, action):
        """Milliseconds from just before `action` to the window at rest after it."""
        before = time.monotonic_ns()
        action()
        return (self.at_rest(before) - before) / 1e6

    def settle(self, action):
        before = time.monotonic_ns()
        action()
        self.at_rest(before)

    def focus(self, title):
        """Gives the keyboard to the program's window of this title (no window manager does)."""
        window = xdo("search", "--sync", "--onlyvisible", "--name", f"^{title}$").split()[0]
        xdo("windowfocus", "--sync", window)

    def peak_mb(self):
        """The most memory the program has held at once so far (its resident high-water mark)."""
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        fail("no VmHWM in the program's status")

    def close(self):
        self.process.terminate()
        self.process.wait()


def drop_from_cache(path):
    fd = os.open(path, os.O_RDONLY)
    try:
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)


def wc_ms(path, cold):
    if cold:
        drop_from_cache(path)
    before = time.monotonic_ns()
    subprocess.run(["wc", "-l", path], check=True, stdout=subprocess.DEVNULL)
    return (time.monotonic_ns() - before) / 1e6


def one_run(program, display, game, path, cold, figures):
    app = Program(program, display)
    try:
        figures["start"].append(app.shown())
        figures["peak empty"].append(app.peak_mb())
        figures["start wc"].append(wc_ms(path, cold))
        if TABS[game]:
            app.settle(lambda: app.click(TABS[game]))
        app.settle(lambda: app.click(OPEN_BUTTON[game]))
        app.focus("Öppna")
        xdo("type", "--delay", "1", path)
        time.sleep(QUIET_S)
        figures["open wc"].append(wc_ms(path, cold))
        if cold:
            drop_from_cache(path)
        question = app.timed(lambda: xdo("key", "Return"))
        app.focus("Bekräfta")
        answered = app.timed(lambda: xdo("key", "Return"))  # Yes, the default answer
        figures["open"].append(question + answered)
        figures["question"].append(question)
        for match in range(MATCHES[game]):
            item = match % 3  # 1, X, 2, 1, X, 2, ...
            app.settle(lambda: app.click((8 + 8 + 26 * item + 6, MATCH_GROUP_TOPS[match] + 20)))
        figures["grade wc"].append(wc_ms(path, cold))
        figures["grade"].append(app.timed(lambda: app.click(GRADE_BUTTON[game])))
        figures["peak"].append(app.peak_mb())
    finally:
        app.close()


def main():
    if len(sys.argv) < 2:
        fail("usage: outside_view.py BUILD_DIR [--runs N] [--against OTHER_BUILD_DIR]")
    build = sys.argv[1]
    runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 5
    programs = [os.path.join(build, "app", "vexlo_resultat")]
    if "--against" in sys.argv:  # another build, run by turns with this one
        programs.append(os.path.join(sys.argv[sys.argv.index("--against") + 1], "app", "vexlo_resultat"))
    bench = os.path.join(build, "bench", "vexlo_bench")
    for needed in ("Xvfb", "xdotool", "wc"):
        if not shutil.which(needed):
            fail(f"{needed} is missing (apt-get install xvfb xdotool)")
    folder = tempfile.mkdtemp(prefix="vexlo-outside-")
    # Settings of the bench's own, so that no folder a player last opened stands in the dialog.
    global CONFIG_HOME
    CONFIG_HOME = os.path.join(folder, "config")
    read_display, write_display = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_display), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write_display,), stderr=subprocess.DEVNULL)
    os.close(write_display)
    display = ":" + os.read(read_display, 16).decode().strip()
    os.environ["DISPLAY"] = display  # for xdotool
    paired = len(programs) > 1
    try:
        if paired:
            print("| What | Rows | Page cache | Median ms | `wc -l` ms | Ratio | Other build ms | Ratio | This / other, paired |")
            print("|---|--:|---|--:|--:|--:|--:|--:|--:|")
        else:
            print("| What | Rows | Page cache | Median ms | `wc -l` ms | Ratio |")
            print("|---|--:|---|--:|--:|--:|")
        for game, rows, label in (("stryk", 1594323, "the 13-match cover, Stryk-/Europatips"),
                                  ("supertoto", 4782969, "the 14-match cover, Supertoto")):
            path = os.path.join(folder, f"{game}.txt")
            subprocess.run([bench, "--write-cover", game, path], check=True)
            for cold in (False, True):
                keys = ("start", "start wc", "open", "question", "open wc", "grade", "grade wc", "peak empty", "peak")
                figures = [{k: [] for k in keys} for _ in programs]
                for _ in range(runs):
                    for program, own in zip(programs, figures):
                        one_run(program, display, game, path, cold, own)
                cache = "dropped" if cold else "warm"
                if "--each" in sys.argv:  # every run's figures, to see how they spread
                    for own in figures:
                        for key in keys:
                            print(f"{game} {cache} {key}: " + " ".join(f"{v:.1f}" for v in own[key]), file=sys.stderr)
                measured = [("Window started and shown", "start", ""),
                            (f"Window: open and number {label}, Return to rest", "open", rows),
                            ("… of which to the numbering question at rest", "question", rows)]
                if not cold:  # grading reads the rows in memory, never the file
                    measured.append((f"Window: grade {label}, click to rest", "grade", rows))
                for what, key, shown_rows in measured:
                    wc_key = key + " wc" if key != "question" else "open wc"
                    cells = []
                    for own in figures:
                        median = statistics.median(own[key])
                        wc = statistics.median(own[wc_key])
                        cells.append((median, wc))
                    rows_text = f"{shown_rows:,}" if shown_rows else ""
                    line = f"| {what} | {rows_text} | {cache} | {cells[0][0]:.1f} | {cells[0][1]:.1f} | {cells[0][0] / cells[0][1]:.1f}× |"
                    if paired:
                        by_run = statistics.median(a / b for a, b in zip(figures[0][key], figures[1][key]))
                        line += f" {cells[1][0]:.1f} | {cells[1][0] / cells[1][1]:.1f}× | {by_run:.2f}× |"
                    print(line, flush=True)
                # What the rows and their report hold besides the empty window, against the file.
                file_mb = os.path.getsize(path) / (1024 * 1024)
                for name, own in zip(("this", "other"), figures):
                    peak, empty = statistics.median(own["peak"]), statistics.median(own["peak empty"])
                    print(f"| Peak memory, {label}, {cache}, {name} build: {peak:.0f} MB at most, the empty window "
                          f"{empty:.0f} MB, the file {file_mb:.0f} MB: (peak − empty) / file = {(peak - empty) / file_mb:.2f} |"
                          " | | | | |", flush=True)
    finally:
        server.terminate()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
