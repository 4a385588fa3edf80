/* What xdotool and ImageMagick do not do for the end-to-end tests.
   x_window_tool close WINDOW-ID
       asks the window to close as a window manager does when its close button is
       pressed: a WM_DELETE_WINDOW message.
   x_window_tool pixels WINDOW-ID
       prints the window's most common raw pixel value in hex, as the server stores
       it at the screen's depth, without any conversion back to 8-bit channels.
   x_window_tool corners WINDOW-ID
       prints the raw values of its four corner pixels, top-left, top-right,
       bottom-left, bottom-right, in hex on one line.
   x_window_tool paint WINDOW-ID
       fills the window with the screen's black, as any client may draw on any
       window: what shows there afterwards was drawn by its owner since. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int close_window(Display* display, Window window)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

/* The window's pixels as the server stores them; null when it cannot be read. */
static XImage* whole_window(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return NULL;
    return XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height, AllPlanes,
                     ZPixmap);
}

static int most_common_pixel(Display* display, Window window)
{
    XImage* image = whole_window(display, window);
    if (image == NULL) return 1;
    /* Few distinct values are expected; a small table with linear search does. */
    enum { slots = 4096 };
    static unsigned long values[slots];
    static long counts[slots];
    int used = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            int i = 0;
            while (i < used && values[i] != pixel)
                ++i;
            if (i == used) {
                if (used == slots) continue;
                values[used++] = pixel;
            }
            ++counts[i];
        }
    }
    int best = 0;
    for (int i = 1; i < used; ++i) {
        if (counts[i] > counts[best]) best = i;
    }
    printf("0x%06lx\n", values[best]);
    XDestroyImage(image);
    return 0;
}

static int print_corners(Display* display, Window window)
{
    XImage* image = whole_window(display, window);
    if (image == NULL) return 1;
    const int right = image->width - 1;
    const int bottom = image->height - 1;
    printf("0x%06lx 0x%06lx 0x%06lx 0x%06lx\n", XGetPixel(image, 0, 0), XGetPixel(image, right, 0),
           XGetPixel(image, 0, bottom), XGetPixel(image, right, bottom));
    XDestroyImage(image);
    return 0;
}

static int paint_black(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    GC gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XFillRectangle(display, window, gc, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height);
    XFreeGC(display, gc);
    XSync(display, False);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: x_window_tool close|pixels|corners|paint WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "x_window_tool: cannot open the display\n");
        return 1;
    }
    Window window = (Window)strtoul(argv[2], NULL, 0);
    int result;
    if (strcmp(argv[1], "close") == 0) {
        result = close_window(display, window);
    } else if (strcmp(argv[1], "corners") == 0) {
        result = print_corners(display, window);
    } else if (strcmp(argv[1], "paint") == 0) {
        result = paint_black(display, window);
    } else {
        result = most_common_pixel(display, window);
    }
    XCloseDisplay(display);
    return result;
}
