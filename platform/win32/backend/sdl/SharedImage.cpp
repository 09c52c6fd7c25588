#include "SharedImage.h"

#include <algorithm>
#include <cstring>

// X11's headers define None, Status and the like as macros: they stay in this file.
#ifdef WIN32RT_SDL_XSHM
#include <sys/ipc.h>
#include <sys/shm.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#endif

namespace win32::sdl {

#ifdef WIN32RT_SDL_XSHM

// The backend's own connection to the server SDL talks to, opened with the first image: the
// completion events come on it alone, so they wake nobody (SDL's connection, which the message
// loop sleeps on, never sees them).
struct SharedImage::Connection {
  Display* display = nullptr;
  int completion = -1;  // the ShmCompletion event's type
  int outstanding = 0;  // puts whose completion has not been read yet, of every image
};

namespace {

// A server on this machine: only then is a segment of ours one it can see. (A forwarded
// display, ssh's localhost:10, is a server elsewhere.)
bool LocalServer(const char* name) {
  if (!name) return false;
  if (name[0] == ':') return true;
  return std::strncmp(name, "unix:", 5) == 0 || name[0] == '/';
}

SharedImage::Connection* TheConnection(Display* sdlDisplay) {
  static SharedImage::Connection* connection = nullptr;
  static bool tried = false;
  if (tried) return connection;
  tried = true;
  const char* name = DisplayString(sdlDisplay);
  if (!LocalServer(name)) return nullptr;
  Display* display = XOpenDisplay(name);
  if (!display) return nullptr;
  int major = 0, minor = 0;
  Bool pixmaps = False;
  if (!XShmQueryVersion(display, &major, &minor, &pixmaps)) {
    XCloseDisplay(display);
    return nullptr;
  }
  // Kept for the whole process: the images of every window share it.
  connection = new SharedImage::Connection;
  connection->display = display;
  connection->completion = XShmGetEventBase(display) + ShmCompletion;
  return connection;
}

// Errors of the own connection while a segment is attached: a server that cannot reach the
// segment says so here (BadAccess), and the window is then presented through SDL. Errors of
// any other connection go to the handler that was there before.
Display* g_trapped = nullptr;
bool g_failed = false;
int (*g_previous)(Display*, XErrorEvent*) = nullptr;

int TrapError(Display* display, XErrorEvent* error) {
  if (display == g_trapped) {
    g_failed = true;
    return 0;
  }
  return g_previous ? g_previous(display, error) : 0;
}

bool HostIsLittleEndian() {
  const uint32_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

}  // namespace

std::unique_ptr<SharedImage> SharedImage::Create(SDL_Window* window, int width, int height) {
  if (!window || width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* sdlDisplay = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  Connection* connection = TheConnection(sdlDisplay);
  if (!connection) return nullptr;
  Display* display = connection->display;

  // The window exists at the server before another connection names it.
  XSync(sdlDisplay, False);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(sdlDisplay, xwindow, &attributes) || attributes.depth != 24 || !attributes.visual)
    return nullptr;
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int found = 0;
  XVisualInfo* visuals = XGetVisualInfo(display, VisualIDMask, &wanted, &found);
  if (!visuals) return nullptr;
  const XVisualInfo visual = visuals[0];
  XFree(visuals);
  // USER's pixels are 0x00RRGGBB words: the window's must be the same to take them as they are.
  // (SDL may give its windows a DirectColor visual, whose colour map it keeps the identity: the
  // words mean what they mean in a TrueColor one.)
  if ((visual.c_class != TrueColor && visual.c_class != DirectColor) || visual.red_mask != 0xFF0000 ||
      visual.green_mask != 0xFF00 || visual.blue_mask != 0xFF)
    return nullptr;

  std::unique_ptr<SharedImage> self(new SharedImage);
  self->connection_ = connection;
  self->window_ = xwindow;
  self->width_ = width;
  self->height_ = height;
  auto* shm = new XShmSegmentInfo{};
  XImage* image = XShmCreateImage(display, visual.visual, 24, ZPixmap, nullptr, shm, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height));
  if (!image) {
    delete shm;
    return nullptr;
  }
  self->image_ = image;
  image->obdata = reinterpret_cast<char*>(shm);
  if (image->bits_per_pixel != 32 || image->bytes_per_line != width * 4 ||
      image->byte_order != (HostIsLittleEndian() ? LSBFirst : MSBFirst))
    return nullptr;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
  self->segment_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (self->segment_ < 0) return nullptr;
  void* memory = shmat(self->segment_, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) return nullptr;
  shm->shmid = self->segment_;
  shm->shmaddr = image->data = static_cast<char*>(memory);
  shm->readOnly = True;
  self->pixels_ = static_cast<uint32_t*>(memory);

