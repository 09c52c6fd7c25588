/*
 * Decides which channels of trace output are on and writes their lines to stderr. The choice is
 * one bit mask, worked out from WIN32RT_TRACE on the first call of Read that finds it unread, then
 * kept for the rest of the run. Parse turns the variable's text into bits through the same table
 * that gives Print its channel names. MessageName stands apart from the mask and turns message
 * numbers into names for trace text.
 */
#include "base/Trace.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win32::trace {

namespace {

// Marks the mask as not yet read. All its bits are set, so testing it for a channel succeeds until
// Read replaces it.
constexpr unsigned kUnread = ~0u;
constexpr unsigned kAll = kMsg | kPaint | kInput | kGdi | kComctl | kWarn;

#ifdef NDEBUG
constexpr unsigned kDefault = 0;
#else
// Without NDEBUG warnings show unasked; with it nothing does until the variable names a channel.
constexpr unsigned kDefault = kWarn;
#endif

struct Named {
  const char* name;
  unsigned bits;
};
// "all" is an ordinary row with several bits, so Parse needs no special case for it.
constexpr Named kChannels[] = {{"msg", kMsg},       {"paint", kPaint}, {"input", kInput}, {"gdi", kGdi},
                               {"comctl", kComctl}, {"warn", kWarn},   {"all", kAll}};

// The whole mask must match, so a mix of channels that has no row of its own gives "?".
const char* NameOf(Channel channel) {
  for (const Named& c : kChannels)
    if (c.bits == channel) return c.name;
  return "?";
}

// The macro takes each name as spelled in the table, before the preprocessor turns it into its
// number.
struct Message {
  unsigned id;
  const char* name;
};
// clang-format off
#define M(x) {x, #x}
// The messages the runtime's windows and controls handle, by number.
constexpr Message kMessages[] = {
    M(WM_NULL), M(WM_CREATE), M(WM_DESTROY), M(WM_MOVE), M(WM_SIZE), M(WM_ACTIVATE), M(WM_SETFOCUS),
    M(WM_KILLFOCUS), M(WM_ENABLE), M(WM_SETREDRAW), M(WM_SETTEXT), M(WM_GETTEXT), M(WM_GETTEXTLENGTH),
    M(WM_PAINT), M(WM_CLOSE), M(WM_QUIT), M(WM_ERASEBKGND), M(WM_SYSCOLORCHANGE), M(WM_SHOWWINDOW),
    M(WM_SETTINGCHANGE), M(WM_ACTIVATEAPP), M(WM_CANCELMODE), M(WM_SETCURSOR), M(WM_MOUSEACTIVATE),
    M(WM_GETMINMAXINFO), M(WM_SETFONT), M(WM_GETFONT), M(WM_WINDOWPOSCHANGING), M(WM_WINDOWPOSCHANGED),
    M(WM_NOTIFY), M(WM_CONTEXTMENU), M(WM_STYLECHANGING), M(WM_STYLECHANGED), M(WM_GETICON), M(WM_SETICON),
    M(WM_NCCREATE), M(WM_NCDESTROY), M(WM_NCCALCSIZE), M(WM_NCHITTEST), M(WM_NCPAINT), M(WM_NCACTIVATE),
    M(WM_GETDLGCODE), M(WM_NCMOUSEMOVE), M(WM_NCLBUTTONDOWN), M(WM_NCLBUTTONUP), M(WM_NCLBUTTONDBLCLK),
    M(WM_NCRBUTTONDOWN), M(WM_NCRBUTTONUP), M(WM_KEYDOWN), M(WM_KEYUP), M(WM_CHAR), M(WM_DEADCHAR),
    M(WM_SYSKEYDOWN), M(WM_SYSKEYUP), M(WM_SYSCHAR), M(WM_INITDIALOG), M(WM_COMMAND), M(WM_SYSCOMMAND),
    M(WM_TIMER), M(WM_HSCROLL), M(WM_VSCROLL), M(WM_INITMENU), M(WM_INITMENUPOPUP), M(WM_MENUSELECT),
    M(WM_MENUCHAR), M(WM_ENTERIDLE), M(WM_CHANGEUISTATE), M(WM_UPDATEUISTATE), M(WM_QUERYUISTATE),
    M(WM_CTLCOLOREDIT), M(WM_CTLCOLORBTN), M(WM_CTLCOLORDLG), M(WM_CTLCOLORSTATIC), M(WM_MOUSEMOVE),
    M(WM_LBUTTONDOWN), M(WM_LBUTTONUP), M(WM_LBUTTONDBLCLK), M(WM_RBUTTONDOWN), M(WM_RBUTTONUP),
    M(WM_RBUTTONDBLCLK), M(WM_MBUTTONDOWN), M(WM_MBUTTONUP), M(WM_MOUSEWHEEL), M(WM_PARENTNOTIFY),
    M(WM_ENTERMENULOOP), M(WM_EXITMENULOOP), M(WM_CAPTURECHANGED), M(WM_MOVING), M(WM_ENTERSIZEMOVE),
    M(WM_EXITSIZEMOVE), M(WM_MOUSELEAVE), M(WM_CUT), M(WM_COPY), M(WM_PASTE), M(WM_CLEAR), M(WM_UNDO),
    M(WM_PRINTCLIENT), M(DM_GETDEFID), M(DM_SETDEFID), M(TBM_GETPOS), M(TBM_GETRANGEMIN),
    M(TBM_GETRANGEMAX), M(TBM_GETTIC), M(TBM_SETTIC), M(TBM_SETPOS), M(TBM_SETRANGE), M(TBM_SETRANGEMIN),
    M(TBM_SETRANGEMAX), M(TBM_CLEARTICS), M(TBM_SETSEL), M(TBM_SETSELSTART), M(TBM_SETSELEND),
    M(TBM_GETPTICS), M(TBM_GETTICPOS), M(TBM_GETNUMTICS), M(TBM_GETSELSTART), M(TBM_GETSELEND),
    M(TBM_CLEARSEL), M(TBM_SETTICFREQ), M(TBM_SETPAGESIZE), M(TBM_GETPAGESIZE), M(TBM_SETLINESIZE),
    M(TBM_GETLINESIZE), M(TBM_GETTHUMBRECT), M(TBM_GETCHANNELRECT), M(TBM_SETTHUMBLENGTH),
    M(TBM_GETTHUMBLENGTH), M(TBM_SETTOOLTIPS), M(TBM_GETTOOLTIPS), M(TBM_SETTIPSIDE), M(TBM_SETBUDDY),
    M(TBM_GETBUDDY), M(PBM_SETRANGE), M(PBM_SETPOS), M(PBM_DELTAPOS), M(PBM_SETSTEP), M(PBM_STEPIT),
    M(PBM_SETRANGE32), M(PBM_GETRANGE), M(PBM_GETPOS), M(PBM_SETBARCOLOR), M(PBM_SETBKCOLOR),
    M(EM_GETSEL), M(EM_SETSEL), M(EM_REPLACESEL), M(EM_LIMITTEXT), M(EM_CANUNDO), M(EM_UNDO),
    M(EM_SETREADONLY), M(EM_EMPTYUNDOBUFFER), M(BM_GETCHECK), M(BM_SETCHECK), M(BM_GETSTATE),
    M(BM_SETSTATE), M(BM_SETSTYLE), M(BM_CLICK), M(STM_SETICON), M(STM_GETICON),
};
#undef M
// clang-format on

}  // namespace

