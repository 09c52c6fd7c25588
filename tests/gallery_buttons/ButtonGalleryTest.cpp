// Buttons and statics of every style we offer, in dialogs with the program's dialog font, in
// their states: normal, pressed, checked, indeterminate, disabled and focused. A fixed script
// sets the states; each scene writes down the controls' rectangles and states and the pixels of
// their windows as the dialog shows them. The Windows build run on Wine records the scenes
// (--record=<dir>); the native build plays the same script and must give the same records.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../win32/user/TemplateBuilder.h"
#include "RecordedScenes.h"
#include "Recording.h"

namespace {

// Window class ordinals for dialog template items: 0x0080 names the Button class and 0x0082 the
// Static class, so no class name string is needed.
constexpr WORD kButton = 0x0080, kStatic = 0x0082;
constexpr int kMainIcon = 128;  // the program's own icon, in the resources linked in

// One control of a dialog template. The id also picks the window class and the dialog: from
// ID_TEXT_LEFT on it is a static, below that a button.
struct Item {
  DWORD id;
  const char* caption;
  DWORD style;
  short x, y, cx, cy;  // dialog units
};

// ---- The buttons ---------------------------------------------------------------------------

enum : DWORD {
  // The numbers are written into the records ("control 100 at ..."), and unassigned enumerators
  // count up from the one before. A new entry in the middle of a block therefore renumbers those
  // after it and changes their records; an entry at a block's end does not. All button ids have to
  // stay below ID_TEXT_LEFT, 500.
  ID_PUSH = 100,
  ID_DEFAULT,
  ID_PUSH_DISABLED,
  ID_PUSH_PRESSED,
  ID_DEFAULT_PRESSED,
  ID_PUSH_MNEMONIC,
  ID_PUSH_FLAT,
  ID_ALIGN_LEFT,
  ID_ALIGN_RIGHT,
  ID_ALIGN_TOP,
  ID_ALIGN_BOTTOM,
  ID_ALIGN_TOP_LEFT,
  ID_ALIGN_BOTTOM_RIGHT,
  ID_PUSH_MULTILINE,
  ID_PUSH_BITMAP,
  ID_PUSH_ICON,
  ID_CHECK = 200,
  ID_CHECK_CHECKED,
  ID_CHECK_MIXED,
  ID_CHECK_3STATE,
  ID_CHECK_DISABLED,
  ID_CHECK_DISABLED_MIXED,
  ID_CHECK_LEFTTEXT,
  ID_CHECK_PRESSED,
  ID_CHECK_PUSHLIKE,
  ID_CHECK_PUSHLIKE_OFF,
  ID_CHECK_FLAT,
  ID_CHECK_MULTILINE,
  ID_CHECK_RIGHT,
  ID_CHECK_TOP,
  ID_CHECK_BOTTOM,
  ID_RADIO = 300,
  ID_RADIO_TWO,
  ID_RADIO_DISABLED,
  ID_RADIO_LEFTTEXT,
  ID_RADIO_PRESSED,
  ID_RADIO_PUSHLIKE,
  ID_RADIO_FLAT,
  ID_RADIO_CENTER,
  ID_GROUP = 400,
  ID_GROUP_DISABLED,
  ID_GROUP_EMPTY,
  ID_GROUP_RIGHT,
  ID_GROUP_CENTER,
};

// The list is built on the first call and shared afterwards. Its order is the creation order,
// hence the tab order, and also the order in which a scene showing everything writes the controls.
// WS_GROUP marks where a radio group starts: ID_RADIO has it and ID_RADIO_TWO does not, so these
// two form one group, which ends at ID_RADIO_DISABLED. BS_RIGHTBUTTON is the same bit as
// BS_LEFTTEXT.
const std::vector<Item>& ButtonItems() {
  static const std::vector<Item> items = {
      {ID_PUSH, "Push", BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 50, 14},
      {ID_DEFAULT, "Default", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 25, 50, 14},
      {ID_PUSH_DISABLED, "Disabled", BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP, 7, 43, 50, 14},
      {ID_PUSH_PRESSED, "Pressed", BS_PUSHBUTTON | WS_TABSTOP, 7, 61, 50, 14},
      {ID_DEFAULT_PRESSED, "Default pressed", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 79, 60, 14},
      {ID_PUSH_MNEMONIC, "&Mnemonic", BS_PUSHBUTTON | WS_TABSTOP, 7, 97, 50, 14},
      {ID_PUSH_FLAT, "Flat", BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP, 7, 115, 50, 14},
      {ID_PUSH_MULTILINE, "Two lines in one push button", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 7, 133, 60, 22},
      {ID_PUSH_BITMAP, "", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 7, 159, 30, 20},
      {ID_PUSH_ICON, "", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, 40, 159, 30, 26},
      {ID_ALIGN_LEFT, "Left", BS_PUSHBUTTON | BS_LEFT | WS_TABSTOP, 75, 7, 60, 14},
      {ID_ALIGN_RIGHT, "Right", BS_PUSHBUTTON | BS_RIGHT | WS_TABSTOP, 75, 25, 60, 14},
      {ID_ALIGN_TOP, "Top", BS_PUSHBUTTON | BS_TOP | WS_TABSTOP, 75, 43, 60, 24},
      {ID_ALIGN_BOTTOM, "Bottom", BS_PUSHBUTTON | BS_BOTTOM | WS_TABSTOP, 75, 71, 60, 24},
      {ID_ALIGN_TOP_LEFT, "Top left", BS_PUSHBUTTON | BS_TOP | BS_LEFT | WS_TABSTOP, 75, 99, 60, 24},
      {ID_ALIGN_BOTTOM_RIGHT, "Bottom right", BS_PUSHBUTTON | BS_BOTTOM | BS_RIGHT | BS_VCENTER | WS_TABSTOP, 75, 127,
       60, 24},
      {ID_CHECK, "Check box", BS_CHECKBOX | WS_TABSTOP, 145, 7, 80, 10},
      {ID_CHECK_CHECKED, "Checked", BS_AUTOCHECKBOX | WS_TABSTOP, 145, 20, 80, 10},
      {ID_CHECK_MIXED, "Indeterminate", BS_AUTO3STATE | WS_TABSTOP, 145, 33, 80, 10},
      {ID_CHECK_3STATE, "Three-state, checked", BS_3STATE | WS_TABSTOP, 145, 46, 80, 10},
      {ID_CHECK_DISABLED, "Disabled, checked", BS_AUTOCHECKBOX | WS_DISABLED | WS_TABSTOP, 145, 59, 80, 10},
      {ID_CHECK_DISABLED_MIXED, "Disabled, mixed", BS_AUTO3STATE | WS_DISABLED | WS_TABSTOP, 145, 72, 80, 10},
      {ID_CHECK_LEFTTEXT, "Text on the left", BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 145, 85, 80, 10},
      {ID_CHECK_PRESSED, "Pressed", BS_AUTOCHECKBOX | WS_TABSTOP, 145, 98, 80, 10},
      {ID_CHECK_PUSHLIKE, "Push-like, on", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 145, 111, 60, 14},
      {ID_CHECK_PUSHLIKE_OFF, "Push-like, off", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 145, 128, 60, 14},
      {ID_CHECK_FLAT, "Flat", BS_AUTOCHECKBOX | BS_FLAT | WS_TABSTOP, 145, 145, 80, 10},
      {ID_CHECK_MULTILINE, "A check box whose caption takes two lines", BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP,
       145, 158, 80, 20},
      {ID_CHECK_RIGHT, "Right", BS_AUTOCHECKBOX | BS_RIGHT | WS_TABSTOP, 145, 181, 80, 10},
      {ID_CHECK_TOP, "Top", BS_AUTOCHECKBOX | BS_TOP | WS_TABSTOP, 145, 194, 80, 20},
      {ID_CHECK_BOTTOM, "Bottom", BS_AUTOCHECKBOX | BS_BOTTOM | WS_TABSTOP, 145, 217, 80, 20},
      {ID_RADIO, "Radio one", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 235, 7, 80, 10},
      {ID_RADIO_TWO, "Radio two", BS_AUTORADIOBUTTON, 235, 20, 80, 10},
      {ID_RADIO_DISABLED, "Disabled, checked", BS_AUTORADIOBUTTON | WS_GROUP | WS_DISABLED, 235, 33, 80, 10},
      {ID_RADIO_LEFTTEXT, "Text on the left", BS_RADIOBUTTON | BS_RIGHTBUTTON | WS_GROUP, 235, 46, 80, 10},
      {ID_RADIO_PRESSED, "Pressed", BS_RADIOBUTTON | WS_GROUP, 235, 59, 80, 10},
      {ID_RADIO_PUSHLIKE, "Push-like radio", BS_RADIOBUTTON | BS_PUSHLIKE | WS_GROUP, 235, 72, 60, 14},
      {ID_RADIO_FLAT, "Flat radio", BS_RADIOBUTTON | BS_FLAT | WS_GROUP, 235, 89, 80, 10},
      {ID_RADIO_CENTER, "Centred", BS_RADIOBUTTON | BS_CENTER | WS_GROUP, 235, 102, 80, 10},
      {ID_GROUP, "Group box", BS_GROUPBOX | WS_GROUP, 235, 120, 80, 40},
      {ID_GROUP_DISABLED, "Disabled group", BS_GROUPBOX | WS_DISABLED, 235, 164, 80, 30},
      {ID_GROUP_EMPTY, "", BS_GROUPBOX, 235, 198, 80, 20},
      {ID_GROUP_RIGHT, "Right group", BS_GROUPBOX | BS_RIGHT, 235, 222, 80, 20},
      {ID_GROUP_CENTER, "Centred", BS_GROUPBOX | BS_CENTER, 7, 190, 60, 24},
  };
  return items;
}

// ---- The statics ---------------------------------------------------------------------------

enum : DWORD {
  // The smallest static id, and the boundary tested by OpenDialog, Gallery::Dialog and
  // Gallery::Write. A static numbered below it would be created as a button and looked for in the
  // wrong dialog.
  ID_TEXT_LEFT = 500,
  ID_TEXT_CENTER,
  ID_TEXT_RIGHT,
  ID_TEXT_SIMPLE,
  ID_TEXT_NOWRAP,
  ID_TEXT_PREFIX,
  ID_TEXT_NOPREFIX,
  ID_TEXT_DISABLED,
  ID_TEXT_SUNKEN,
  ID_TEXT_CENTERIMAGE,
  ID_TEXT_ENDELLIPSIS,
  ID_TEXT_PATHELLIPSIS,
  ID_TEXT_EDITCONTROL,
  ID_TEXT_TABS,
  ID_BLACKRECT = 600,
  ID_GRAYRECT,
  ID_WHITERECT,
  ID_BLACKFRAME,
  ID_GRAYFRAME,
  ID_WHITEFRAME,
  ID_ETCHEDHORZ,
  ID_ETCHEDVERT,
  ID_ETCHEDFRAME,
  ID_ICON = 700,
  ID_ICON_SYSTEM,
  ID_ICON_CENTERED,
  ID_ICON_REALSIZE,
  ID_BITMAP,
  ID_BITMAP_CENTERED,
  ID_BITMAP_REALSIZECONTROL,
  ID_METAFILE = 800,  // made by its own scene, so the others stay as recorded
};

// The icon and bitmap statics have empty captions because their images are set by message in
// Gallery::Open. ID_METAFILE is not in this list, so AllIds leaves it out too.
const std::vector<Item>& StaticItems() {
  static const std::vector<Item> items = {
      {ID_TEXT_LEFT, "Left text that wraps onto a second line", SS_LEFT, 7, 7, 70, 20},
      {ID_TEXT_CENTER, "Centred text that wraps as well", SS_CENTER, 7, 30, 70, 20},
      {ID_TEXT_RIGHT, "Right text, wrapping too", SS_RIGHT, 7, 53, 70, 20},
      {ID_TEXT_SIMPLE, "Simple text", SS_SIMPLE, 7, 76, 70, 10},
      {ID_TEXT_NOWRAP, "Text without word wrap cut at the edge", SS_LEFTNOWORDWRAP, 7, 89, 70, 10},
      {ID_TEXT_PREFIX, "&Prefix and && twice", SS_LEFT, 7, 102, 70, 10},
      {ID_TEXT_NOPREFIX, "&No prefix && here", SS_LEFT | SS_NOPREFIX, 7, 115, 70, 10},
      {ID_TEXT_DISABLED, "Disabled text", SS_LEFT | WS_DISABLED, 7, 128, 70, 10},
      {ID_TEXT_SUNKEN, "Sunken", SS_LEFT | SS_SUNKEN, 7, 141, 70, 12},
      {ID_TEXT_CENTERIMAGE, "Middle", SS_CENTER | SS_CENTERIMAGE, 7, 157, 70, 20},
      {ID_TEXT_ENDELLIPSIS, "Text cut at its end with dots", SS_LEFT | SS_ENDELLIPSIS, 7, 180, 60, 10},
      {ID_TEXT_PATHELLIPSIS, "C:\\Program Files\\Varnel\\Varnel.exe", SS_LEFT | SS_PATHELLIPSIS, 133, 180, 75, 10},
      {ID_TEXT_TABS, "Tab:\tstops\tat\teight", SS_LEFT, 70, 193, 140, 10},
      {ID_TEXT_EDITCONTROL, "Wrapped as a multi-line edit wraps its lines", SS_LEFT | SS_EDITCONTROL, 7, 193, 60, 20},
      {ID_BLACKRECT, "", SS_BLACKRECT, 90, 7, 30, 12},
      {ID_GRAYRECT, "", SS_GRAYRECT, 125, 7, 30, 12},
      {ID_WHITERECT, "", SS_WHITERECT, 160, 7, 30, 12},
      {ID_BLACKFRAME, "", SS_BLACKFRAME, 90, 23, 30, 12},
      {ID_GRAYFRAME, "", SS_GRAYFRAME, 125, 23, 30, 12},
      {ID_WHITEFRAME, "", SS_WHITEFRAME, 160, 23, 30, 12},
      {ID_ETCHEDHORZ, "", SS_ETCHEDHORZ, 90, 42, 100, 1},
      {ID_ETCHEDVERT, "", SS_ETCHEDVERT, 195, 7, 1, 60},
      {ID_ETCHEDFRAME, "", SS_ETCHEDFRAME, 90, 48, 100, 20},
      {ID_ICON, "", SS_ICON, 90, 75, 21, 20},
      {ID_ICON_SYSTEM, "", SS_ICON, 115, 75, 21, 20},
      {ID_ICON_CENTERED, "", SS_ICON | SS_CENTERIMAGE, 140, 75, 40, 30},
      {ID_ICON_REALSIZE, "", SS_ICON | SS_REALSIZEIMAGE, 185, 75, 21, 20},
      {ID_BITMAP, "", SS_BITMAP, 90, 110, 40, 30},
      {ID_BITMAP_CENTERED, "", SS_BITMAP | SS_CENTERIMAGE, 135, 110, 40, 30},
      {ID_BITMAP_REALSIZECONTROL, "", SS_BITMAP | SS_REALSIZECONTROL, 180, 110, 40, 30},
  };
  return items;
}

// The system icon is Wine's artwork on one build and ours on the other: its static is compared
// around the image only.
bool IsArtwork(DWORD id) { return id == ID_ICON_SYSTEM; }

// No focus at the start (FALSE from WM_INITDIALOG): the scenes give it.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Builds the template in memory and creates a modeless dialog from it; position and size are in
// dialog units, like those of the items. Returns NULL when the creation fails, which Gallery::Open
// checks.
HWND OpenDialog(const char* title, short x, short y, short cx, short cy, const std::vector<Item>& items) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_FIXEDSYS, cx, cy, title);
  t.position(x, y);
  for (const Item& item : items)
    t.control(item.id >= ID_TEXT_LEFT ? kStatic : kButton, item.caption, item.id, item.style, item.x, item.y, item.cx,
              item.cy);
  // The template is needed only during this call, so the local builder may go afterwards. The call
  // runs no message loop; Gallery::Flush does the dispatching later.
  return ::CreateDialogIndirectParamA(::GetModuleHandleA(NULL), t.get(), NULL, QuietDialogProc, 0);
}

