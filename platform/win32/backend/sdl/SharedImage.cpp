#include "SharedImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// X11's headers define None, Status and the like as macros: they stay in this file.
#ifdef WIN32RT_SDL_XSHM
#include <sys/ipc.h>
#include <sys/shm.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#endif

namespace win32::sdl {

#ifdef WIN32RT_SDL_XSHM

// The backend's own connection to the server SDL talks to, opened with the first image: the
// completion events come on it alone, so they wake nobody (SDL's connection, which the message
// loop sleeps on, never sees them). XCB's, not Xlib's: a flush is one write and looking for the
// completion one read, with nothing else read or queued on the way.
struct SharedImage::Connection {
  xcb_connection_t* c = nullptr;
  uint8_t completion = 0;  // the ShmCompletion event's type
  int outstanding = 0;     // presents whose completion has not been read yet, of every image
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
  xcb_connection_t* c = xcb_connect(name, nullptr);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return nullptr;
  }
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  xcb_shm_query_version_reply_t* version = shm && shm->present
                                               ? xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr)
                                               : nullptr;
  if (!version) {
    xcb_disconnect(c);
    return nullptr;
  }
  std::free(version);
  // Kept for the whole process: the images of every window share it.
  connection = new SharedImage::Connection;
  connection->c = c;
  connection->completion = static_cast<uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
  return connection;
}

// The visual `id` of the server's screens, or nullptr.
const xcb_visualtype_t* VisualOf(xcb_connection_t* c, xcb_visualid_t id) {
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens))
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
        if (visuals.data->visual_id == id) return visuals.data;
  return nullptr;
}

// Whether a depth-24 image on this server is rows of 32-bit words, one per pixel, in the
// host's byte order.
bool WordsPerPixel(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const uint32_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  if (setup->image_byte_order != (first == 1 ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST)) return false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == 24) return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  return false;
}

// Every request sent so far has been done: the server has answered one sent after them.
void RoundTrip(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

}  // namespace

std::unique_ptr<SharedImage> SharedImage::Create(SDL_Window* window, int width, int height) {
  if (!window || width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* sdlDisplay = info.info.x11.display;
  Connection* connection = TheConnection(sdlDisplay);
  if (!connection) return nullptr;
  xcb_connection_t* c = connection->c;
  if (xcb_connection_has_error(c)) return nullptr;
  const auto xwindow = static_cast<xcb_window_t>(info.info.x11.window);

  // The window exists at the server before another connection names it.
  XSync(sdlDisplay, False);
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, xwindow), nullptr);
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c,
                                                                                  xcb_get_window_attributes(c, xwindow),
                                                                                  nullptr);
  const bool depth24 = geometry && geometry->depth == 24;
  const xcb_visualtype_t* visual = attributes ? VisualOf(c, attributes->visual) : nullptr;
  std::free(geometry);
  std::free(attributes);
  // USER's pixels are 0x00RRGGBB words: the window's must be the same to take them as they are.
  // (SDL may give its windows a DirectColor visual, whose colour map it keeps the identity: the
  // words mean what they mean in a TrueColor one.)
  if (!depth24 || !visual || !WordsPerPixel(c) ||
      (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return nullptr;

  std::unique_ptr<SharedImage> self(new SharedImage);
  self->connection_ = connection;
  self->window_ = xwindow;
  self->width_ = width;
  self->height_ = height;
  const size_t bytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
  self->segment_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (self->segment_ < 0) return nullptr;
  void* memory = shmat(self->segment_, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(self->segment_, IPC_RMID, nullptr);
    self->segment_ = -1;
    return nullptr;
  }
  self->pixels_ = static_cast<uint32_t*>(memory);
  // A server that cannot reach the segment says so here (BadAccess): the window is then
  // presented through SDL.
  const xcb_shm_seg_t seg = xcb_generate_id(c);
  xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, seg,
                                                                           static_cast<uint32_t>(self->segment_), 1));
  // Gone by itself once the server and this process have let go of it, whatever ends them.
  shmctl(self->segment_, IPC_RMID, nullptr);
  if (error) {
    std::free(error);
    return nullptr;
  }
  self->seg_ = seg;
  self->attached_ = true;
  const uint32_t noExposures = 0;
  self->gc_ = xcb_generate_id(c);
  xcb_create_gc(c, self->gc_, xwindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  return self;
}

SharedImage::~SharedImage() {
  xcb_connection_t* c = connection_ ? connection_->c : nullptr;
  if (c && attached_) {
    finish();
    if (gc_) xcb_free_gc(c, gc_);
    xcb_shm_detach(c, seg_);
    // The server lets go of the segment before this process unmaps it.
    RoundTrip(c);
  }
  if (pixels_) shmdt(pixels_);
}

void SharedImage::put(const SDL_Rect* rects, int count) {
  xcb_connection_t* c = connection_->c;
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
  for (int i = 0; i < n; ++i) {
    const Box& b = boxes[i];
    xcb_shm_put_image(c, window_, gc_, static_cast<uint16_t>(width_), static_cast<uint16_t>(height_),
                      static_cast<uint16_t>(b.x0), static_cast<uint16_t>(b.y0), static_cast<uint16_t>(b.x1 - b.x0),
                      static_cast<uint16_t>(b.y1 - b.y0), static_cast<int16_t>(b.x0), static_cast<int16_t>(b.y0), 24,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, i == n - 1 ? 1 : 0, seg_, 0);
  }
  ++connection_->outstanding;
  xcb_flush(c);
}

void SharedImage::finish() {
  if (!connection_ || connection_->outstanding <= 0) return;
  xcb_connection_t* c = connection_->c;
  // What has come already, without waiting. (Errors come this way too, for a window gone
  // meanwhile: they are dropped.)
  while (connection_->outstanding > 0) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) break;
    if ((event->response_type & 0x7F) == connection_->completion) --connection_->outstanding;
    std::free(event);
  }
  if (connection_->outstanding <= 0) return;
  // The server is still copying: drawing over pixels it reads would show half of each in the
  // window. Once it has answered a round trip it has done every request before it, including
  // those that failed, which never say they completed.
  RoundTrip(c);
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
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
