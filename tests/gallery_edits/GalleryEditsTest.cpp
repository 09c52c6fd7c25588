// Edits in every style we offer, tooltips of one line and of several, against recordings of
// the Windows build on Wine: each scene writes down the edits' selections and lines, the
// tips' sizes, and the pixels of every exhibit as it stands on screen, frame and all. The
// Windows build run on Wine records the scenes (--record=<dir>); the native build plays the
// same script and must produce exactly the same records.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RecordedScenes.h"
#include "Recording.h"

namespace {

struct Exhibit {
  int id;
  DWORD style, exStyle;
  RECT rc;  // in the gallery's client area
  const char* text;
  std::function<void(HWND)> setUp;
};

enum {
  ID_PLAIN = 101,
  ID_CENTRE,
  ID_RIGHT,
  ID_PASSWORD,
  ID_READONLY,
  ID_DISABLED,
  ID_BORDER,
  ID_SUNKEN,
  ID_SELECTED,
  ID_WRAPPED,
  ID_SCROLLED,
  ID_LINES_SELECTED,
};

const char kWrapped[] = "The quick brown fox jumps over the lazy dog.\r\nA second paragraph.";
const char kTen[] = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten";

const std::vector<Exhibit>& Exhibits() {
  static const std::vector<Exhibit> exhibits = {
      {ID_PLAIN, 0, 0, {10, 10, 130, 30}, "Plain text", nullptr},
      {ID_CENTRE, ES_CENTER, WS_EX_CLIENTEDGE, {140, 10, 260, 30}, "Centred", nullptr},
      {ID_RIGHT, ES_RIGHT, WS_EX_CLIENTEDGE, {270, 10, 390, 30}, "Right", nullptr},
      {ID_PASSWORD, ES_PASSWORD, WS_EX_CLIENTEDGE, {10, 40, 130, 60}, "secret", nullptr},
      {ID_READONLY, ES_READONLY, WS_EX_CLIENTEDGE, {140, 40, 260, 60}, "Read only", nullptr},
      {ID_DISABLED, 0, WS_EX_CLIENTEDGE, {270, 40, 390, 60}, "Disabled", [](HWND e) { EnableWindow(e, FALSE); }},
      {ID_BORDER, WS_BORDER, 0, {10, 70, 130, 90}, "Bordered", nullptr},
      {ID_SUNKEN,
       ES_AUTOHSCROLL,
       WS_EX_CLIENTEDGE,
       {140, 70, 260, 90},
       "Sunken, and longer than it is wide",
       [](HWND e) { SendMessageA(e, EM_SETSEL, 30, 30); }},
      // Shown without the focus: the selection stays visible and there is no caret to blink.
      {ID_SELECTED,
       ES_NOHIDESEL,
       WS_EX_CLIENTEDGE,
       {270, 70, 390, 90},
       "Some selected text",
       [](HWND e) { SendMessageA(e, EM_SETSEL, 5, 13); }},
      {ID_WRAPPED, ES_MULTILINE, WS_EX_CLIENTEDGE, {10, 100, 150, 170}, kWrapped, nullptr},
      {ID_SCROLLED,
       ES_MULTILINE | ES_AUTOVSCROLL,
       WS_EX_CLIENTEDGE,
       {160, 100, 260, 146},
       kTen,
       [](HWND e) { SendMessageA(e, EM_LINESCROLL, 0, 2); }},
      {ID_LINES_SELECTED,
       ES_MULTILINE | ES_AUTOHSCROLL | ES_NOHIDESEL,
       WS_EX_CLIENTEDGE,
       {270, 100, 390, 170},
       "first line\r\nsecond line\r\nthird",
       [](HWND e) { SendMessageA(e, EM_SETSEL, 6, 19); }},
  };
  return exhibits;
}

// Tracked tips, away from the gallery on the screen so that nothing lies over them.
struct TipExhibit {
  int id;
  const char* text;
  int maxWidth;
  POINT at;
};

const std::vector<TipExhibit>& Tips() {
  static const std::vector<TipExhibit> tips = {
      {201, "A tip of one line", -1, {520, 40}},
      {202, "A tip of more words than its width takes\nand a line of its own", 120, {520, 120}},
  };
  return tips;
}

class Gallery {
 public:
  bool Open() {
    SetCursorPos(1200, 1000);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "VarnelEditGallery";
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, wc.lpszClassName, "Edits", WS_POPUP | WS_VISIBLE, 0, 0, 400, 180, nullptr, nullptr,
                              wc.hInstance, nullptr);
    if (!parent_) return false;
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    font_ = CreateFontIndirectA(&lf);
    for (const Exhibit& e : Exhibits()) {
      HWND edit = CreateWindowExA(e.exStyle, "EDIT", e.text, WS_CHILD | WS_VISIBLE | e.style, e.rc.left, e.rc.top,
                                  e.rc.right - e.rc.left, e.rc.bottom - e.rc.top, parent_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(e.id)), wc.hInstance, nullptr);
      if (!edit) return false;
      SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
      if (e.setUp) e.setUp(edit);
    }
    for (const TipExhibit& t : Tips()) {
      HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0,
                                 0, 0, parent_, nullptr, wc.hInstance, nullptr);
      if (!tip) return false;
      TTTOOLINFOA ti{};
      ti.cbSize = sizeof ti;
      ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
      ti.hwnd = parent_;
      ti.uId = static_cast<UINT_PTR>(t.id);
      ti.lpszText = const_cast<char*>(t.text);
      SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
      SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, t.maxWidth);
      SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(t.at.x, t.at.y));
      SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
      tips_.push_back(tip);
    }
    Flush();
    return true;
  }

  HWND Item(int id) const { return GetDlgItem(parent_, id); }
  HWND Tip(size_t i) const { return tips_[i]; }
  HWND Parent() const { return parent_; }

  void Flush() const {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, WM_MOUSEFIRST - 1, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_MOUSELAST + 1, 0xFFFFFFFFu, PM_REMOVE))
      DispatchMessageA(&msg);
    RedrawWindow(parent_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (HWND tip : tips_) UpdateWindow(tip);
  }

 private:
  HWND parent_ = nullptr;
  HFONT font_ = nullptr;
  std::vector<HWND> tips_;
};

