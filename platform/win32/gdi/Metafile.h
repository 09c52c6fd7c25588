// Enhanced-metafile recording: a recording DC turns the calls made on it into EMR_* records
// with the documented layouts, numbering the objects it meets in its own handle table.
#pragma once
#include <cstdint>
#include <vector>

#include "wingdi.h"

namespace win32::gdi {

class MetafileRecorder {
 public:
  MetafileRecorder();
  void selectObject(HGDIOBJ h);
  void objectDeleted(HGDIOBJ h);
  void setBkMode(int mode);
  void rectangle(const RECT& box);
  void roundRect(const RECT& box, SIZE corner);
  void ellipse(const RECT& box);
  void moveTo(POINT p);
  void lineTo(POINT p);
  void patBlt(const RECT& box, DWORD rop);
  void setPixel(POINT p, COLORREF c);
  // The picture's frame in 0.01 mm as CreateEnhMetaFile was given it, instead of one worked out
  // from what was drawn.
  void setFrame(const RECT& frame) {
    frame_ = frame;
    hasFrame_ = true;
  }
  // Ends the recording: the whole metafile, header first, EMR_EOF last.
  std::vector<uint8_t> finish();

 private:
  void add(DWORD type, std::initializer_list<uint32_t> params);
  void addBounds(RECT r);
  DWORD indexOf(HGDIOBJ h, bool create);
  std::vector<uint32_t> words_;  // records after the header
  DWORD records_ = 0;
  std::vector<HGDIOBJ> table_;  // index i+1 -> object; nullptr for free
  size_t maxHandles_ = 0;
  bool hasBounds_ = false;
  bool hasFrame_ = false;
  RECT frame_{0, 0, 0, 0};
  RECT bounds_{0, 0, 0, 0};
};

}  // namespace win32::gdi
