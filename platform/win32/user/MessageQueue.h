// The thread's message queue. Retrieval follows Windows' priorities: posted messages, then input
// (keyboard and mouse), then WM_QUIT once PostQuitMessage was called, then WM_PAINT for a window
// with something to paint, then WM_TIMER for a due timer. WM_PAINT and WM_TIMER are never
// queued; they are made when asked for, so they coalesce by themselves.
#pragma once

#include <deque>

#include <windows.h>

#include "Input.h"

namespace win32 {

class MessageQueue {
 public:
  void post(const MSG& msg);
  void postInput(const RawInput& input);
  void postQuit(int exitCode);

  // PeekMessage's work: false when nothing matches.
  bool peek(MSG* out, HWND hwnd, UINT first, UINT last, UINT flags);
  // GetMessage's work: waits (backend wait, never spinning) until a message matches.
  void get(MSG* out, HWND hwnd, UINT first, UINT last);
  // WaitMessage: returns once something is there to retrieve.
  void waitForMessage();
  // MsgWaitForMultipleObjects without objects: true once something of the QS_ kinds in `mask`
  // can be retrieved, false when `timeoutMs` (INFINITE: never) has passed first.
  bool waitForKinds(DWORD mask, DWORD timeoutMs);

  void removeMessagesFor(HWND hwnd);
  const MSG& lastMessage() const { return last_; }

 private:
  bool takeFrom(std::deque<MSG>& queue, MSG* out, HWND hwnd, UINT first, UINT last, bool remove);
  bool takeInput(MSG* out, HWND hwnd, UINT first, UINT last, bool remove);
  bool waitOnce(HWND hwnd, UINT first, UINT last);
  // What could be retrieved now, as QS_ bits: the queues, a window to paint, a due timer.
  DWORD ready();

  std::deque<MSG> posted_;
  struct PendingInput {
    RawInput raw;
    bool routed = false;
    MSG msg{};
  };
  std::deque<PendingInput> input_;
  bool quitPending_ = false;
  int quitCode_ = 0;
  MSG last_{};
};

MessageQueue& Queue();

// True when `msg` lies in [first, last]; both 0 mean every message.
bool InFilter(UINT msg, UINT first, UINT last);

}  // namespace win32