// A bitmap of the test's own: colour bands and a diagonal, so that a shifted copy shows.
HBITMAP MakeBitmap(int cx, int cy) {
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = cx;
  // A negative height makes the rows run from top to bottom, so that y = 0 in the loop below is
  // the top row of the picture.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  // With 32 bits a pixel, rows need no padding, and p[y * cx + x] is the right address for any
  // width.
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* pvBits = NULL;
  // The pixel memory belongs to the bitmap and stays valid only as long as the bitmap does.
  HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pvBits, NULL, 0);
  if (hbm == NULL) return NULL;
  uint32_t* p = static_cast<uint32_t*>(pvBits);
  // For the 24 x 16 bitmap, pixel (3,3) is black, (3,0) is 0x2060C0 + 12 = 0x2060CC, and rows 8 to
  // 15 are 0xE0A020 off the diagonal. In the upper half the colour changes with each column, so a
  // shift sideways shows there as well; from x = 16 on the sum carries into the green byte, giving
  // 0x206100.
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x)
      p[y * cx + x] = x == y ? 0x000000u : y < cy / 2 ? 0x2060C0u + static_cast<uint32_t>(x * 4) : 0xE0A020u;
  return hbm;
}

// A small picture of the test's own, recorded as an enhanced metafile: a framed field, bands
// in two colours and a diagonal, drawn 64 x 32 pixels large on the screen's reference, its frame
// (in 0.01 mm) given as those pixels measure on the screen.
HENHMETAFILE MakeMetafile() {
  HDC hdcScreen = ::GetDC(NULL);
  // HORZSIZE is in millimetres, so times 100 it is in the unit of the frame. On a screen 1280
  // pixels and 320 mm wide, 64 pixels give 64 * 32000 / 1280 = 1600, which is 16 mm. MulDiv keeps
  // the product in 64 bits and rounds the result.
  const RECT rcFrame = {0, 0,
                        ::MulDiv(64, 100 * ::GetDeviceCaps(hdcScreen, HORZSIZE), ::GetDeviceCaps(hdcScreen, HORZRES)),
                        ::MulDiv(32, 100 * ::GetDeviceCaps(hdcScreen, VERTSIZE), ::GetDeviceCaps(hdcScreen, VERTRES))};
  ::ReleaseDC(NULL, hdcScreen);
  // Without a reference DC the current display is used, the same device the frame was measured on.
  // Without a file name the metafile is kept in memory.
  HDC hdc = ::CreateEnhMetaFileA(NULL, NULL, &rcFrame, NULL);
  if (hdc == NULL) return NULL;
  HBRUSH hbrField = ::CreateSolidBrush(RGB(0xF0, 0xE0, 0x40));
  HBRUSH hbrBand = ::CreateSolidBrush(RGB(0x20, 0x60, 0xC0));
  HPEN hpen = ::CreatePen(PS_SOLID, 1, RGB(0xA0, 0x10, 0x30));
  const RECT rcField = {0, 0, 64, 32}, rcBand = {8, 8, 56, 16};
  ::FillRect(hdc, &rcField, hbrField);
  ::FillRect(hdc, &rcBand, hbrBand);
  // The previous pen and brush are kept and selected again before the deletes, since a GDI object
  // should not be deleted while a DC still has it selected.
  HGDIOBJ hOldPen = ::SelectObject(hdc, hpen);
  // Rectangle fills its inside with the current brush; the null brush leaves the field and the
  // band visible under the outline.
  HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(hdc, 0, 0, 64, 32);
  ::MoveToEx(hdc, 4, 28, NULL);
  ::LineTo(hdc, 60, 20);
  ::SelectObject(hdc, hOldBrush);
  ::SelectObject(hdc, hOldPen);
  ::DeleteObject(hpen);
  ::DeleteObject(hbrBand);
  ::DeleteObject(hbrField);
  // Closing ends the recording, makes hdc invalid and returns the metafile's handle, or NULL on
  // failure. The caller owns the handle.
  return ::CloseEnhMetaFile(hdc);
}

