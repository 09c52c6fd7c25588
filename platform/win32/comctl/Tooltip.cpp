#include "Tooltip.h"

#include "TooltipText.h"
#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace win32::comctl {

namespace {

// Between the text and the tip's border: two pixels on every side, plus the margins the
// program sets (none at first).
constexpr int kMarginX = 2;
constexpr int kMarginTop = 2;
constexpr int kExtraHeight = 4;

// A tip shown by hovering sits this far below the pointer's hot spot.
constexpr int kBelowPointer = 20;

// Texts copied out by TTM_GETTOOLINFO and TTM_GETCURRENTTOOL, which get no buffer size: the
// size of the notification's own buffer (INFOTIPSIZE).
constexpr size_t kToolInfoText = 80;

constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kAutopopTimer = 2;

constexpr UINT kDefaultInitial = 500;

enum class TextKind { Own, Callback, Resource };

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  LPARAM lParam = 0;
  TextKind kind = TextKind::Own;
  UINT resource = 0;
  std::u16string text;

  // The window whose mouse messages tell whether the pointer is over the tool.
  HWND window() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : hwnd; }
};

// The A and W forms of the structures, told apart only by their character type.
template <class Info>
struct Chars;
template <>
struct Chars<TTTOOLINFOA> {
  using Char = char;
  static LPSTR Callback() { return LPSTR_TEXTCALLBACKA; }
};
template <>
struct Chars<TTTOOLINFOW> {
  using Char = WCHAR;
  static LPWSTR Callback() { return LPSTR_TEXTCALLBACKW; }
};

std::u16string Widen(const char* text) { return WidenAnsi(text); }
std::u16string Widen(const WCHAR* text) {
  std::u16string out;
  for (; text && *text; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

void RelayToTips(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Windows subclassed for TTF_SUBCLASS tools: their own procedure and the tips that hear them.
struct Subclass {
  WNDPROC original = nullptr;
  std::vector<HWND> tips;
};

// Never destroyed: windows may still be torn down after static objects are.
std::map<HWND, Subclass>& Subclasses() {
  static auto* table = new std::map<HWND, Subclass>;
  return *table;
}

LRESULT CALLBACK RelayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Subclasses().find(hwnd);
  if (it == Subclasses().end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const WNDPROC original = it->second.original;
  RelayToTips(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) == RelayProc)
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    Subclasses().erase(hwnd);
  }
  return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

bool IsRelayed(UINT msg) {
  return msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_RBUTTONDOWN ||
         msg == WM_RBUTTONUP || msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP || msg == WM_NCMOUSEMOVE ||
         msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONUP;
}

void RelayToTips(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsRelayed(msg)) return;
  auto it = Subclasses().find(hwnd);
  if (it == Subclasses().end()) return;
  const std::vector<HWND> tips = it->second.tips;  // a tip may go while it is told
  MSG m{};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  GetCursorPos(&m.pt);
  for (HWND tip : tips)
    if (IsWindow(tip)) SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

void Listen(HWND window, HWND tip) {
  if (!IsWindow(window)) return;
  auto it = Subclasses().find(window);
  if (it == Subclasses().end()) {
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (!original) return;
    it = Subclasses().emplace(window, Subclass{original, {}}).first;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RelayProc));
  }
  auto& tips = it->second.tips;
  if (std::find(tips.begin(), tips.end(), tip) == tips.end()) tips.push_back(tip);
}

void StopListening(HWND window, HWND tip) {
  auto it = Subclasses().find(window);
  if (it == Subclasses().end()) return;
  auto& tips = it->second.tips;
  tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
  if (!tips.empty()) return;
  // Gone again only while nobody has subclassed the window over us.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) != RelayProc) return;
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
  Subclasses().erase(it);
}

