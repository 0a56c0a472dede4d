/* maptime [-k] [-v] [-t SECONDS] [-o LOG] PROGRAM [ARGUMENT...]
 *
 * Starts PROGRAM on $DISPLAY and tells how long it took from its exec to its
 * first top-level window being on screen (viewable). Prints one line,
 *
 *   <milliseconds> <pid>
 *
 * and then, without -k, waits for the program to end (a SIGTERM or SIGINT to
 * maptime is passed on to it); with -k it ends the program at once with
 * SIGTERM, so that a wrapper such as valgrind writes what it counted up to
 * that moment. Exits with 1, printing nothing, when the program ends or
 * -t SECONDS (default 120) pass before a window shows.
 *
 * The program's window is one created on the root window, not override-
 * redirect, whose _NET_WM_PID is the program's pid, and which is the root's
 * child or grandchild (a reparenting window manager's frame): a tray icon
 * embedded in a panel lies deeper. Nothing is polled: maptime listens to the
 * root's structure events from before the fork, and the moment of the exec
 * comes from the child itself, through a pipe that the exec closes.
 *
 * With -v, tells on stderr which window that was. The program's output goes
 * to LOG, or to /dev/null.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MAX_WINDOWS = 256 };

static Display *display;
static Window root;
static Atom net_wm_pid;
static volatile pid_t child;
static Window windows[MAX_WINDOWS];  /* new top-levels not yet destroyed */
static int window_count;
static volatile sig_atomic_t pass_on;  /* a SIGTERM or SIGINT came */

static double milliseconds_now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* Windows come and go while they are looked at: a request about one that is
 * gone fails, and that only means it is not the one. */
static int ignore_error(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

/* Passed on at once: a flag looked at before a blocking wait could miss it. */
static void on_signal(int signal_number)
{
    (void)signal_number;
    pass_on = 1;
    if (child > 0)
        kill(child, SIGTERM);
}

static void track(Window w)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i] == w)
            return;
    if (window_count < MAX_WINDOWS) {
        windows[window_count++] = w;
        XSelectInput(display, w, StructureNotifyMask);
    }
}

static void forget(Window w)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i] == w) {
            windows[i] = windows[--window_count];
            return;
        }
}

static Window parent_of(Window w)
{
    Window root_return, parent = None, *children = NULL;
    unsigned int count;
    if (!XQueryTree(display, w, &root_return, &parent, &children, &count))
        return None;
    if (children)
        XFree(children);
    return parent;
}

static int belongs_to_child(Window w)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = NULL;
    int ours = 0;
    if (XGetWindowProperty(display, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        ours = type == XA_CARDINAL && format == 32 && items == 1 &&
               (pid_t) * (unsigned long *)data == child;
        XFree(data);
    }
    return ours;
}

static int is_shown_window(Window w)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, w, &attributes) || attributes.map_state != IsViewable ||
        attributes.override_redirect)
        return 0;
    if (!belongs_to_child(w))
        return 0;
    const Window parent = parent_of(w);
    return parent == root || (parent != None && parent_of(parent) == root);
}

static Window any_shown(void)
{
    for (int i = 0; i < window_count; ++i)
        if (is_shown_window(windows[i]))
            return windows[i];
    return None;
}

/* Handles the events that have arrived; the program's window once it is on
 * screen, else None. */
static Window handle_events(void)
{
    Window shown = None;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect) {
                track(event.xcreatewindow.window);
                /* it may have been mapped before it was listened to */
                if (!shown && is_shown_window(event.xcreatewindow.window))
                    shown = event.xcreatewindow.window;
            }
            break;
        case DestroyNotify:
            forget(event.xdestroywindow.window);
            break;
        case MapNotify:
            /* a window of the child's, or the frame around one */
            if (!shown)
                shown = any_shown();
            break;
        default:
            break;
        }
    }
    return shown;
}

static int open_pidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return (int)syscall(SYS_pidfd_open, pid, 0);
#else
    (void)pid;
    return -1;
#endif
}

