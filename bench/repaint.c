/* repaint SECONDS
 *
 * How much of the screen of $DISPLAY is drawn over SECONDS: every rectangle
 * the X DAMAGE extension reports for the root window (which takes in every
 * window on it) is added up. Rectangles that arrive less than 5 ms apart are
 * one repaint. Prints one line:
 *
 *   repaints_per_s=<x> px_per_s=<x> rectangles=<n>
 *
 * Run it on a display that shows the one program to be measured.
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double seconds_now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

int main(int argc, char **argv)
{
    if (argc != 2 || atof(argv[1]) <= 0) {
        fprintf(stderr, "usage: repaint SECONDS\n");
        return 2;
    }
    const double span = atof(argv[1]);

    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "repaint: cannot open the display\n");
        return 1;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "repaint: the display has no DAMAGE extension\n");
        return 1;
    }
    XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    /* The new damage object reports the whole screen once: not a repaint. */
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }

    long rectangles = 0, repaints = 0;
    double area = 0, last = -1;
    const double start = seconds_now(), end = start + span;
    struct pollfd x_connection = {ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damage_event + XDamageNotify)
                continue;
            const XDamageNotifyEvent *damage = (const XDamageNotifyEvent *)&event;
            const double at = seconds_now();
            if (last < 0 || at - last >= 0.005)
                ++repaints;
            last = at;
            ++rectangles;
            area += (double)damage->area.width * damage->area.height;
        }
        const double left = end - seconds_now();
        if (left <= 0)
            break;
        poll(&x_connection, 1, (int)(left * 1000) + 1);
    }
    printf("repaints_per_s=%.2f px_per_s=%.0f rectangles=%ld\n", repaints / span, area / span,
           rectangles);
    XCloseDisplay(display);
    return 0;
}