struct Tooltip {
  HWND hwnd = nullptr;
  std::vector<Tool> tools;
  int tracked = -1;  // index of the tool shown by TTM_TRACKACTIVATE, or -1
  int current = -1;  // index of the tool shown because the pointer rests on it, or -1
  int pending = -1;  // the tool the pointer rests on while the initial delay runs
  POINT trackAt{};
  HFONT font = nullptr;     // set by WM_SETFONT, or nullptr
  HFONT ownFont = nullptr;  // the tip's own: the dialog face at 8 points, as the stock tip has
  int maxWidth = -1;
  bool active = true;
  RECT margin{};
  COLORREF background = GetSysColor(COLOR_INFOBK);
  COLORREF foreground = GetSysColor(COLOR_INFOTEXT);
  UINT initialDelay = kDefaultInitial, autopopDelay = 10 * kDefaultInitial, reshowDelay = kDefaultInitial / 5;
  std::u16string shown;  // the text on the tip now

  // Copying is barred because the destructor deletes ownFont, and two copies would delete it
  // twice. A font set through WM_SETFONT stays the caller's and is not deleted here.
  Tooltip() = default;
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;
  ~Tooltip() {
    if (ownFont) DeleteObject(ownFont);
  }

  HFONT currentFont() {
    if (font) return font;
    if (!ownFont) {
      LOGFONTA lf{};
      // A negative height asks for character height without internal leading: 8 points at 96 dpi
      // is 8 * 96 / 72, about 11 pixels.
      lf.lfHeight = -11;
      lf.lfWeight = FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      std::strcpy(lf.lfFaceName, "MS Shell Dlg");
      ownFont = CreateFontIndirectA(&lf);
    }
    return ownFont;
  }

  int find(HWND window, UINT_PTR id) const {
    for (size_t i = 0; i < tools.size(); ++i)
      if (tools[i].hwnd == window && tools[i].id == id) return static_cast<int>(i);
    return -1;
  }

  // The tool under `pt`, in the client coordinates of `window`.
  int hit(HWND window, POINT pt) const {
    for (size_t i = 0; i < tools.size(); ++i) {
      const Tool& t = tools[i];
      if ((t.flags & TTF_IDISHWND) ? t.window() == window : (t.hwnd == window && PtInRect(&t.rect, pt)))
        return static_cast<int>(i);
    }
    return -1;
  }

  void notify(const Tool& tool, UINT code) {
    NMHDR hdr{hwnd, tool.id, code};
    if (IsWindow(tool.hwnd)) SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
  }