  g_trapped = display;
  g_failed = false;
  g_previous = XSetErrorHandler(&TrapError);
  const bool attached = XShmAttach(display, shm) && (XSync(display, False), !g_failed);
  XSetErrorHandler(g_previous);
  g_trapped = nullptr;
  // Gone by itself once the server and this process have let go of it, whatever ends them.
  shmctl(self->segment_, IPC_RMID, nullptr);
  if (!attached) return nullptr;
  self->attached_ = true;
  XGCValues values{};
  values.graphics_exposures = False;
  self->gc_ = XCreateGC(display, xwindow, GCGraphicsExposures, &values);
  if (!self->gc_) return nullptr;
  return self;
}

SharedImage::~SharedImage() {
  Display* display = connection_ ? connection_->display : nullptr;
  auto* image = static_cast<XImage*>(image_);
  auto* shm = image ? reinterpret_cast<XShmSegmentInfo*>(image->obdata) : nullptr;
  if (display) {
    finish();
    if (gc_) XFreeGC(display, static_cast<GC>(gc_));
    if (attached_ && shm) XShmDetach(display, shm);
    // The server lets go of the segment before this process unmaps it.
    XSync(display, False);
  }
  if (pixels_) shmdt(pixels_);
  if (image) {
    image->data = nullptr;  // shared memory, not XDestroyImage's to free
    image->obdata = nullptr;
    XDestroyImage(image);
  }
  delete shm;
  // An id never attached is removed here (an attached one was marked for removal already).
  if (segment_ >= 0 && !attached_) shmctl(segment_, IPC_RMID, nullptr);
}

void SharedImage::put(const SDL_Rect* rects, int count) {
  Display* display = connection_->display;
  auto* image = static_cast<XImage*>(image_);
  // The rectangles inside the image; where they lie close together (the parts of one control),
  // their bounding box goes in one request: the image holds the window's every pixel as it is,
  // so what lies between them is sent unchanged.
  struct Box {
    int x0, y0, x1, y1;
  };
  Box boxes[16];
  int n = 0;
  long long area = 0;
  Box all{width_, height_, 0, 0};
  bool many = false;
  for (int i = 0; i < count; ++i) {
    const Box b{std::max(0, rects[i].x), std::max(0, rects[i].y),
                std::min(width_, rects[i].x + std::max(0, rects[i].w)),
                std::min(height_, rects[i].y + std::max(0, rects[i].h))};
    if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
    area += static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    all = Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    if (n < 16) boxes[n++] = b;
    else many = true;
  }
  if (n == 0) return;
  const long long bounding = static_cast<long long>(all.x1 - all.x0) * (all.y1 - all.y0);
  if (many || bounding <= 2 * area) {
    boxes[0] = all;
    n = 1;
  }
  // Requests are done in order: the last one's completion says the others are done too.
  for (int i = 0; i < n; ++i)
    XShmPutImage(display, window_, static_cast<GC>(gc_), image, boxes[i].x0, boxes[i].y0, boxes[i].x0, boxes[i].y0,
                 static_cast<unsigned>(boxes[i].x1 - boxes[i].x0), static_cast<unsigned>(boxes[i].y1 - boxes[i].y0),
                 i == n - 1 ? True : False);
  ++connection_->outstanding;
  XFlush(display);
}

void SharedImage::finish() {
  if (!connection_ || connection_->outstanding <= 0) return;
  Display* display = connection_->display;
  XEvent event;
  // What has come already, without waiting.
  while (connection_->outstanding > 0 && XCheckTypedEvent(display, connection_->completion, &event))
    --connection_->outstanding;
  if (connection_->outstanding <= 0) return;
  // The server is still copying: drawing over pixels it reads would show half of each in the
  // window. Once it has answered a round trip it has done every request before it, including
  // those that failed (a window gone meanwhile), which never say they completed.
  XSync(display, False);
  while (XCheckTypedEvent(display, connection_->completion, &event)) {
  }
  connection_->outstanding = 0;
}

bool SharedImage::busy() const { return connection_ && connection_->outstanding > 0; }

#else

std::unique_ptr<SharedImage> SharedImage::Create(SDL_Window*, int, int) { return nullptr; }
SharedImage::~SharedImage() = default;
void SharedImage::put(const SDL_Rect*, int) {}
void SharedImage::finish() {}
bool SharedImage::busy() const { return false; }

#endif

}  // namespace win32::sdl
