// The message box: a dialog of our own with the standard buttons and icons, and the beep that
// goes with it.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The icon's control, as the stock message box numbers it.
constexpr int kIconId = 0x440;

struct Button {
  int id;
  const char* text;
};

// The buttons of each MB_TYPEMASK value, left to right, named as Windows names them.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {{IDOK, "OK"}};
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
    default: return {};
  }
}

LPCSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

struct Box {
  const char* text;
  UINT type;
  std::vector<Button> buttons;
};

// Pixels of the layout, in the dialog font: the margins around the icon and the text, and the
// smallest button; buttons are as wide as twice their widest text, a third of that apart.
constexpr int kMargin = 12, kTopMargin = 8, kButtonHeight = 24, kButtonMinWidth = 48;
constexpr int kIconSize = 32, kTextMaxWidth = 400;
// Where the icon's control stays when the box shows none.
constexpr RECT kNoIcon{12, 14, 36, 38};

SIZE TextSize(HWND dlg, HFONT font, const std::string& text, UINT format, int width) {
  HDC dc = GetDC(dlg);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  RECT r{0, 0, width, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  if (old) SelectObject(dc, old);
  ReleaseDC(dlg, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Layout(HWND dlg, const Box& box) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0));
  auto create = [&](const char* cls, const char* text, DWORD style, int id) {
    HWND w = CreateWindowExA(WS_EX_NOPARENTNOTIFY, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (w && font) SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return w;
  };
  LPCSTR iconName = IconOf(box.type);
  HWND icon = create("Static", "", SS_ICON, kIconId);
  if (icon && iconName) SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, iconName)), 0);
  size_t defIndex = ((box.type & MB_DEFMASK) >> 8);
  if (defIndex >= box.buttons.size()) defIndex = 0;
  std::vector<HWND> buttons;
  int buttonWidth = kButtonMinWidth;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const Button& b = box.buttons[i];
    DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    buttons.push_back(create("Button", b.text, style, b.id));
    buttonWidth = std::max(buttonWidth, 2 * static_cast<int>(TextSize(dlg, font, b.text, DT_SINGLELINE, 0).cx));
  }
  const std::string text = box.text ? box.text : "";
  HWND label = create("Static", text.c_str(), WS_GROUP | SS_NOPREFIX, 0xFFFF);

  const SIZE textSize = TextSize(dlg, font, text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS, kTextMaxWidth);
  const int n = static_cast<int>(box.buttons.size());
  const int gap = buttonWidth / 3;
  const int textX = kMargin + (iconName ? kIconSize + kMargin : 0);
  const int contentHeight = std::max(static_cast<int>(textSize.cy), iconName ? kIconSize : 0);
  const int width = std::max(textX + static_cast<int>(textSize.cx) + kMargin,
                             n * buttonWidth + (n + 1) * gap + kMargin);
  const int buttonY = kTopMargin + contentHeight + kTopMargin;
  const int height = buttonY + kButtonHeight + kTopMargin;
  if (icon) {
    if (iconName) MoveWindow(icon, kMargin, kTopMargin, kIconSize, kIconSize, FALSE);
    else MoveWindow(icon, kNoIcon.left, kNoIcon.top, kNoIcon.right - kNoIcon.left, kNoIcon.bottom - kNoIcon.top, FALSE);
  }
  if (label)
    MoveWindow(label, textX, kTopMargin + (contentHeight - textSize.cy) / 2, width - textX - kMargin, textSize.cy,
               FALSE);
  // The box around that client area, centred on its owner (or the screen).
  const DWORD style = static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE));
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // The row of buttons is centred on the box's outer width.
  const int rowWidth = n * buttonWidth + (n - 1) * gap;
  int x = (frame.right - frame.left - rowWidth) / 2;
  for (HWND b : buttons) {
    if (b) MoveWindow(b, x, buttonY, buttonWidth, kButtonHeight, FALSE);
    x += buttonWidth + gap;
  }
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (HWND owner = GetWindow(dlg, GW_OWNER); owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
  const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  const int fx = std::max(0, area.left + (area.right - area.left - fw) / 2);
  const int fy = std::max(0, area.top + (area.bottom - area.top - fh) / 2);
  SetWindowPos(dlg, nullptr, fx, fy, fw, fh, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!buttons.empty() && buttons[defIndex]) {
    SendMessageA(dlg, DM_SETDEFID, static_cast<WPARAM>(box.buttons[defIndex].id), 0);
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(buttons[defIndex]), TRUE);
  }
}

bool Has(const Box& box, int id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(), [&](const Button& b) { return b.id == id; });
}

INT_PTR CALLBACK BoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* box = reinterpret_cast<Box*>(lParam);
      SetWindowLongPtrA(dlg, DWLP_USER, lParam);
      Layout(dlg, *box);
      return FALSE;  // the focus is on the default button already
    }
    case WM_COMMAND: {
      const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrA(dlg, DWLP_USER));
      if (!box || HIWORD(wParam) != BN_CLICKED) return FALSE;
      int id = LOWORD(wParam);
      // Escape and the close box answer Cancel where there is one, OK in a box with only OK, and
      // nothing otherwise: the user must choose.
      if (id == IDCANCEL && !Has(*box, IDCANCEL)) {
        if ((box->type & MB_TYPEMASK) != MB_OK) return TRUE;
        id = IDOK;
      }
      if (Has(*box, id)) EndDialog(dlg, id);
      return TRUE;
    }
    default: return FALSE;
  }
}

// A template with no controls: the box's frame and font; Layout adds the rest.
std::vector<uint32_t> BoxTemplate(const char* caption) {
  std::vector<uint8_t> bytes;
  auto word = [&](WORD w) {
    bytes.push_back(static_cast<uint8_t>(w));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  };
  auto dword = [&](DWORD d) {
    word(static_cast<WORD>(d));
    word(static_cast<WORD>(d >> 16));
  };
  auto text = [&](const char* s) {
    for (; *s; ++s) word(static_cast<unsigned char>(*s));
    word(0);
  };
  dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_NOIDLEMSG | DS_SETFONT);
  dword(0);  // extended style
  word(0);   // no controls
  for (int i = 0; i < 4; ++i) word(0);
  word(0);  // no menu
  word(0);  // the dialog class
  text(caption);
  word(8);
  text("MS Shell Dlg");
  std::vector<uint32_t> aligned((bytes.size() + 3) / 4, 0);
  std::memcpy(aligned.data(), bytes.data(), bytes.size());
  return aligned;
}

}  // namespace

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  Box box{lpText, uType, ButtonsOf(uType)};
  if (box.buttons.empty() || (hWnd && !IsWindow(hWnd))) {
    SetLastError(hWnd && !IsWindow(hWnd) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::vector<uint32_t> t = BoxTemplate(lpCaption ? lpCaption : "Error");
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), hWnd, BoxProc,
                                                 reinterpret_cast<LPARAM>(&box));
  return result < 0 ? 0 : static_cast<int>(result);
}

// No sound natively.
BOOL WINAPI MessageBeep(UINT uType) {
  (void)uType;
  return TRUE;
}