  // The tool's text as it is to be shown: its own, a string resource, or what its window
  // answers to TTN_GETDISPINFO.
  std::u16string textOf(size_t index) {
    const Tool tool = tools[index];
    if (tool.kind == TextKind::Own) return tool.text;
    if (tool.kind == TextKind::Resource) return loadString(tool.hinst, tool.resource);
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{hwnd, tool.id, TTN_GETDISPINFOA};
    info.hinst = tool.hinst;
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    if (IsWindow(tool.hwnd)) SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKA) return {};
    if (IS_INTRESOURCE(info.lpszText))
      return loadString(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)));
    if (info.lpszText == info.szText) {
      info.szText[sizeof info.szText - 1] = '\0';
      return WidenAnsi(info.szText);
    }
    return WidenAnsi(info.lpszText);
  }

  static std::u16string loadString(HINSTANCE module, UINT id) {
    char buffer[256] = "";
    LoadStringA(module, id, buffer, sizeof buffer);
    return WidenAnsi(buffer);
  }

  // Sizes the tip to its text in one line and puts its text rectangle's corner at `at`.
  // The text as painted: without TTS_NOPREFIX an ampersand before a character is dropped
  // ("&&" shows one); a last one stays.
  std::string displayed() const {
    const std::string text = NarrowToAnsi(shown);
    if (GetWindowLongA(hwnd, GWL_STYLE) & TTS_NOPREFIX) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '&' && i + 1 < text.size()) ++i;
      out.push_back(text[i]);
    }
    return out;
  }

  // The window's width and height around a text rectangle of `width` by `height`.
  SIZE frameAround(long long width, long long height) const {
    // Margins are the program's to choose: added without overflow, and never past what a
    // window can be.
    const auto bounded = [](long long v) { return static_cast<int>(std::clamp(v, 0LL, 32767LL)); };
    RECT r{0, 0, bounded(width + 2 * kMarginX + margin.left + margin.right),
           bounded(height + kExtraHeight + margin.top + margin.bottom)};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  struct TipLine {
    std::string text;
    int width = 0;  // what the line takes, a broken line's last space included when it fits
  };

  // The lines the tip shows, up to any tab: one per line break in its text (a break at the
  // very end adds none) and, once TTM_SETMAXTIPWIDTH has given a width for the window, broken at spaces so
  // the window keeps within it. A word wider than that stands on a line of its own.
  std::vector<TipLine> layOut(HDC dc) const {
    // A tab ends what a tip shows: the rest is a menu's shortcut, say.
    std::string text = displayed();
    text.erase(std::min(text.find('\t'), text.size()));
    const auto width = [dc](const std::string& s) {
      SIZE extent{};
      GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &extent);
      return static_cast<int>(extent.cx);
    };
    std::vector<std::string> paragraphs{""};
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        paragraphs.emplace_back();
      } else {
        paragraphs.back().push_back(text[i]);
      }
    }
    if (paragraphs.size() > 1 && paragraphs.back().empty()) paragraphs.pop_back();
    const long long room = maxWidth < 0 ? -1 : 0LL + maxWidth - frameAround(0, 0).cx;
    std::vector<TipLine> lines;
    for (const std::string& p : paragraphs) {
      if (maxWidth < 0) {
        lines.push_back(TipLine{p, width(p)});
        continue;
      }
      std::string line;
      size_t at = p.find(' ');
      line = p.substr(0, at);
      while (at != std::string::npos) {
        const size_t next = p.find(' ', at + 1);
        const std::string word = p.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const std::string longer = line + " " + word;
        if (width(longer) <= room) {
          line = longer;
        } else {
          const int spaced = width(line + " ");
          lines.push_back(TipLine{line, spaced <= room ? spaced : width(line)});
          line = word;
        }
        at = next;
      }
      lines.push_back(TipLine{line, width(line)});
    }
    return lines;
  }

  // The window's size for its lines.
  SIZE measure() {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, currentFont());
    const std::vector<TipLine> lines = layOut(dc);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    long long widest = 0;
    for (const TipLine& l : lines) widest = std::max<long long>(widest, l.width);
    return frameAround(widest, 1LL * tm.tmHeight * static_cast<long long>(lines.size()));
  }

  void place(POINT corner, SIZE size) {
    SetWindowPos(hwnd, nullptr, corner.x, corner.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextA(hwnd, NarrowToAnsi(shown).c_str());
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  // The window starts a pixel up and left of `at`, so that its border goes round the point;
  // a TTF_CENTERTIP tip is centred on it.
  void fit(POINT at, bool centre = false) {
    const SIZE size = measure();
    place(centre ? POINT{at.x - size.cx / 2, at.y - size.cy / 2} : POINT{at.x - 1, at.y - 1}, size);
  }

  // The tracked tip, shown afresh where it is told: its window hears TTN_SHOW each time.
  void showTracked() {
    shown = textOf(static_cast<size_t>(tracked));
    if (tracked < 0) return;
    fit(trackAt, (tools[static_cast<size_t>(tracked)].flags & TTF_CENTERTIP) != 0);
    notify(tools[static_cast<size_t>(tracked)], TTN_SHOW);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  }

  void hideTracked() {
    if (tracked < 0) return;
    const Tool tool = tools[static_cast<size_t>(tracked)];
    tracked = -1;
    ShowWindow(hwnd, SW_HIDE);
    notify(tool, TTN_POP);
  }

  void showHovered() {
    KillTimer(hwnd, kInitialTimer);
    if (pending < 0 || !active || tracked >= 0) return;
    const Tool tool = tools[static_cast<size_t>(pending)];
    // Without TTS_ALWAYSTIP a tip shows only for the active window's tools.
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & TTS_ALWAYSTIP) && GetAncestor(tool.window(), GA_ROOT) != GetActiveWindow())
      return;
    current = pending;
    pending = -1;
    shown = textOf(static_cast<size_t>(current));
    if (current < 0) return;  // the owner took the tool away while it was asked for the text
    if (tool.flags & TTF_CENTERTIP) {
      // Centred under the tool, a pixel below it.
      RECT r = tool.rect;
      if (tool.flags & TTF_IDISHWND) GetWindowRect(tool.window(), &r);
      else MapWindowPoints(tool.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
      const SIZE size = measure();
      const long long middle = (0LL + r.left + r.right) / 2 - size.cx / 2;
      place(POINT{static_cast<LONG>(std::clamp(middle, -32768LL, 32767LL)),
                  static_cast<LONG>(std::clamp(r.bottom + 1LL, -32768LL, 32767LL))},
            size);
    } else {
      POINT at{};
      GetCursorPos(&at);
      at.y += kBelowPointer;
      fit(at);
    }
    notify(tools[static_cast<size_t>(current)], TTN_SHOW);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    SetTimer(hwnd, kAutopopTimer, autopopDelay, nullptr);
  }

  // The hovered tip goes away; returns whether one was shown.
  bool pop() {
    KillTimer(hwnd, kAutopopTimer);
    if (current < 0) return false;
    const Tool tool = tools[static_cast<size_t>(current)];
    current = -1;
    ShowWindow(hwnd, SW_HIDE);
    notify(tool, TTN_POP);
    return true;
  }

  void cancel() {
    KillTimer(hwnd, kInitialTimer);
    pending = -1;
    pop();
  }

  void relay(const MSG& m) {
    if (m.message != WM_MOUSEMOVE) {
      cancel();
      return;
    }
    const POINT pt{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
    const int i = hit(m.hwnd, pt);
    if (i < 0) {
      cancel();
      return;
    }
    if (i == current || i == pending) return;
    // From one tool to the next the tip comes back sooner.
    const bool again = pop();
    pending = i;
    SetTimer(hwnd, kInitialTimer, again ? reshowDelay : initialDelay, nullptr);
  }

  // Indices above `i` move down as tool `i` goes.
  void forget(int i) {
    if (tracked == i) hideTracked();
    if (current == i) pop();
    if (pending == i) cancel();
    for (int* index : {&tracked, &current, &pending})
      if (*index > i) --*index;
    const Tool tool = tools[static_cast<size_t>(i)];
    tools.erase(tools.begin() + i);
    if (tool.flags & TTF_SUBCLASS) releaseWindow(tool.window());
  }

  // Stops listening to `window` when no tool of this tip needs it any more.
  void releaseWindow(HWND window) {
    for (const Tool& t : tools)
      if ((t.flags & TTF_SUBCLASS) && t.window() == window) return;
    StopListening(window, hwnd);
  }

  void destroy() {
    std::vector<HWND> windows;
    for (const Tool& t : tools)
      if (t.flags & TTF_SUBCLASS) windows.push_back(t.window());
    tools.clear();
    for (HWND w : windows) StopListening(w, hwnd);
  }

  void paint(HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    NMTTCUSTOMDRAW cd{};
    cd.nmcd.hdr.hwndFrom = hwnd;
    cd.nmcd.hdr.idFrom = 0;
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    const LRESULT answer = owner ? SendMessageA(owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd)) : CDRF_DODEFAULT;
    if (answer & CDRF_SKIPDEFAULT) return;
    FillSolid(dc, client, background);
    if (tracked >= 0 || current >= 0) {
      HGDIOBJ old = SelectObject(dc, currentFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, foreground);
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      const auto inset = [](long long v) { return static_cast<int>(std::clamp(v, -32768LL, 32767LL)); };
      // The text is cut at the text rectangle, inside the padding and the margins.
      const RECT box{inset(0LL + kMarginX + margin.left), inset(0LL + kMarginTop + margin.top),
                     inset(0LL + client.right - kMarginX - margin.right),
                     inset(0LL + client.bottom - (kExtraHeight - kMarginTop) - margin.bottom)};
      long long y = box.top;
      for (const TipLine& l : layOut(dc)) {
        ExtTextOutA(dc, box.left, inset(y), ETO_CLIPPED, &box, l.text.c_str(), static_cast<UINT>(l.text.size()),
                    nullptr);
        y += tm.tmHeight;
      }
      SelectObject(dc, old);
    }
    if (answer & CDRF_NOTIFYPOSTPAINT) {
      cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
      SendMessageA(owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd));
    }
  }
};

