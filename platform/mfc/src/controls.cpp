/*
 * Wraps standard Windows controls in classes derived from CWnd. Each Create names a window class
 * and leaves the rest to CWnd::Create, and most other methods pack their arguments into one
 * control message and cast the reply. The window behind m_hWnd keeps the text, range, position and
 * selection, so getters ask it afresh and need a live window. At the end, AfxScrollBarArg turns a
 * window handle carried in an LPARAM into a CScrollBar pointer.
 */
#include <afxcmn.h>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {
// Both helpers widen with sign extension, so a negative int keeps its meaning on 64-bit Windows:
// L(-1) has every bit set, and a control that reads the value back as an int sees -1 again.
LPARAM L(int v) { return static_cast<LPARAM>(v); }
WPARAM W(int v) { return static_cast<WPARAM>(v); }
}  // namespace

// CStatic

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, STM_GETICON, 0, 0)); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(::SendMessageA(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// CButton

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
UINT CButton::GetState() const { return static_cast<UINT>(::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight), 0); }
int CButton::GetCheck() const { return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, W(nCheck), 0); }
// The low word of a window style holds the class-specific bits and the high word the WS_ ones. An
// auto check box created with WS_CHILD | WS_VISIBLE has style 0x50000003, and the mask leaves 3,
// which is BS_AUTOCHECKBOX.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle()) & 0xFFFF; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0)); }

// CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", NULL, dwStyle, rect, pParentWnd, nID);
}
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO, 0, 0)); }
int CEdit::GetLineCount() const { return static_cast<int>(::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified), 0); }
// Both ends come back packed in one DWORD, start in the low word and end in the high word, which
// leaves 16 bits for each. The overload below passes two DWORD addresses instead and gets 32-bit
// positions.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, EM_GETSEL, 0, 0)); }
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0, end = 0;
  ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}
// Each word is read as a signed short, so that 0xFFFF becomes -1, a value EM_SETSEL treats
// specially. For 0xFFFF0000 the start is 0 and the end is -1, which selects the whole text.
// Positions up to 32767 pass through unchanged.
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  SendMessage(EM_SETSEL, W(nStartChar), L(nEndChar));
  if (!bNoScroll) SendMessage(EM_SCROLLCARET, 0, 0);
}
void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo),
              reinterpret_cast<LPARAM>(lpszNewText == NULL ? "" : lpszNewText));
}
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, W(nChars), 0); }
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax, 0); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly), 0));
}
void CEdit::Clear() { SendMessage(WM_CLEAR, 0, 0); }
void CEdit::Copy() { SendMessage(WM_COPY, 0, 0); }
void CEdit::Cut() { SendMessage(WM_CUT, 0, 0); }
void CEdit::Paste() { SendMessage(WM_PASTE, 0, 0); }

// CSliderCtrl

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetLineSize() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETLINESIZE, 0, 0)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, L(nSize))); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETPAGESIZE, 0, 0)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, L(nSize))); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), L(nMin));
}
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), L(nMax));
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  // Two 32-bit messages rather than TBM_SETRANGE's two 16-bit words; only the second one
  // redraws, so one call repaints at most once.
  SetRangeMin(nMin, FALSE);
  SetRangeMax(nMax, bRedraw);
}
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const {
  nMin = static_cast<int>(::SendMessageA(m_hWnd, TBM_GETSELSTART, 0, 0));
  nMax = static_cast<int>(::SendMessageA(m_hWnd, TBM_GETSELEND, 0, 0));
}
// The start goes first with redraw off and the end last with redraw on, so the highlighted range
// is painted once, with both ends in place.
void CSliderCtrl::SetSelection(int nMin, int nMax) {
  SendMessage(TBM_SETSELSTART, FALSE, L(nMin));
  SendMessage(TBM_SETSELEND, TRUE, L(nMax));
}
void CSliderCtrl::GetChannelRect(LPRECT lprc) const {
  if (lprc != NULL) ::SendMessageA(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
void CSliderCtrl::GetThumbRect(LPRECT lprc) const {
  if (lprc != NULL) ::SendMessageA(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
int CSliderCtrl::GetPos() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, L(nPos)); }
// The count includes the marks at both ends of the range. With range 0 to 10 and a mark every 5
// units it is 3: 0, 5 and 10.
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(::SendMessageA(m_hWnd, TBM_GETNUMTICS, 0, 0)); }
// Points into the trackbar's own memory, so the caller must not free it. The two end marks are
// left out: the array has GetNumTics() - 2 entries, one in the example above.
DWORD* CSliderCtrl::GetTicArray() const { return reinterpret_cast<DWORD*>(::SendMessageA(m_hWnd, TBM_GETPTICS, 0, 0)); }
int CSliderCtrl::GetTic(int nTic) const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETTIC, W(nTic), 0)); }
int CSliderCtrl::GetTicPos(int nTic) const {
  return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETTICPOS, W(nTic), 0));
}
BOOL CSliderCtrl::SetTic(int nTic) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, L(nTic))); }
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, W(nFreq), 0); }
void CSliderCtrl::ClearSel(BOOL bRedraw) { SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(bRedraw), 0); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(bRedraw), 0); }

// CProgressCtrl

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}
// Both limits travel in one LPARAM, 16 bits each: 0 and 100 pack to 0x00640000. Wider limits need
// SetRange32, which gives each limit its own parameter.
void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, W(nLower), L(nUpper)); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  PBRANGE range = {0, 0};
  ::SendMessageA(m_hWnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}
// The reply is the position before the change, as it is for OffsetPos and StepIt; call GetPos for
// the new one.
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, W(nPos), 0)); }
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, W(nPos), 0)); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, W(nStep), 0)); }
// Moves by the increment from SetStep. By default a step past the upper limit starts again from
// the lower limit instead of stopping there.
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT, 0, 0)); }
int CProgressCtrl::GetPos() const { return static_cast<int>(::SendMessageA(m_hWnd, PBM_GETPOS, 0, 0)); }

AfxScrollBarArg::AfxScrollBarArg(LPARAM lParam) {
  const HWND hWnd = reinterpret_cast<HWND>(lParam);
  if (hWnd == NULL) return;
  // The cast gives NULL both when no permanent wrapper is known for the handle and when the one
  // found is of another class. Either way the embedded m_standIn borrows the handle, so m_pBar may
  // point into this object and is then valid only as long as the object lives.
  m_pBar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(hWnd));
  if (m_pBar == NULL) {
    m_standIn.m_hWnd = hWnd;
    m_pBar = &m_standIn;
  }
}

// The stand-in never owned the window: it must not destroy it.
AfxScrollBarArg::~AfxScrollBarArg() { m_standIn.m_hWnd = NULL; }