// Holds the two dialogs and the images their controls show. Open comes first, since everything
// else looks controls up through the two dialog handles; then scenes change states with Send and
// Focus, Flush gets the changes painted, and Write reads them back. There is no destructor:
// windows and images are kept, and the images must outlive the controls that paint them.
class Gallery {
 public:
  // Moves the cursor away before the dialogs appear, creates them with their images, and sets the
  // starting states that the first scene records. Later scenes build on these states. On a false
  // return, whatever was already created stays.
  bool Open() {
    ::SetCursorPos(1200, 1000);
    // The dialogs stand side by side: the buttons are 325 units wide and the statics start at 330.
    m_buttons = OpenDialog("Buttons", 0, 0, 325, 245, ButtonItems());
    m_statics = OpenDialog("Statics", 330, 0, 215, 220, StaticItems());
    if (m_buttons == NULL || m_statics == NULL) return false;
    const HINSTANCE hInstance = ::GetModuleHandleA(NULL);
    m_hbmButton = MakeBitmap(24, 16);
    m_hbmStatic = MakeBitmap(30, 15);
    // LoadIcon returns a shared icon in the system's standard icon size, which needs no
    // destroying.
    m_hIcon = ::LoadIconA(hInstance, MAKEINTRESOURCEA(kMainIcon));
    // A second copy of the icon at a fixed 16 x 16, so that the SS_REALSIZEIMAGE static gets an
    // image whose size differs from the standard one. Without LR_SHARED this icon belongs to the
    // caller.
    m_hSmallIcon = static_cast<HICON>(::LoadImageA(hInstance, MAKEINTRESOURCEA(kMainIcon), IMAGE_ICON, 16, 16, 0));
    if (m_hbmButton == NULL || m_hbmStatic == NULL || m_hIcon == NULL || m_hSmallIcon == NULL) return false;
    // The image type goes in wParam and the handle in lParam. The bitmap and the icon remain the
    // Gallery's.
    Send(ID_PUSH_BITMAP, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hbmButton));
    Send(ID_PUSH_ICON, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_hIcon));
    // BM_SETCHECK sets the check without a click, so it also works on the disabled boxes and on
    // the styles that do not toggle by themselves.
    Send(ID_CHECK_CHECKED, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_CHECK_MIXED, BM_SETCHECK, BST_INDETERMINATE, 0);
    Send(ID_CHECK_3STATE, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_CHECK_DISABLED, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_CHECK_DISABLED_MIXED, BM_SETCHECK, BST_INDETERMINATE, 0);
    Send(ID_CHECK_LEFTTEXT, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_CHECK_PUSHLIKE, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_CHECK_FLAT, BM_SETCHECK, BST_CHECKED, 0);
    // Setting a radio button's check by message does not clear the others in its group; that
    // happens on a click, as in the "checks-change" scene.
    Send(ID_RADIO, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_RADIO_DISABLED, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_RADIO_LEFTTEXT, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_RADIO_PUSHLIKE, BM_SETCHECK, BST_CHECKED, 0);
    Send(ID_RADIO_FLAT, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETSTATE gives the pushed look only: it neither changes the check nor sends a click.
    // These four stay pressed until the "released" scene.
    for (DWORD id : {ID_PUSH_PRESSED, ID_DEFAULT_PRESSED, ID_CHECK_PRESSED, ID_RADIO_PRESSED})
      Send(id, BM_SETSTATE, TRUE, 0);
    // STM_SETICON takes the icon itself in wParam, whereas STM_SETIMAGE below takes the type there
    // and the handle in lParam.
    Send(ID_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon), 0);
    Send(ID_ICON_SYSTEM, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconA(NULL, IDI_APPLICATION)), 0);
    Send(ID_ICON_CENTERED, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_hIcon));
    Send(ID_ICON_REALSIZE, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_hSmallIcon));
    // The same 30 x 15 bitmap in three statics: one taking the bitmap's size, one keeping its own
    // size and centring the bitmap, and one stretching the bitmap to fit the control.
    for (DWORD id : {ID_BITMAP, ID_BITMAP_CENTERED, ID_BITMAP_REALSIZECONTROL})
      Send(id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hbmStatic));
    // No control has the focus until a scene gives it one.
    ::SetFocus(NULL);
    // Dispatches what the creation left in the queue and paints both dialogs before the first
    // scene.
    Flush();
    return true;
  }

  // A static playing the test's metafile, in a free place of the statics' dialog, at the
  // picture's own size.
  bool AddMetafiles() {
    // The handle is kept in a member because the static plays the metafile each time it paints. A
    // second call would replace the handle and add another control with the same id.
    m_hemf = MakeMetafile();
    if (m_hemf == NULL) return false;
    // Position and size are in pixels here, not in dialog units as in the templates. 64 x 32 is
    // the size the metafile was drawn at.
    const struct {
      DWORD id;
      int x, cx, cy;
    } statics[] = {{ID_METAFILE, 135, 64, 32}};
    for (const auto& item : statics) {
      // For a child window the menu parameter carries the control id. With m_statics as parent and
      // an id above ID_TEXT_LEFT, Control finds this window like those from the template.
      HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ENHMETAFILE, item.x, 218, item.cx,
                                    item.cy, m_statics, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                                    ::GetModuleHandleA(NULL), NULL);
      if (hwnd == NULL) return false;
      ::SendMessageA(hwnd, STM_SETIMAGE, IMAGE_ENHMETAFILE, reinterpret_cast<LPARAM>(m_hemf));
    }
    Flush();
    return true;
  }

  // Ids from 500 on live in the statics' dialog: 114 gives m_buttons and 800 gives m_statics. It
  // has to agree with the choice of class in OpenDialog.
  HWND Dialog(DWORD id) const { return id >= ID_TEXT_LEFT ? m_statics : m_buttons; }
  // GetDlgItem gives NULL for an id not yet created, as with ID_METAFILE before its scene has run.
  HWND Control(DWORD id) const { return ::GetDlgItem(Dialog(id), static_cast<int>(id)); }
  // The control has handled the message by the time this returns, but its repainting may still be
  // pending; call Flush before reading pixels.
  LRESULT Send(DWORD id, UINT msg, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(Control(id), msg, wParam, lParam);
  }
  // With TRUE in lParam, wParam is the window that gets the focus. Going through the dialog rather
  // than SetFocus lets it move the default button's frame along. The focus stays for the scenes
  // that follow.
  void Focus(DWORD id) const {
    ::SendMessageA(Dialog(id), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(id)), TRUE);
    Flush();
  }

  // Empties the message queue except for mouse messages, then forces pending paints, so that Write
  // sees finished controls.
  void Flush() const {
    MSG msg;
    // The two ranges leave out WM_MOUSEFIRST to WM_MOUSELAST, so a real mouse moving over the
    // dialogs cannot change a recorded state. The second range is tried only when the first is
    // empty, and the loop ends when both are.
    while (::PeekMessageA(&msg, NULL, 0, WM_MOUSEFIRST - 1, PM_REMOVE) ||
           ::PeekMessageA(&msg, NULL, WM_MOUSELAST + 1, 0xFFFFFFFFu, PM_REMOVE))
      ::DispatchMessageA(&msg);
    // Without RDW_INVALIDATE only areas already marked invalid are painted. A control that failed
    // to invalidate itself after a change therefore keeps its old pixels, and the record shows it.
    for (HWND hwnd : {m_buttons, m_statics}) ::RedrawWindow(hwnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

  // Each control as the dialog shows it: its whole window, frames drawn outside the client
  // area included, read from the dialog's pixels.
  void Write(std::ostream& out, const std::vector<DWORD>& ids) const {
    // The dialogs form the outer loop, so each is read only once per scene. The buttons are
    // therefore written before the statics whatever the order of ids: {500, 100} comes out as 100,
    // then 500.
    for (HWND hDlg : {m_buttons, m_statics}) {
      int cx = 0, cy = 0;
      const std::vector<uint32_t> pixels = recording::ClientPixels(hDlg, cx, cy);
      for (DWORD id : ids) {
        if (Dialog(id) != hDlg) continue;
        const HWND hwnd = Control(id);
        // The window rectangle comes in screen coordinates and is mapped to the dialog's client
        // area, where the pixels were read.
        RECT rc = {};
        ::GetWindowRect(hwnd, &rc);
        ::MapWindowPoints(NULL, hDlg, reinterpret_cast<POINT*>(&rc), 2);
        // A client rectangle starts at 0,0, so its right and bottom are its width and height.
        RECT rcClient = {};
        ::GetClientRect(hwnd, &rcClient);
        // BM_GETSTATE means something to buttons only; statics are written with state 0.
        const bool button = id < ID_TEXT_LEFT;
        // Styles are written in hex. The switch back to std::dec matters because the stream keeps
        // its base, and the numbers that follow are decimal.
        out << "control " << id << " at " << rc.left << ',' << rc.top << ' ' << rc.right - rc.left << 'x'
            << rc.bottom - rc.top << " client " << rcClient.right << 'x' << rcClient.bottom << " style " << std::hex
            << ::GetWindowLongA(hwnd, GWL_STYLE) << " exstyle " << ::GetWindowLongA(hwnd, GWL_EXSTYLE) << std::dec
            << " state " << (button ? ::SendMessageA(hwnd, BM_GETSTATE, 0, 0) : 0) << '\n';
        // Left empty for most controls; an empty rectangle contains no point, so nothing is
        // masked.
        RECT rcArt = {};
        // The mask covers one standard icon from the control's client origin, mapped to the dialog
        // like rc.
        if (IsArtwork(id)) {
          rcArt = {0, 0, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
          ::MapWindowPoints(hwnd, hDlg, reinterpret_cast<POINT*>(&rcArt), 2);
        }
        WriteRows(out, static_cast<int>(id), pixels, cx, cy, rc, rcArt);
      }
    }
  }

 private:
  // Rows of runs "rrggbb*n" of the part `rc` of the dialog's pixels; `rcArt` written as one
  // colour that neither build paints.
  static void WriteRows(std::ostream& out, int nId, const std::vector<uint32_t>& pixels, int cx, int cy, RECT rc,
                        const RECT& rcArt) {
    // Parts of a control outside the dialog's client area have no pixels, and reading them would
    // index past the vector. With no overlap at all the rectangle becomes empty, and the record
    // says 0x0 with no rows.
    RECT rcDialog = {0, 0, cx, cy};
    ::IntersectRect(&rc, &rc, &rcDialog);
    out << "pixels " << nId << ' ' << rc.right - rc.left << 'x' << rc.bottom - rc.top << '\n';
    // Masked points read as 0xFF00FF, so they join into runs like any other colour.
    auto at = [&](int x, int y) {
      const POINT pt = {x, y};
      return ::PtInRect(&rcArt, pt) ? 0xFF00FFu : pixels[static_cast<size_t>(y) * cx + x];
    };
    for (int y = rc.top; y < rc.bottom; ++y) {
      out << "row";
      // There is no step in the loop header; x moves on by the length of each run. Three pixels of
      // c0c0c0 and one of 000000 give "row c0c0c0*3 000000*1". Runs end at the row's end.
      for (int x = rc.left; x < rc.right;) {
        const uint32_t c = at(x, y);
        int n = 1;
        while (x + n < rc.right && at(x + n, y) == c) ++n;
        // Big enough for the longest text: a space, eight hex digits, the star, an int of up to
        // eleven characters and the terminator make 22.
        char sz[24];
        std::snprintf(sz, sizeof sz, " %06x*%d", static_cast<unsigned>(c), n);
        out << sz;
        x += n;
      }
      out << '\n';
    }
  }

  // All NULL until Open sets them; m_hemf stays NULL until AddMetafiles.
  HWND m_buttons = NULL, m_statics = NULL;
  HBITMAP m_hbmButton = NULL, m_hbmStatic = NULL;
  HICON m_hIcon = NULL, m_hSmallIcon = NULL;
  HENHMETAFILE m_hemf = NULL;
};

// What a scene with an empty list shows: the buttons and then the statics, in template order.
std::vector<DWORD> AllIds() {
  std::vector<DWORD> ids;
  for (const Item& item : ButtonItems()) ids.push_back(item.id);
  for (const Item& item : StaticItems()) ids.push_back(item.id);
  return ids;
}

// One step of the script. The act works on the same Gallery as the steps before it, so a scene
// starts from whatever state they left.
struct Scene {
  const char* name;
  std::function<void(Gallery&)> act;
  std::vector<DWORD> shown;  // the controls written down; all of them when empty
};

// What the last scene disables of what was enabled.
const std::vector<DWORD>& Disabled() {
  // Used both to disable the controls and to choose what the scene writes. The checks are those
  // left by earlier scenes: ID_CHECK and ID_RADIO_TWO are checked by now.
  static const std::vector<DWORD> ids = {ID_CHECK,       ID_RADIO_TWO,   ID_RADIO_LEFTTEXT, ID_CHECK_PUSHLIKE_OFF,
                                         ID_DEFAULT,     ID_PUSH_FLAT,   ID_PUSH_MULTILINE, ID_PUSH_BITMAP,
                                         ID_PUSH_ICON,   ID_TEXT_CENTER, ID_TEXT_SIMPLE,    ID_TEXT_PREFIX,
                                         ID_ETCHEDFRAME, ID_BLACKFRAME,  ID_ICON,           ID_BITMAP};
  return ids;
}

// The order matters, since focus, checks and pressed states carry over from scene to scene. A
// scene moved or inserted can change the records of those after it, even when their own code is
// the same.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"all", [](Gallery&) {}, {}},
      // The focus, given as the dialog manager gives it: a push button taking it becomes the
      // default one for the while.
      {"focus-push", [](Gallery& g) { g.Focus(ID_PUSH); }, {ID_PUSH, ID_DEFAULT}},
      {"focus-default", [](Gallery& g) { g.Focus(ID_DEFAULT); }, {ID_PUSH, ID_DEFAULT}},
      {"focus-check", [](Gallery& g) { g.Focus(ID_CHECK_CHECKED); }, {ID_CHECK_CHECKED, ID_DEFAULT}},
      {"focus-lefttext", [](Gallery& g) { g.Focus(ID_CHECK_LEFTTEXT); }, {ID_CHECK_LEFTTEXT}},
      {"focus-multiline", [](Gallery& g) { g.Focus(ID_CHECK_MULTILINE); }, {ID_CHECK_MULTILINE}},
      {"focus-radio", [](Gallery& g) { g.Focus(ID_RADIO); }, {ID_RADIO}},
      {"focus-pushlike", [](Gallery& g) { g.Focus(ID_CHECK_PUSHLIKE); }, {ID_CHECK_PUSHLIKE}},
      {"focus-bitmap", [](Gallery& g) { g.Focus(ID_PUSH_BITMAP); }, {ID_PUSH_BITMAP}},
      // Pressed while focused, then let go; the states change back.
      {"focus-pressed",
       [](Gallery& g) {
         g.Focus(ID_PUSH_MNEMONIC);
         g.Send(ID_PUSH_MNEMONIC, BM_SETSTATE, TRUE, 0);
         g.Flush();
       },
       {ID_PUSH_MNEMONIC}},
      {"released",
       [](Gallery& g) {
         // All but ID_PUSH_MNEMONIC have been held down since Open; releasing them leaves their
         // checks as they were.
         for (DWORD id : {ID_PUSH_MNEMONIC, ID_PUSH_PRESSED, ID_DEFAULT_PRESSED, ID_CHECK_PRESSED, ID_RADIO_PRESSED})
           g.Send(id, BM_SETSTATE, FALSE, 0);
         g.Flush();
       },
       {ID_PUSH_MNEMONIC, ID_PUSH_PRESSED, ID_DEFAULT_PRESSED, ID_CHECK_PRESSED, ID_RADIO_PRESSED}},
      // Push-like boxes held down, checked and not, and a flat button, then let go.
      {"pushlike-pressed",
       [](Gallery& g) {
         // The radio button was checked in Open and the box never was, which gives both pressed
         // looks.
         for (DWORD id : {ID_RADIO_PUSHLIKE, ID_CHECK_PUSHLIKE_OFF}) g.Send(id, BM_SETSTATE, TRUE, 0);
         g.Send(ID_PUSH_FLAT, BM_SETSTATE, TRUE, 0);
         g.Flush();
       },
       {ID_RADIO_PUSHLIKE, ID_CHECK_PUSHLIKE_OFF, ID_PUSH_FLAT}},
      {"pushlike-released",
       [](Gallery& g) {
         for (DWORD id : {ID_RADIO_PUSHLIKE, ID_CHECK_PUSHLIKE_OFF}) g.Send(id, BM_SETSTATE, FALSE, 0);
         g.Send(ID_PUSH_FLAT, BM_SETSTATE, FALSE, 0);
         g.Flush();
       },
       {ID_RADIO_PUSHLIKE, ID_CHECK_PUSHLIKE_OFF, ID_PUSH_FLAT}},
      // The other checks and the disabled looks of what was enabled.
      {"checks-change",
       [](Gallery& g) {
         // A plain BS_CHECKBOX does not toggle by itself, so its check has to be set by message.
         g.Send(ID_CHECK, BM_SETCHECK, BST_CHECKED, 0);
         g.Send(ID_CHECK_MIXED, BM_SETCHECK, BST_UNCHECKED, 0);
         g.Send(ID_CHECK_PUSHLIKE, BM_SETCHECK, BST_UNCHECKED, 0);
         g.Send(ID_RADIO_PUSHLIKE, BM_SETCHECK, BST_UNCHECKED, 0);
         // A real click, unlike BM_SETCHECK: the automatic radio button checks itself and clears
         // ID_RADIO in the same group, which is why both are written down.
         g.Send(ID_RADIO_TWO, BM_CLICK, 0, 0);
         g.Flush();
       },
       {ID_CHECK, ID_CHECK_MIXED, ID_CHECK_PUSHLIKE, ID_RADIO_PUSHLIKE, ID_RADIO, ID_RADIO_TWO}},
      // Checked and indeterminate boxes held down.
      {"checked-pressed",
       [](Gallery& g) {
         // This box was checked until now; as indeterminate it adds the mixed mark to the pressed
         // looks. It stays indeterminate afterwards.
         g.Send(ID_CHECK_3STATE, BM_SETCHECK, BST_INDETERMINATE, 0);
         for (DWORD id : {ID_CHECK_CHECKED, ID_CHECK_3STATE, ID_CHECK_FLAT}) g.Send(id, BM_SETSTATE, TRUE, 0);
         // Shows a checked radio button held down, which relies on the click in "checks-change".
         g.Send(ID_RADIO_TWO, BM_SETSTATE, TRUE, 0);
         g.Flush();
       },
       {ID_CHECK_CHECKED, ID_CHECK_3STATE, ID_CHECK_FLAT, ID_RADIO_TWO}},
      {"checked-released",
       [](Gallery& g) {
         for (DWORD id : {ID_CHECK_CHECKED, ID_CHECK_3STATE, ID_CHECK_FLAT}) g.Send(id, BM_SETSTATE, FALSE, 0);
         g.Send(ID_RADIO_TWO, BM_SETSTATE, FALSE, 0);
         g.Flush();
       },
       {ID_CHECK_CHECKED, ID_CHECK_3STATE, ID_CHECK_FLAT, ID_RADIO_TWO}},
      {"disabled",
       [](Gallery& g) {
         // Nothing enables these again, so the looks of enabled controls have to be recorded in
         // earlier scenes.
         for (DWORD id : Disabled()) ::EnableWindow(g.Control(id), FALSE);
         g.Flush();
       },
       Disabled()},
      // SS_ENHMETAFILE: the picture played onto the static's client area.
      {"metafile", [](Gallery& g) { ASSERT_TRUE(g.AddMetafiles()); }, {ID_METAFILE}},
  };
  return scenes;
}