// A TOOLINFO from the caller: any documented version of the structure, from the first
// (TTTOOLINFO_V1_SIZE) on. Fields past the size it gives are neither read nor written.
template <class Info>
Info* InfoOf(LPARAM lParam) {
  auto* ti = reinterpret_cast<Info*>(lParam);
  if (!ti || ti->cbSize < offsetof(Info, lParam)) return nullptr;
  return ti;
}

template <class Info>
bool HasLParam(const Info* ti) {
  return ti->cbSize >= offsetof(Info, lpReserved);
}

template <class Info>
void TakeText(Tool& tool, const Info* ti) {
  tool.text.clear();
  tool.resource = 0;
  if (ti->lpszText == Chars<Info>::Callback()) {
    tool.kind = TextKind::Callback;
  } else if (ti->lpszText && IS_INTRESOURCE(ti->lpszText)) {
    tool.kind = TextKind::Resource;
    tool.resource = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ti->lpszText));
  } else {
    tool.kind = TextKind::Own;
    tool.text = Widen(ti->lpszText);
  }
}

template <class Info>
Tool ToolFrom(const Info* ti) {
  Tool tool;
  tool.flags = ti->uFlags;
  tool.hwnd = ti->hwnd;
  tool.id = ti->uId;
  tool.rect = ti->rect;
  tool.hinst = ti->hinst;
  if (HasLParam(ti)) tool.lParam = ti->lParam;
  TakeText(tool, ti);
  return tool;
}

