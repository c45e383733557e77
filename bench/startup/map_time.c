// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and prints the milliseconds until a window titled argv[1]
// is viewable on the X display: the time a user waits for the first window.
// Usage: map_time TITLE PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static double now() {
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
static int findViewable(Display* d, Window w, const char* t) {
    Window r, p, *c;
    unsigned n;
    if (named(d, w, t)) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        if (a.map_state == IsViewable)
            return 1;
    }
    if (!XQueryTree(d, w, &r, &p, &c, &n))
        return 0;
    int f = 0;
    for (unsigned i = 0; i < n && !f; i++)
        f = findViewable(d, c[i], t);
    if (c)
        XFree(c);
    return f;
}
int main(int argc, char** argv) {
    Display* d = XOpenDisplay(0);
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
        if (e.type == MapNotify || e.type == ReparentNotify || e.type == CreateNotify ||
            e.type == ConfigureNotify) {
            if (findViewable(d, root, argv[1]))
                break;
        }
    }
    printf("%.1f\n", now() - t0);
    kill(pid, SIGTERM);
    waitpid(pid, 0, 0);
    return 0;
}
