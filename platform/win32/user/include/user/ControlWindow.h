// What every control window procedure of ours does alike: keep its state behind the window from
// WM_NCCREATE to WM_NCDESTROY, answer WM_PAINT into the right DC, fill with plain colours.
#pragma once

#include <windows.h>

#include <unordered_map>
#include <utility>

namespace win32 {

// A control's state is kept beside its window, not in the window's extra bytes: a program may
// write those with SetWindowLong, and must not be able to hand us a pointer to free.
template <class State>
struct ControlState {
  // The state behind `hwnd`; nullptr before WM_NCCREATE and after WM_NCDESTROY.
  static State* of(HWND hwnd) {
    auto it = States().find(hwnd);
    return it == States().end() ? nullptr : it->second;
  }

  // The first step of the window procedure. WM_NCCREATE makes the state, then `onCreate(state,
  // createStruct)` answers the message (DefWindowProc when there is no onCreate); WM_NCDESTROY
  // frees the state and goes to DefWindowProc, as does anything that arrives while there is no
  // state. For those the answer is in `answer` and nullptr comes back; for every other message
  // the state does, and the control answers it.
  static State* enter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    return enter(hwnd, msg, wParam, lParam, answer,
                 [&](State&, const CREATESTRUCTA&) { return DefWindowProcA(hwnd, msg, wParam, lParam); });
  }
  template <class OnCreate>
  static State* enter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer, OnCreate&& onCreate) {
    State* state = of(hwnd);
    if (!state) {
      if (msg == WM_NCCREATE && lParam) {
        state = new State;
        if constexpr (requires { state->hwnd; }) state->hwnd = hwnd;
        States()[hwnd] = state;
        answer = std::forward<OnCreate>(onCreate)(*state, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
      } else {
        answer = DefWindowProcA(hwnd, msg, wParam, lParam);
      }
      return nullptr;
    }
    if (msg == WM_NCDESTROY) {
      States().erase(hwnd);
      delete state;
      answer = DefWindowProcA(hwnd, msg, wParam, lParam);
      return nullptr;
    }
    return state;
  }

 private:
  // Never destroyed: controls still go away from static destructors after this would be.
  static std::unordered_map<HWND, State*>& States() {
    static auto* states = new std::unordered_map<HWND, State*>;
    return *states;
  }
};

// WM_PAINT as every control of ours answers it: into the DC that comes with the message when
// there is one (a caller printing the control), otherwise between BeginPaint and EndPaint.
template <class Paint>
LRESULT PaintControl(HWND hwnd, WPARAM wParam, Paint&& paint) {
  if (wParam) {
    paint(reinterpret_cast<HDC>(wParam));
    return 0;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) paint(dc);
  EndPaint(hwnd, &ps);
  return 0;
}

// Fills `r` with one colour, through a brush of its own that is gone again afterwards.
inline void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace win32