// What TTM_GETTOOLINFO and its kin give back: the tool, and its text into the caller's buffer
// when there is one (a callback tool answers LPSTR_TEXTCALLBACK instead).
template <class Info>
void Fill(Tooltip& tt, Info* ti, size_t index) {
  const Tool& tool = tt.tools[index];
  ti->uFlags = tool.flags;
  ti->hwnd = tool.hwnd;
  ti->uId = tool.id;
  ti->rect = tool.rect;
  ti->hinst = tool.hinst;
  if (HasLParam(ti)) ti->lParam = tool.lParam;
  if (tool.kind == TextKind::Callback) ti->lpszText = Chars<Info>::Callback();
  else if (ti->lpszText && !IS_INTRESOURCE(ti->lpszText) && ti->lpszText != Chars<Info>::Callback())
    CopyOut(ti->lpszText, kToolInfoText, tool.kind == TextKind::Own ? tool.text : tt.textOf(index));
}

template <class Info>
LRESULT AddTool(Tooltip& tt, LPARAM lParam) {
  const Info* ti = InfoOf<Info>(lParam);
  if (!ti) return FALSE;
  tt.tools.push_back(ToolFrom(ti));
  if (ti->uFlags & TTF_SUBCLASS) Listen(tt.tools.back().window(), tt.hwnd);
  return TRUE;
}

template <class Info>
LRESULT DelTool(Tooltip& tt, LPARAM lParam) {
  const Info* ti = InfoOf<Info>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (i >= 0) tt.forget(i);
  return 0;
}

template <class Info>
LRESULT GetToolInfo(Tooltip& tt, LPARAM lParam) {
  Info* ti = InfoOf<Info>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (i < 0) return FALSE;
  Fill(tt, ti, static_cast<size_t>(i));
  return TRUE;
}

template <class Info>
LRESULT EnumTools(Tooltip& tt, WPARAM index, LPARAM lParam) {
  Info* ti = InfoOf<Info>(lParam);
  if (!ti || index >= tt.tools.size()) return FALSE;
  Fill(tt, ti, index);
  return TRUE;
}

// Without a structure, whether there is a current tool at all.
template <class Info>
LRESULT GetCurrentTool(Tooltip& tt, LPARAM lParam) {
  if (tt.current < 0) return FALSE;
  if (!lParam) return TRUE;
  Info* ti = InfoOf<Info>(lParam);
  if (!ti) return FALSE;
  Fill(tt, ti, static_cast<size_t>(tt.current));
  return TRUE;
}

