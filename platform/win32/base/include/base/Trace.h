// What the runtime says it does when asked, channel by channel, as Win32 reimplementations do
// (WINEDEBUG=+msg). WIN32RT_TRACE names the channels, comma-separated:
//   msg     every message sent or dispatched, by name, with its parameters
//   paint   every BeginPaint, with the window and the rectangle it paints
//   input   every event the backend hands USER (pointer, buttons, keys, the window system's)
//   gdi     GDI objects made and deleted, and GDI calls refused
//   comctl  what the common controls are asked (TBM_, PBM_, TTM_ messages)
//   warn    what is plainly a mistake of the caller's: a message a control does not know, a call
//           Windows would fail too; on by default in debug builds ("-warn" turns it off)
//   all     every channel
// Off, a trace point costs one load and one branch: WIN32RT_TRACEF(...) evaluates nothing else.
// Built with WIN32RT_NO_TRACE (CMake: -DVARNEL_TRACE=OFF) every trace point compiles away;
// bench/trace_cost.py times the two builds against each other.
#pragma once

namespace win32::trace {

enum Channel : unsigned {
  kMsg = 1u << 0,
  kPaint = 1u << 1,
  kInput = 1u << 2,
  kGdi = 1u << 3,
  kComctl = 1u << 4,
  kWarn = 1u << 5,
};

// The channels on; every bit set until WIN32RT_TRACE has been read.
extern unsigned g_channels;
// Reads WIN32RT_TRACE (once) and answers whether `channel` is on.
bool Read(Channel channel);

#ifdef WIN32RT_NO_TRACE
constexpr bool On(Channel) { return false; }
#else
inline bool On(Channel channel) { return (g_channels & channel) != 0 && Read(channel); }
#endif

// One line on stderr: "win32rt:<channel>: <text>".
void Print(Channel channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The channels a WIN32RT_TRACE value names ("msg,paint", "all,-warn"), starting from `base`;
// unknown names are skipped.
unsigned Parse(const char* list, unsigned base);

// "WM_PAINT", "TBM_SETPOS", or nullptr for a message it does not know.
const char* MessageName(unsigned msg);

}  // namespace win32::trace

#define WIN32RT_TRACEF(channel, ...)                                                                              \
  do {                                                                                                            \
    if (::win32::trace::On(::win32::trace::channel)) ::win32::trace::Print(::win32::trace::channel, __VA_ARGS__); \
  } while (0)