static void redirect_output(const char *log)
{
    const int in = open("/dev/null", O_RDONLY);
    const int out = log ? open(log, O_WRONLY | O_CREAT | O_APPEND, 0644) : open("/dev/null", O_WRONLY);
    if (in >= 0)
        dup2(in, 0);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
}

static int child_ended(void)
{
    siginfo_t info;
    info.si_pid = 0;
    return waitid(P_PID, (id_t)child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

static int wait_child(void)
{
    int status;
    for (;;) {
        if (waitpid(child, &status, 0) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (errno != EINTR)
            return 1;
    }
}

int main(int argc, char **argv)
{
    int end_at_once = 0, tell = 0;
    double limit_s = 120;
    const char *log = NULL;
    int option;
    while ((option = getopt(argc, argv, "+kvt:o:")) != -1) {
        switch (option) {
        case 'k': end_at_once = 1; break;
        case 'v': tell = 1; break;
        case 't': limit_s = atof(optarg); break;
        case 'o': log = optarg; break;
        default: goto usage;
        }
    }
    if (optind >= argc)
        goto usage;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "maptime: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    root = DefaultRootWindow(display);
    net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_signal;
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);

    int exec_pipe[2];
    if (pipe2(exec_pipe, O_CLOEXEC) != 0) {
        perror("maptime: pipe");
        return 1;
    }
    child = fork();
    if (child < 0) {
        perror("maptime: fork");
        return 1;
    }
    if (child == 0) {
        close(exec_pipe[0]);
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        redirect_output(log);
        const double started = milliseconds_now();
        if (write(exec_pipe[1], &started, sizeof started) != (ssize_t)sizeof started)
            _exit(127);
        execvp(argv[optind], argv + optind);
        const int error = errno;
        if (write(exec_pipe[1], &error, sizeof error) != (ssize_t)sizeof error)
            _exit(127);
        _exit(127);
    }
    close(exec_pipe[1]);
    double started;
    int error;
    if (read(exec_pipe[0], &started, sizeof started) != (ssize_t)sizeof started) {
        fprintf(stderr, "maptime: the child did not start\n");
        return 1;
    }
    if (read(exec_pipe[0], &error, sizeof error) == (ssize_t)sizeof error) {
        fprintf(stderr, "maptime: cannot run %s: %s\n", argv[optind], strerror(error));
        wait_child();
        return 1;
    }
    close(exec_pipe[0]);

    const int child_fd = open_pidfd(child);
    const double give_up = started + limit_s * 1e3;
    double shown_at = -1;
    Window shown = None;
    while (shown_at < 0) {
        if ((shown = handle_events()) != None) {
            shown_at = milliseconds_now();
            break;
        }
        const double left = give_up - milliseconds_now();
        if (left <= 0 || pass_on)
            break;
        struct pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {child_fd, POLLIN, 0}};
        /* without a pidfd, the child's end is noticed within a second */
        const int wait_ms = child_fd < 0 && left > 1000 ? 1000 : (int)left + 1;
        if (poll(fds, child_fd < 0 ? 1 : 2, wait_ms) < 0 && errno != EINTR)
            break;
        if (child_fd >= 0 ? (fds[1].revents & POLLIN) != 0 : child_ended())
            break;
    }
    if (shown_at < 0) {
        fprintf(stderr, "maptime: no window of %s was shown\n", argv[optind]);
        kill(child, SIGTERM);
        wait_child();
        return 1;
    }
    printf("%.1f %d\n", shown_at - started, (int)child);
    fflush(stdout);
    if (tell) {
        char *name = NULL;
        XFetchName(display, shown, &name);
        fprintf(stderr, "maptime: window 0x%lx \"%s\"\n", (unsigned long)shown, name ? name : "");
        if (name)
            XFree(name);
    }
    XCloseDisplay(display);
    if (end_at_once || pass_on)
        kill(child, SIGTERM);
    wait_child();
    return 0;

usage:
    fprintf(stderr, "usage: maptime [-k] [-v] [-t SECONDS] [-o LOG] PROGRAM [ARGUMENT...]\n");
    return 2;
}