// ---- The message box -------------------------------------------------------------------

// What a message box showed, written down while it was up: its sizes, its controls, and its
// client area's pixels with the icon's square left out (the icons are artwork of each
// platform's own).
std::string g_box;
UINT g_boxType = 0;

std::string DumpBox(HWND box) {
  std::ostringstream out;
  RECT window{}, client{};
  GetWindowRect(box, &window);
  GetClientRect(box, &client);
  out << "box type " << std::hex << g_boxType << std::dec << " window " << window.right - window.left << 'x'
      << window.bottom - window.top << " client " << client.right << 'x' << client.bottom << '\n';
  int cx = 0, cy = 0;
  std::vector<uint32_t> pixels = recording::ClientPixels(box, cx, cy);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    char cls[32] = {}, text[128] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    out << "control " << GetDlgCtrlID(child) << ' ' << cls << " '" << text << "' at " << r.left << ',' << r.top << ' '
        << r.right - r.left << 'x' << r.bottom - r.top << (GetFocus() == child ? " focused" : "") << '\n';
    RECT blank{0, 0, 0, 0};
    if (lstrcmpiA(cls, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) blank = r;
    for (LONG y = std::max<LONG>(0, blank.top); y < std::min<LONG>(blank.bottom, cy); ++y)
      for (LONG x = std::max<LONG>(0, blank.left); x < std::min<LONG>(blank.right, cx); ++x)
        pixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] = 0xFF00FF;
  }
  out << "pixels 1 " << cx << 'x' << cy << '\n';
  for (int y = 0; y < cy; ++y) {
    out << "row";
    for (int x = 0; x < cx;) {
      const uint32_t c = pixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)];
      int n = 1;
      while (x + n < cx && pixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x + n)] == c)
        ++n;
      char run[24];
      std::snprintf(run, sizeof run, " %06x*%d", static_cast<unsigned>(c), n);
      out << run;
      x += n;
    }
    out << '\n';
  }
  return out.str();
}

// While the box is up: written down once it has painted, then closed with its first button.
void CALLBACK WhileTheBoxIsUp(HWND owner, UINT, UINT_PTR timer, DWORD) {
  HWND box = FindWindowA("#32770", "Varnel");
  if (!box || !IsWindowVisible(box)) return;
  KillTimer(owner, timer);
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  g_box = DumpBox(box);
  HWND first = GetWindow(box, GW_CHILD);
  while (first && !(IsWindowVisible(first) && (GetWindowLongA(first, GWL_STYLE) & WS_TABSTOP)))
    first = GetWindow(first, GW_HWNDNEXT);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(first ? GetDlgCtrlID(first) : IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(first));
}

std::function<void(Gallery&)> ShowBox(UINT type);

