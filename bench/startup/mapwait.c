/* bench_mapwait PROGRAM [ARG...]
 *
 * Starts PROGRAM on the current X display and measures how long it takes to
 * show its first window, painted, and how much memory it has used by then.
 * Prints one line:  time_s=<seconds> peak_kib=<KiB>
 *
 * "Shown" means painted: a Damage object is put on every new top-level window
 * as soon as it is created (before the program can map or draw into it), and
 * the clock stops at the first DamageNotify of the first top-level window the
 * program maps. Drawing into an unmapped window reports no damage, and Qt
 * creates its windows without a background, so this is the program's own first
 * paint, not the server's background fill. Map time alone would stop the
 * clock before the program has laid out and drawn anything.
 *
 * Peak memory is read 500 ms after that first paint: the sum of VmHWM from
 * /proc/<pid>/status over the program's process group (the program runs in a
 * group of its own, so helper processes it starts are counted and stopped too).
 *
 * The display should be a private one (run.sh starts an Xvfb): a window mapped
 * by another client would be taken for the program's unless it carries a
 * _NET_WM_PID that says otherwise.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { TIMEOUT_MS = 20000, SETTLE_MS = 500, TERM_GRACE_MS = 2000, MAX_WINDOWS = 256 };

static pid_t child = -1;

static double now_s(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void sleep_ms(long ms)
{
    struct timespec ts = { ms / 1000, (ms % 1000) * 1000000L };
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

/* Stops the program's whole process group: SIGTERM, then SIGKILL after a grace
 * period; reaps the program itself. */
static void stop_child(void)
{
    if (child <= 0)
        return;
    kill(-child, SIGTERM);
    int status;
    for (long waited = 0; waited < TERM_GRACE_MS; waited += 10) {
        if (waitpid(child, &status, WNOHANG) == child)
            break;
        sleep_ms(10);
    }
    kill(-child, SIGKILL);
    waitpid(child, &status, 0);
    child = -1;
}

static void on_signal(int sig)
{
    if (child > 0)
        kill(-child, SIGKILL);
    _exit(128 + sig);
}

static int fail(const char* what)
{
    fprintf(stderr, "bench_mapwait: %s\n", what);
    stop_child();
    return 1;
}

/* Windows can vanish between an event and our request about them; such
 * errors are expected and harmless. */
static int ignore_x_error(Display* dpy, XErrorEvent* e)
{
    (void)dpy;
    (void)e;
    return 0;
}

/* The pid a window says it belongs to, or 0 if it does not say. */
static long window_pid(Display* dpy, Window w)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    long pid = 0;
    Atom net_wm_pid = XInternAtom(dpy, "_NET_WM_PID", False);
    if (XGetWindowProperty(dpy, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &n,
                           &after, &data) == Success
        && data && type == XA_CARDINAL && format == 32 && n == 1)
        pid = (long)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

/* Sum of VmHWM (KiB) over the processes of process group `pgrp`; -1 if none. */
static long group_peak_kib(pid_t pgrp)
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return -1;
    long total = -1;
    struct dirent* d;
    while ((d = readdir(proc))) {
        char* end;
        long pid = strtol(d->d_name, &end, 10);
        if (*end || pid <= 0)
            continue;
        char path[64], line[512];
        snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        FILE* f = fopen(path, "r");
        if (!f)
            continue;
        /* pid (comm) state ppid pgrp ...; comm may hold spaces and parens. */
        int in_group = 0;
        if (fgets(line, sizeof line, f)) {
            char* rp = strrchr(line, ')');
            int ppid, group;
            char state;
            in_group = rp && sscanf(rp + 1, " %c %d %d", &state, &ppid, &group) == 3
                && group == pgrp;
        }
        fclose(f);
        if (!in_group)
            continue;
        snprintf(path, sizeof path, "/proc/%ld/status", pid);
        if (!(f = fopen(path, "r")))
            continue;
        long kib;
        while (fgets(line, sizeof line, f))
            if (sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
                total = (total < 0 ? 0 : total) + kib;
                break;
            }
        fclose(f);
    }
    closedir(proc);
    return total;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: bench_mapwait PROGRAM [ARG...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy)
        return fail("cannot open the X display (is DISPLAY set?)");
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error))
        return fail("the X server has no DAMAGE extension");
    XSetErrorHandler(ignore_x_error);
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);

    double start = now_s();
    child = fork();
    if (child < 0)
        return fail("fork failed");
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[1], argv + 1);
        fprintf(stderr, "bench_mapwait: cannot run %s: %s\n", argv[1], strerror(errno));
        _exit(127);
    }
    setpgid(child, child);

    Window damaged[MAX_WINDOWS];
    int n_damaged = 0;
    Window shown = None;
    double painted = -1;
    while (painted < 0) {
        while (painted < 0 && XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            Window w = None;
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root)
                w = ev.xcreatewindow.window;
            else if (ev.type == MapNotify && ev.xmap.event == root && shown == None) {
                long pid = window_pid(dpy, ev.xmap.window);
                if (pid == 0 || pid == child)
                    shown = w = ev.xmap.window;
            } else if (ev.type == damage_event + XDamageNotify
                       && ((XDamageNotifyEvent*)&ev)->drawable == shown && shown != None)
                painted = now_s();
            if (w == None)
                continue;
            int known = 0;
            for (int i = 0; i < n_damaged; ++i)
                known |= damaged[i] == w;
            if (!known && n_damaged < MAX_WINDOWS) {
                XDamageCreate(dpy, w, XDamageReportNonEmpty);
                damaged[n_damaged++] = w;
                XFlush(dpy);
            }
        }
        if (painted >= 0)
            break;

        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            char msg[96];
            if (WIFEXITED(status))
                snprintf(msg, sizeof msg, "program exited with status %d before showing a window",
                         WEXITSTATUS(status));
            else
                snprintf(msg, sizeof msg, "program killed by signal %d before showing a window",
                         WTERMSIG(status));
            return fail(msg);
        }
        double left_ms = (start + TIMEOUT_MS / 1000.0 - now_s()) * 1000.0;
        if (left_ms <= 0)
            return fail(shown == None ? "timed out: no window shown within 20 s"
                                      : "timed out: window shown but not painted within 20 s");
        struct pollfd pfd = { ConnectionNumber(dpy), POLLIN, 0 };
        poll(&pfd, 1, left_ms < 50 ? (int)left_ms + 1 : 50);
    }
    XCloseDisplay(dpy);

    sleep_ms(SETTLE_MS);
    long peak = group_peak_kib(child);
    if (peak < 0)
        return fail("program ended before its memory could be read");
    stop_child();
    printf("time_s=%.4f peak_kib=%ld\n", painted - start, peak);
    return 0;
}