unsigned g_channels = kUnread;

// Items apply left to right on top of `base`: "all,-paint" leaves every channel but paint, while
// "-paint,all" leaves paint on. Null or empty text returns `base`, and empty items or unknown
// names change nothing.
unsigned Parse(const char* list, unsigned base) {
  unsigned channels = base;
  while (list && *list) {
    const char* end = std::strchr(list, ',');
    const size_t length = end ? static_cast<size_t>(end - list) : std::strlen(list);
    bool off = false;
    const char* name = list;
    size_t n = length;
    if (n && (*name == '-' || *name == '+')) {
      off = *name == '-';
      ++name;
      --n;
    }
    // An item ends at a comma, not a terminator, so lengths are compared first; otherwise "m"
    // would match "msg".
    for (const Named& c : kChannels)
      if (std::strlen(c.name) == n && std::strncmp(c.name, name, n) == 0)
        channels = off ? channels & ~c.bits : channels | c.bits;
    list = end ? end + 1 : nullptr;
  }
  return channels;
}

bool Read(Channel channel) {
  // Later changes to the environment go unnoticed.
  if (g_channels == kUnread) g_channels = Parse(std::getenv("WIN32RT_TRACE"), kDefault);
  return (g_channels & channel) != 0;
}

// Does not consult the mask itself. Text beyond 511 characters is cut, and the newline is added
// here.
void Print(Channel channel, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "win32rt:%s: %s\n", NameOf(channel), line);
}

// The first match wins, so table order matters where controls share numbers: DM_GETDEFID and
// TBM_GETPOS are both WM_USER, and the former is returned. Null means the number is not listed.
const char* MessageName(unsigned msg) {
  for (const Message& m : kMessages)
    if (m.id == msg) return m.name;
  return nullptr;
}

}  // namespace win32::trace
