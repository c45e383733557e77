// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and prints the milliseconds until a window titled argv[1]
// first receives drawing: the time a user waits to see the first window's
// contents, not just its frame. Every new window gets a damage record as it
// is created; the first damage to the one with that title ends the wait.
// Usage: paint_time TITLE PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int named(Display* d, Window w, const char* title) {
    char* n = 0;
    int ok = 0;
    if (XFetchName(d, w, &n) && n) {
        ok = !strcmp(n, title);
        XFree(n);
    }
    return ok;
}

static int ignoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;  // a window may be gone before its damage record is made
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: paint_time TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(0);
    if (!d) {
        fprintf(stderr, "paint_time: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        fprintf(stderr, "paint_time: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, 0);
    double t0 = now();
    pid_t pid = fork();
    if (!pid) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify) {
            XDamageCreate(d, e.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (e.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&e;
            if (named(d, damage->drawable, argv[1])) {
                break;
            }
            XDamageSubtract(d, damage->damage, None, None);
        }
    }
    printf("%.1f\n", now() - t0);
    kill(pid, SIGTERM);
    waitpid(pid, 0, 0);
    return 0;
}