// Replaces what the tool has, the flags and with them the listening to its window included.
template <class Info>
LRESULT SetToolInfo(Tooltip& tt, LPARAM lParam) {
  const Info* ti = InfoOf<Info>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (i < 0) return 0;
  Tool& tool = tt.tools[static_cast<size_t>(i)];
  const bool listened = tool.flags & TTF_SUBCLASS;
  const HWND window = tool.window();
  const LPARAM keep = tool.lParam;
  tool = ToolFrom(ti);
  if (!HasLParam(ti)) tool.lParam = keep;
  if (listened && !(tool.flags & TTF_SUBCLASS)) tt.releaseWindow(window);
  if (tool.flags & TTF_SUBCLASS) Listen(tt.tools[static_cast<size_t>(i)].window(), tt.hwnd);
  if (i == tt.tracked) tt.showTracked();
  return 0;
}

template <class Info>
LRESULT UpdateTipText(Tooltip& tt, LPARAM lParam) {
  const Info* ti = InfoOf<Info>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (i < 0) return 0;
  Tool& tool = tt.tools[static_cast<size_t>(i)];
  tool.hinst = ti->hinst;
  // A tracked tip shows the new text when it is next placed or activated.
  TakeText(tool, ti);
  if (i == tt.current) {
    tt.shown = tt.textOf(static_cast<size_t>(i));
    InvalidateRect(tt.hwnd, nullptr, TRUE);
  }
  return 0;
}

// wParam is the buffer's size in characters.
template <class Info>
LRESULT GetText(Tooltip& tt, WPARAM size, LPARAM lParam) {
  Info* ti = InfoOf<Info>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (i < 0 || !ti->lpszText || ti->lpszText == Chars<Info>::Callback() || IS_INTRESOURCE(ti->lpszText)) return 0;
  CopyOut(ti->lpszText, static_cast<size_t>(size), tt.textOf(static_cast<size_t>(i)));
  return 0;
}

template <class Info>
LRESULT NewToolRect(Tooltip& tt, LPARAM lParam) {
  const Info* ti = InfoOf<Info>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (i >= 0) tt.tools[static_cast<size_t>(i)].rect = ti->rect;
  return 0;
}

template <class HitInfo>
LRESULT HitTest(Tooltip& tt, LPARAM lParam) {
  auto* hi = reinterpret_cast<HitInfo*>(lParam);
  if (!hi) return FALSE;
  const int i = tt.hit(hi->hwnd, hi->pt);
  if (i < 0) return FALSE;
  if (hi->ti.cbSize >= offsetof(decltype(hi->ti), lParam)) Fill(tt, &hi->ti, static_cast<size_t>(i));
  return TRUE;
}

// The time is the low word; an lParam of -1 (any negative one for TTDT_AUTOMATIC) brings the
// default back.
// The size a tip would have for the tool, inside its border.
LRESULT GetBubbleSize(Tooltip& tt, LPARAM lParam) {
  const TTTOOLINFOA* ti = InfoOf<TTTOOLINFOA>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (i < 0) return 0;
  const std::u16string keep = tt.shown;
  tt.shown = tt.textOf(static_cast<size_t>(i));
  const SIZE size = tt.measure();
  tt.shown = keep;
  return MAKELONG(size.cx - 2, size.cy - 2);
}

