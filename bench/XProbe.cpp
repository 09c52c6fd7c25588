// What compare.sh cannot see from outside a process with the usual tools, fast enough to time:
// when the screen first shows a given picture, and how long after a pointer move the screen
// changes. Reads the root window through X shared memory and moves the pointer with XTest.
//   varnel_xprobe capture <file>                 the screen's pixels, raw
//   varnel_xprobe wait <file> <timeout-ms>       prints the monotonic time (s) at which the
//                                                screen first equals <file>
//   varnel_xprobe drag <x> <y> <dx> <moves> <rx> <ry> <rw> <rh> <settle-ms>
//       presses the left button at (x, y), then moves by dx (turning back at 40 moves) <moves>
//       times and prints, for each move, the milliseconds until the rectangle changed
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Sleep(double seconds) {
  timespec t{static_cast<time_t>(seconds), static_cast<long>((seconds - double(static_cast<time_t>(seconds))) * 1e9)};
  nanosleep(&t, nullptr);
}

class ScreenImage {
 public:
  // The image covers the rectangle (x, y, w, h) of the screen, the whole screen when w is 0:
  // a poll reads only the pixels it looks at.
  explicit ScreenImage(Display* d, int x = 0, int y = 0, int w = 0, int h = 0)
      : display_(d), root_(DefaultRootWindow(d)), x_(x), y_(y) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, root_, &a);
    width_ = w > 0 ? w : a.width;
    height_ = h > 0 ? h : a.height;
    image_ = XShmCreateImage(d, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &shm_, width_, height_);
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height_, IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(d, &shm_);
    XSync(d, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
  }
  ~ScreenImage() {
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
  }
  // The rectangle's rows, packed.
  std::vector<char> grabAll() {
    XShmGetImage(display_, root_, image_, x_, y_, AllPlanes);
    const int bpp = image_->bits_per_pixel / 8;
    std::vector<char> out;
    out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bpp));
    for (int r = 0; r < height_; ++r) {
      const char* row = image_->data + static_cast<size_t>(r) * image_->bytes_per_line;
      out.insert(out.end(), row, row + static_cast<size_t>(width_) * bpp);
    }
    return out;
  }

 private:
  Display* display_;
  Window root_;
  int x_ = 0, y_ = 0;
  int width_ = 0, height_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};

int Capture(ScreenImage& s, const char* file) {
  const std::vector<char> pixels = s.grabAll();
  FILE* f = std::fopen(file, "wb");
  if (!f) return 2;
  std::fwrite(pixels.data(), 1, pixels.size(), f);
  std::fclose(f);
  return 0;
}

int Wait(ScreenImage& s, const char* file, double timeoutMs) {
  std::vector<char> want;
  if (FILE* f = std::fopen(file, "rb")) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) want.insert(want.end(), buffer, buffer + n);
    std::fclose(f);
  } else {
    return 2;
  }
  const double end = Now() + timeoutMs / 1000;
  while (Now() < end) {
    const double t = Now();
    if (s.grabAll() == want) {
      std::printf("%.6f\n", t);
      return 0;
    }
    Sleep(0.0002);
  }
  return 1;
}

int Drag(Display* d, char** a) {
  const int x = std::atoi(a[0]), y = std::atoi(a[1]), dx = std::atoi(a[2]), moves = std::atoi(a[3]);
  const int rx = std::atoi(a[4]), ry = std::atoi(a[5]), rw = std::atoi(a[6]), rh = std::atoi(a[7]);
  const double settle = std::atof(a[8]) / 1000;
  ScreenImage s(d, rx, ry, rw, rh);
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XSync(d, False);
  Sleep(settle);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XSync(d, False);
  Sleep(settle * 4);
  int px = x, step = dx;
  for (int i = 0; i < moves; ++i) {
    if (i > 0 && i % 40 == 0) step = -step;
    px += step;
    const std::vector<char> before = s.grabAll();
    const double t0 = Now();
    XTestFakeMotionEvent(d, -1, px, y, CurrentTime);
    XFlush(d);
    double latency = -1;
    while (Now() - t0 < 1.0) {
      if (s.grabAll() != before) {
        latency = (Now() - t0) * 1000;
        break;
      }
    }
    std::printf("%.3f\n", latency);
    std::fflush(stdout);
    Sleep(settle);
  }
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d || !XShmQueryExtension(d)) {
    std::fprintf(stderr, "varnel_xprobe: no X display with shared memory\n");
    return 2;
  }
  const std::string what = argc > 1 ? argv[1] : "";
  int rc = 2;
  if (what == "drag" && argc == 11) {
    rc = Drag(d, argv + 2);
  } else {
    ScreenImage s(d);
    if (what == "capture" && argc == 3) rc = Capture(s, argv[2]);
    else if (what == "wait" && argc == 4) rc = Wait(s, argv[2], std::atof(argv[3]));
    else std::fprintf(stderr, "usage: varnel_xprobe capture|wait|drag ...\n");
  }
  XCloseDisplay(d);
  return rc;
}
