#!/usr/bin/env python3
"""Start-up, idle CPU and memory of henloop, side by side with SuperTux when it is installed.

Under a private Xvfb (1280x720, Mesa software GL, null audio) each program is started
again and again, interleaved, and for each start this reads:

  window   seconds from the start to a mapped top-level window
  frame    seconds from the start to the first drawn frame: the first time the window's
           area holds more than one colour
  cpu      idle CPU over the measuring window (10 s by default) after the start settled,
           in % of one core: the program's own threads and the renderer's (Mesa's
           llvmpipe-N worker threads) apart
  peak     peak resident memory (VmHWM) at the end, MiB

henloop is measured on a first start with an empty atlas cache ("cold") and on a second
start with the cache the first one made ("warm"), each with its own data folder (--before
measures an earlier build in the same runs, for a before/after); SuperTux
with its SDL renderer, its settings in a fresh home. Medians, and the ratio henloop / SuperTux
per figure, are printed. Nothing here touches the real home or cache.

  tools/perf/measure_start.py --henloop build/release/henloop --runs 7
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SUPERTUX = "/usr/games/supertux2"
SUPERTUX_STAGE = "/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl"


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.c_void_p)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Screen:
    """Reads the X server's windows and pixels through libX11 (present wherever SDL is)."""

    IS_VIEWABLE = 2
    Z_PIXMAP = 2

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        # A window that goes while it is being looked at is an X error: ignored, not fatal.
        self.on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.x.XSetErrorHandler(ctypes.cast(self.on_error, ctypes.c_void_p))
        self.dpy = None
        for _ in range(200):
            self.dpy = self.x.XOpenDisplay(display.encode())
            if self.dpy:
                break
            time.sleep(0.025)
        if not self.dpy:
            raise RuntimeError("cannot open the X display " + display)
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def viewable_window(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return None
        found = None
        for i in range(count.value):
            attrs = XWindowAttributes()
            if self.x.XGetWindowAttributes(self.dpy, children[i], ctypes.byref(attrs)) and \
                    attrs.map_state == self.IS_VIEWABLE and attrs.width > 1 and attrs.height > 1:
                found = (children[i], attrs.width, attrs.height)
        if children:
            self.x.XFree(children)
        return found

    def has_picture(self, window):
        """More than one colour among a grid of samples of the window."""
        win, w, h = window
        img = self.x.XGetImage(self.dpy, win, 0, 0, w, h, 0xFFFFFFFF, self.Z_PIXMAP)
        if not img:
            return False
        im = img.contents
        step = 4 if im.bits_per_pixel == 32 else max(1, im.bits_per_pixel // 8)
        colours = set()
        for y in range(0, im.height, max(1, im.height // 24)):
            row = y * im.bytes_per_line
            for x in range(0, im.width, max(1, im.width // 32)):
                o = row + x * step
                colours.add((im.data[o], im.data[o + 1], im.data[o + 2]))
            if len(colours) > 1:
                break
        # XDestroyImage is a macro: the image's own destroy function.
        ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))(im.destroy_image)(img)
        return len(colours) > 1


def thread_ticks(pid):
    """CPU clock ticks of each thread by kind: the program's own and the renderer's."""
    own = renderer = 0
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return None
    for tid in tasks:
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                stat = f.read()
        except FileNotFoundError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        ticks = int(fields[11]) + int(fields[12])
        if name.startswith("llvmpipe") or name.startswith("gallium") or name.startswith("lp:"):
            renderer += ticks
        else:
            own += ticks
    return own, renderer


def peak_mib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
    except FileNotFoundError:
        pass
    return float("nan")


LIVE = []  # programs started and not yet ended, ended on the way out whatever happens


def measure(screen, cmd, env, idle_seconds, settle_seconds, timeout=30.0):
    # The last program's window must be gone, or its picture would be taken for this one's.
    gone_by = time.monotonic() + 5.0
    while screen.viewable_window() is not None and time.monotonic() < gone_by:
        time.sleep(0.01)
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    LIVE.append(proc)
    window_at = frame_at = None
    window = None
    while time.monotonic() - start < timeout and proc.poll() is None:
        if window is None:
            window = screen.viewable_window()
            if window is not None:
                window_at = time.monotonic() - start
        if window is not None and screen.has_picture(window):
            frame_at = time.monotonic() - start
            break
        time.sleep(0.004)
    result = {"window": window_at, "frame": frame_at}
    if frame_at is not None and proc.poll() is None:
        time.sleep(settle_seconds)
        hz = os.sysconf("SC_CLK_TCK")
        before, t0 = thread_ticks(proc.pid), time.monotonic()
        time.sleep(idle_seconds)
        after, t1 = thread_ticks(proc.pid), time.monotonic()
        if before and after:
            result["cpu_own"] = 100.0 * (after[0] - before[0]) / hz / (t1 - t0)
            result["cpu_renderer"] = 100.0 * (after[1] - before[1]) / hz / (t1 - t0)
        result["peak"] = peak_mib(proc.pid)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    LIVE.remove(proc)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--henloop", required=True, help="the henloop program (a Release build)")
    ap.add_argument("--before", help="an earlier henloop program, measured in the same runs for a before/after")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--idle", type=float, default=10.0, help="seconds of idle CPU measured")
    ap.add_argument("--settle", type=float, default=2.0, help="seconds after the first frame before measuring")
    ap.add_argument("--map", type=int, default=1, help="the stage measured (stored map id)")
    ap.add_argument("--no-peer", action="store_true", help="leave SuperTux out even when installed")
    ap.add_argument("--display", default=":77")
    args = ap.parse_args()

    scratch = tempfile.mkdtemp(prefix="henloop-measure-")
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        if xvfb.poll() is not None:
            sys.exit(f"Xvfb could not start on {args.display} (is the display taken?); pick another with --display")
        screen = Screen(args.display)
        base = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null",
                    LIBGL_ALWAYS_SOFTWARE="1")
        programs = [("henloop", os.path.abspath(args.henloop))]
        if args.before:
            programs.append(("before", os.path.abspath(args.before)))

        def fresh(name):
            d = os.path.join(scratch, name)
            shutil.rmtree(d, ignore_errors=True)
            os.makedirs(d)
            return d

        # The stage: a data folder whose stored map is the one measured, entered through the loading screen.
        def stage_data(henloop, folder):
            subprocess.run([henloop, "--headless", "--drive", "--data-dir", folder],
                           input=f'{{"cmd":"set_pref","key":"inGame.saveMapid","int":{args.map}}}\n{{"cmd":"quit"}}\n',
                           text=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=base)

        peer = os.path.exists(SUPERTUX) and not args.no_peer
        rows = {}
        for run in range(args.runs):
            for screen_name, scene in (("title", "Title"), ("stage", "Loading")):
                for label, henloop in programs:
                    for kind in ("cold", "warm"):
                        data = fresh("data")
                        if scene == "Loading":
                            stage_data(henloop, data)
                        cache = fresh("cold-cache") if kind == "cold" else os.path.join(scratch, f"warm-{label}")
                        os.makedirs(cache, exist_ok=True)
                        env = dict(base, XDG_CACHE_HOME=cache, HOME=fresh("home"))
                        cmd = [henloop, "--data-dir", data, "--scene", scene]
                        if kind == "warm" and run == 0:
                            measure(screen, cmd, env, 0.1, 0.5)  # fills the warm cache
                        rows.setdefault((f"{label} {kind}", screen_name), []).append(
                            measure(screen, cmd, env, args.idle, args.settle))
                if peer:
                    env = dict(base, HOME=fresh("home"), XDG_DATA_HOME=fresh("xdgdata"),
                               XDG_CONFIG_HOME=fresh("xdgconfig"), XDG_CACHE_HOME=fresh("xdgcache"))
                    cmd = [SUPERTUX, "--renderer", "sdl", "-w", "-g", "1280x720"]
                    if screen_name == "stage":
                        cmd.append(SUPERTUX_STAGE)
                    rows.setdefault(("supertux", screen_name), []).append(
                        measure(screen, cmd, env, args.idle, args.settle))
            print(f"run {run + 1}/{args.runs} done", file=sys.stderr)

        def med(values):
            values = [v for v in values if v is not None and v == v]
            return statistics.median(values) if values else float("nan")

        keys = ("window", "frame", "cpu_own", "cpu_renderer", "peak")
        print(f"{args.runs} interleaved runs, Xvfb 1280x720, software GL, null audio; medians")
        print(f"{'program':<16}{'screen':<8}{'window s':>10}{'frame s':>10}{'cpu own %':>11}{'cpu GL %':>10}{'peak MiB':>10}")
        table = {}
        for (prog, scr), results in rows.items():
            table[(prog, scr)] = {k: med([r.get(k) for r in results]) for k in keys}
            t = table[(prog, scr)]
            print(f"{prog:<16}{scr:<8}{t['window']:>10.3f}{t['frame']:>10.3f}{t['cpu_own']:>11.1f}"
                  f"{t['cpu_renderer']:>10.1f}{t['peak']:>10.1f}")
        if args.before:
            print("ratios henloop / before (below 1: less than before)")
            for kind in ("cold", "warm"):
                for scr in ("title", "stage"):
                    h, b = table.get((f"henloop {kind}", scr)), table.get((f"before {kind}", scr))
                    cpu_h, cpu_b = h["cpu_own"] + h["cpu_renderer"], b["cpu_own"] + b["cpu_renderer"]
                    print(f"  {kind:<5}{scr:<6} frame {h['frame'] / b['frame']:.2f}  peak {h['peak'] / b['peak']:.2f}"
                          f"  cpu {cpu_h / cpu_b if cpu_b else float('nan'):.2f}")
        if peer:
            print("ratios henloop / SuperTux (below 1: henloop needs less)")
            for kind in ("cold", "warm"):
                for scr in ("title", "stage"):
                    h, s = table.get((f"henloop {kind}", scr)), table.get(("supertux", scr))
                    if not h or not s:
                        continue
                    cpu_h, cpu_s = h["cpu_own"] + h["cpu_renderer"], s["cpu_own"] + s["cpu_renderer"]
                    print(f"  {kind:<5}{scr:<6} frame {h['frame'] / s['frame']:.2f}  peak {h['peak'] / s['peak']:.2f}"
                          f"  cpu {cpu_h / cpu_s if cpu_s else float('nan'):.2f}")
    finally:
        for proc in LIVE:
            proc.kill()
            proc.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
