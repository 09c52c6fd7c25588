// A window's pixels in memory the X server shares (MIT-SHM), presented without SDL: the damaged
// part is one shared-memory put on a connection of the backend's own, flushed in one write. The server tells by an event on that connection when it has copied them; nobody waits
// on that connection, so the word costs no wake-up of its own: it is read when the image is to
// be written again, by when it has long come.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace win32::sdl {

class SharedImage {
 public:
  // A width x height image for `window`; nullptr where there can be none (not X11, no MIT-SHM,
  // a server on another machine, a window whose pixels are not 32-bit 0x00RRGGBB words, or
  // no shared memory to be had): the caller then presents through SDL.
  static std::unique_ptr<SharedImage> Create(SDL_Window* window, int width, int height);
  ~SharedImage();
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  uint32_t* pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Copies the rectangles (clipped to the image; close ones as their bounding box) to the
  // window, asking the server to say when it is done with them; one flush for all.
  void put(const SDL_Rect* rects, int count);
  // Returns once the server has copied everything put: from then on the pixels may change.
  // At once when it has said so already (one non-blocking read of the connection).
  void finish();
  // Whether something put (of any image) may not have been copied yet.
  bool busy() const;

  struct Connection;

 private:
  SharedImage() = default;

  Connection* connection_ = nullptr;
  uint32_t window_ = 0;  // the X window
  uint32_t gc_ = 0;
  uint32_t seg_ = 0;  // the segment as the server knows it
  int segment_ = -1;  // the shared-memory segment's id
  bool attached_ = false;
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace win32::sdl