// Opens the gallery once, then plays the scenes in order and hands the sink each scene's name and
// text. If Open fails, the assertion returns before any scene reaches the sink. Each call runs
// Open again on the same Gallery object.
void RunScript(const std::function<void(const recording::SceneName&, const std::string&)>& sink) {
  // Left alive until the process ends: destroying a shown top-level window on Wine waits for
  // the X server, and nothing is looked at afterwards.
  static Gallery* const pGallery = new Gallery;
  ASSERT_TRUE(pGallery->Open());
  for (const Scene& scene : Scenes()) {
    // An assertion failing inside a scene's act leaves only that act; this loop goes on to write
    // the scene.
    scene.act(*pGallery);
    // Flushes even when the act has done so, which covers scenes such as "all" that do nothing
    // themselves.
    pGallery->Flush();
    std::ostringstream out;
    pGallery->Write(out, scene.shown.empty() ? AllIds() : scene.shown);
    sink({scene.name}, out.str());
  }
}

std::string g_strFixtures = GALLERY_BUTTONS_FIXTURES;

// Plays the whole script as a single test, since the scenes depend on each other and cannot run
// separately. The scene count is passed along with the script.
TEST(ButtonGallery, EveryStyleAndStatePaintsAsOnWine) {
  recording::CompareAllScenes(g_strFixtures, RunScript, Scenes().size());
}

}  // namespace

// Recording and testing get the same script, scene count and fixtures string, so both go through
// the same scenes.
int main(int argc, char** argv) {
  return recording::RecordOrTest(argc, argv, g_strFixtures, RunScript, Scenes().size());
}