struct Scene {
  const char* name;
  std::function<void(Gallery&)> act;
};

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"start", [](Gallery&) {}},
      {"changed",
       [](Gallery& g) {
         SetWindowTextA(g.Item(ID_PLAIN), "Other text");
         SendMessageA(g.Item(ID_PASSWORD), EM_SETPASSWORDCHAR, '#', 0);
         SendMessageA(g.Item(ID_READONLY), EM_SETREADONLY, FALSE, 0);
         EnableWindow(g.Item(ID_DISABLED), TRUE);
         SendMessageA(g.Item(ID_SELECTED), EM_SETSEL, 0, -1);
         SendMessageA(g.Item(ID_SCROLLED), EM_SCROLL, SB_PAGEDOWN, 0);
         SendMessageA(g.Item(ID_LINES_SELECTED), EM_SETSEL, 2, 27);
         g.Flush();
       }},
      {"typed",
       [](Gallery& g) {
         HWND wrapped = g.Item(ID_WRAPPED);
         SendMessageA(wrapped, EM_SETSEL, 19, 19);
         for (const char* c = "red "; *c; ++c) SendMessageA(wrapped, WM_CHAR, static_cast<WPARAM>(*c), 0);
         SendMessageA(g.Item(ID_SCROLLED), EM_LINESCROLL, 0, -3);
         g.Flush();
       }},
      // Each standard set of buttons, each with an icon, and one without.
      {"box-ok", ShowBox(MB_OK)},
      {"box-okcancel", ShowBox(MB_OKCANCEL | MB_ICONINFORMATION)},
      {"box-abortretryignore", ShowBox(MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON2)},
      {"box-yesnocancel", ShowBox(MB_YESNOCANCEL | MB_ICONQUESTION)},
      {"box-yesno", ShowBox(MB_YESNO | MB_ICONWARNING)},
      {"box-retrycancel", ShowBox(MB_RETRYCANCEL | MB_ICONERROR)},
      {"box-canceltrycontinue", ShowBox(MB_CANCELTRYCONTINUE | MB_ICONINFORMATION)},
      // Tabs at the default stops and at stops set, a selection across them, and the line
      // breaks of a lone LF and CR CR LF beside a lone CR.
      {"tabs",
       [](Gallery& g) {
         SetWindowTextA(g.Item(ID_WRAPPED), "Name\tValue\r\n\tindented\r\nlone LF\nlone CR\rhere");
         HWND lines = g.Item(ID_LINES_SELECTED);
         INT stops[] = {12, 40};
         SendMessageA(lines, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
         SetWindowTextA(lines, "a\tb\tc\td\r\r\nsoft\tbreak");
         SendMessageA(lines, EM_SETSEL, 1, 6);
         g.Flush();
       }},
  };
  return scenes;
}

std::function<void(Gallery&)> ShowBox(UINT type) {
  return [type](Gallery& g) {
    g_box.clear();
    g_boxType = type;
    SetTimer(g.Parent(), 1, 100, WhileTheBoxIsUp);
    MessageBoxA(g.Parent(), "The quick brown fox jumps over the lazy dog.", "Varnel", type);
    KillTimer(g.Parent(), 1);
    g.Flush();
  };
}

std::string Dump(Gallery& g) {
  std::ostringstream out;
  if (!g_box.empty()) {
    out << g_box;
    g_box.clear();
    return out.str();
  }
  int cx = 0, cy = 0;
  const std::vector<uint32_t> screen = recording::ClientPixels(g.Parent(), cx, cy);
  for (const Exhibit& e : Exhibits()) {
    HWND edit = g.Item(e.id);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    out << "edit " << e.id << " sel " << start << ',' << end << " lines " << SendMessageA(edit, EM_GETLINECOUNT, 0, 0)
        << " first " << SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0) << '\n';
    // The exhibit's whole window as the gallery shows it: a border is part of the look
    // whether it is drawn in the client area or around it.
    const int w = e.rc.right - e.rc.left, h = e.rc.bottom - e.rc.top;
    out << "pixels " << e.id << ' ' << w << 'x' << h << '\n';
    for (int y = e.rc.top; y < e.rc.bottom; ++y) {
      out << "row";
      for (int x = e.rc.left; x < e.rc.right;) {
        const uint32_t c = screen[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)];
        int n = 1;
        while (x + n < e.rc.right &&
               screen[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x + n)] == c)
          ++n;
        char run[24];
        std::snprintf(run, sizeof run, " %06x*%d", static_cast<unsigned>(c), n);
        out << run;
        x += n;
      }
      out << '\n';
    }
  }
  for (size_t i = 0; i < Tips().size(); ++i) {
    HWND tip = g.Tip(i);
    RECT r{};
    GetWindowRect(tip, &r);
    out << "tip " << Tips()[i].id << " shown " << (IsWindowVisible(tip) ? 1 : 0) << " at " << r.left << ',' << r.top
        << " size " << r.right - r.left << 'x' << r.bottom - r.top << '\n';
    recording::WritePixels(out, Tips()[i].id, tip);
  }
  return out.str();
}

// Left alive until the process ends, as the other galleries are: destroying a shown top-level
// window on Wine waits for the X server, and nothing is looked at afterwards.
Gallery* g_gallery = nullptr;

void RunScript(const std::function<void(const Scene&, const std::string&)>& sink) {
  Gallery* gallery = g_gallery = new Gallery;
  ASSERT_TRUE(gallery->Open());
  for (const Scene& scene : Scenes()) {
    scene.act(*gallery);
    gallery->Flush();
    sink(scene, Dump(*gallery));
  }
}

std::string g_fixtures = GALLERY_EDITS_FIXTURES;

recording::SceneRunner Runner() {
  return [](const std::function<void(const recording::SceneName&, const std::string&)>& sink) {
    RunScript([&](const Scene& scene, const std::string& text) { sink({scene.name}, text); });
  };
}

TEST(GalleryEdits, EditsAndTipsPaintAsOnWine) { recording::CompareAllScenes(g_fixtures, Runner(), Scenes().size()); }

}  // namespace

int main(int argc, char** argv) {
  InitCommonControls();
  return recording::RecordOrTest(argc, argv, g_fixtures, Runner(), Scenes().size());
}