// Between a text rectangle and the window rectangle around it (`larger`), or back: the
// border, the two pixels of padding and the margins.
LRESULT AdjustRect(const Tooltip& tt, WPARAM larger, LPARAM lParam) {
  auto* r = reinterpret_cast<RECT*>(lParam);
  if (!r) return FALSE;
  const long long sign = larger ? 1 : -1;
  const auto moved = [](LONG v, long long by) {
    return static_cast<LONG>(std::clamp(v + by, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
  };
  r->left = moved(r->left, -sign * (1LL + kMarginX + tt.margin.left));
  r->top = moved(r->top, -sign * (1LL + kMarginTop + tt.margin.top));
  r->right = moved(r->right, sign * (1LL + kMarginX + tt.margin.right));
  r->bottom = moved(r->bottom, sign * (1LL + kExtraHeight - kMarginTop + tt.margin.bottom));
  return TRUE;
}

LRESULT SetDelayTime(Tooltip& tt, WPARAM which, LPARAM lParam) {
  const bool reset = which == TTDT_AUTOMATIC ? static_cast<int>(lParam) < 0 : static_cast<int>(lParam) == -1;
  const int given = reset ? -1 : static_cast<int>(LOWORD(lParam));
  switch (which) {
    case TTDT_AUTOMATIC: {
      // One time for all three, in the documented proportions; -1 brings the defaults back.
      const UINT initial = given < 0 ? kDefaultInitial : static_cast<UINT>(given);
      tt.initialDelay = initial;
      tt.autopopDelay = 10 * initial;
      tt.reshowDelay = initial / 5;
      break;
    }
    case TTDT_INITIAL: tt.initialDelay = given < 0 ? kDefaultInitial : static_cast<UINT>(given); break;
    case TTDT_AUTOPOP: tt.autopopDelay = given < 0 ? 10 * kDefaultInitial : static_cast<UINT>(given); break;
    case TTDT_RESHOW: tt.reshowDelay = given < 0 ? kDefaultInitial / 5 : static_cast<UINT>(given); break;
    default: break;
  }
  return 0;
}

LRESULT GetDelayTime(const Tooltip& tt, WPARAM which) {
  switch (which) {
    case TTDT_INITIAL:
    case TTDT_AUTOMATIC: return tt.initialDelay;
    case TTDT_AUTOPOP: return tt.autopopDelay;
    case TTDT_RESHOW: return tt.reshowDelay;
    default: return -1;
  }
}

LRESULT TrackActivate(Tooltip& tt, WPARAM on, LPARAM lParam) {
  const TTTOOLINFOA* ti = InfoOf<TTTOOLINFOA>(lParam);
  const int i = ti ? tt.find(ti->hwnd, ti->uId) : -1;
  if (!on) {
    if (i >= 0 && i == tt.tracked) tt.hideTracked();
    return 0;
  }
  // Tracking is the program's own doing: TTM_ACTIVATE does not stop it.
  if (i < 0) return 0;
  tt.cancel();
  tt.tracked = i;
  tt.showTracked();
  return 0;
}

// Whatever the program asks for, a tip is a bordered popup of its own kind that no taskbar
// shows.
LRESULT FixStyles(HWND hwnd) {
  const auto style = (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & ~(WS_CHILD | WS_DLGFRAME)) | WS_POPUP |
                     WS_BORDER | WS_CLIPSIBLINGS;
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
  // The raised edge an overlapped window was given goes with its caption; a sizing frame keeps it.
  auto exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) | WS_EX_TOOLWINDOW;
  if (!(style & WS_THICKFRAME)) exStyle &= ~static_cast<DWORD>(WS_EX_WINDOWEDGE);
  SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  return TRUE;
}

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Tooltip* tt = ControlState<Tooltip>::enter(hwnd, msg, wParam, lParam, answer, [&](Tooltip&, const CREATESTRUCTA&) {
    return DefWindowProcA(hwnd, msg, wParam, lParam) ? FixStyles(hwnd) : FALSE;
  });
  if (!tt) return answer;
  switch (msg) {
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { tt->paint(dc); });
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam == kInitialTimer) tt->showHovered();
      else if (wParam == kAutopopTimer) tt->pop();
      return 0;
    case WM_DESTROY: tt->destroy(); break;
    case WM_SETFONT:
      tt->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(tt->currentFont());
    case TTM_ACTIVATE:
      tt->active = wParam != 0;
      if (!tt->active) tt->cancel();
      return 0;
    case TTM_SETDELAYTIME: return SetDelayTime(*tt, wParam, lParam);
    case TTM_GETDELAYTIME: return GetDelayTime(*tt, wParam);
    case TTM_ADDTOOLA: return AddTool<TTTOOLINFOA>(*tt, lParam);
    case TTM_ADDTOOLW: return AddTool<TTTOOLINFOW>(*tt, lParam);
    case TTM_DELTOOLA: return DelTool<TTTOOLINFOA>(*tt, lParam);
    case TTM_DELTOOLW: return DelTool<TTTOOLINFOW>(*tt, lParam);
    case TTM_NEWTOOLRECTA: return NewToolRect<TTTOOLINFOA>(*tt, lParam);
    case TTM_NEWTOOLRECTW: return NewToolRect<TTTOOLINFOW>(*tt, lParam);
    case TTM_RELAYEVENT:
      if (lParam) tt->relay(*reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(tt->tools.size());
    case TTM_GETTOOLINFOA: return GetToolInfo<TTTOOLINFOA>(*tt, lParam);
    case TTM_GETTOOLINFOW: return GetToolInfo<TTTOOLINFOW>(*tt, lParam);
    case TTM_SETTOOLINFOA: return SetToolInfo<TTTOOLINFOA>(*tt, lParam);
    case TTM_SETTOOLINFOW: return SetToolInfo<TTTOOLINFOW>(*tt, lParam);
    case TTM_ENUMTOOLSA: return EnumTools<TTTOOLINFOA>(*tt, wParam, lParam);
    case TTM_ENUMTOOLSW: return EnumTools<TTTOOLINFOW>(*tt, wParam, lParam);
    case TTM_GETCURRENTTOOLA: return GetCurrentTool<TTTOOLINFOA>(*tt, lParam);
    case TTM_GETCURRENTTOOLW: return GetCurrentTool<TTTOOLINFOW>(*tt, lParam);
    case TTM_HITTESTA: return HitTest<TTHITTESTINFOA>(*tt, lParam);
    case TTM_HITTESTW: return HitTest<TTHITTESTINFOW>(*tt, lParam);
    case TTM_UPDATETIPTEXTA: return UpdateTipText<TTTOOLINFOA>(*tt, lParam);
    case TTM_UPDATETIPTEXTW: return UpdateTipText<TTTOOLINFOW>(*tt, lParam);
    case TTM_GETTEXTA: return GetText<TTTOOLINFOA>(*tt, wParam, lParam);
    case TTM_GETTEXTW: return GetText<TTTOOLINFOW>(*tt, wParam, lParam);
    case TTM_TRACKACTIVATE: return TrackActivate(*tt, wParam, lParam);
    case TTM_TRACKPOSITION:
      tt->trackAt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (tt->tracked >= 0) tt->showTracked();
      return 0;
    case TTM_UPDATE:
      if (tt->tracked >= 0) {
        tt->shown = tt->textOf(static_cast<size_t>(tt->tracked));
        if (tt->tracked >= 0)
          tt->fit(tt->trackAt, (tt->tools[static_cast<size_t>(tt->tracked)].flags & TTF_CENTERTIP) != 0);
      }
      return 0;
    case TTM_POP: tt->cancel(); return 0;
    case TTM_GETBUBBLESIZE: return GetBubbleSize(*tt, lParam);
    case TTM_ADJUSTRECT: return AdjustRect(*tt, wParam, lParam);
    case TTM_SETTIPBKCOLOR:
      tt->background = static_cast<COLORREF>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      tt->foreground = static_cast<COLORREF>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TTM_GETTIPBKCOLOR: return static_cast<LRESULT>(tt->background);
    case TTM_GETTIPTEXTCOLOR: return static_cast<LRESULT>(tt->foreground);
    case TTM_SETMAXTIPWIDTH: {
      const int old = tt->maxWidth;
      tt->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return tt->maxWidth;
    case TTM_SETMARGIN:
      if (lParam) tt->margin = *reinterpret_cast<const RECT*>(lParam);
      return 0;
    case TTM_GETMARGIN:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = tt->margin;
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

ATOM RegisterTooltipClass(const char* className) {
  WNDCLASSA wc{};
  // CS_SAVEBITS lets the system restore what the tip covered when it hides, often sparing the
  // windows below a repaint.
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = TooltipProc;
  wc.cbWndExtra = sizeof(Tooltip*);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::comctl
