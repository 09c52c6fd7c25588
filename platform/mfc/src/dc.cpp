/*
 * Wraps GDI device contexts in objects and settles who releases each handle. A CDC deletes
 * whatever handle it still holds when it is destroyed, so code that borrows a handle, or must
 * release it in another way, has to empty the wrapper first: temporary wrappers are emptied in
 * DeleteTempMap, and the paint and client contexts in their own destructors. The drawing methods
 * forward to Windows on m_hDC, and the SelectObject overloads hand back the previous object so
 * that it can be restored later.
 */
#include <afxwin.h>

#include "internal.h"

using afx_internal::GetState;

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

CDC::~CDC() {
  if (m_hDC != NULL) ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const { return m_hDC; }

// Looks for an existing temporary wrapper first, so repeated calls with one handle give the same
// object until DeleteTempMap runs. Callers must not keep the pointer past that point.
CDC* PASCAL CDC::FromHandle(HDC hDC) {
  if (hDC == NULL) return NULL;
  auto& temps = GetState().tempDCs;
  if (CDC* p = temps.find(hDC)) return p;
  CDC* p = temps.add<CDC>(hDC);
  p->m_hDC = p->m_hAttribDC = hDC;
  return p;
}

void PASCAL CDC::DeleteTempMap() {
  // A temporary wrapper never owns its handle.
  GetState().tempDCs.releaseAll([](CDC& dc) { dc.m_hDC = dc.m_hAttribDC = NULL; });
}

// Refuses to replace a handle already held, because the old one would be lost without being
// released.
BOOL CDC::Attach(HDC hDC) {
  if (hDC == NULL || m_hDC != NULL) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  const HDC h = m_hDC;
  m_hDC = m_hAttribDC = NULL;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC == NULL ? NULL : pDC->m_hDC)); }

BOOL CDC::DeleteDC() {
  if (m_hDC == NULL) return FALSE;
  return ::DeleteDC(Detach());
}


HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  if (m_hDC == NULL || hObject == NULL) return NULL;
  return ::SelectObject(m_hDC, hObject);
}
// FromHandle wraps the pen that was selected before, and that wrapper is temporary. Select the old
// pen back before the new one is deleted, since GDI will not delete a pen that is still selected
// into a DC.
CPen* CDC::SelectObject(CPen* pPen) {
  return pPen == NULL ? NULL : CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->m_hObject)));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return pBrush == NULL ? NULL : CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->m_hObject)));
}
CFont* CDC::SelectObject(CFont* pFont) {
  return pFont == NULL ? NULL : CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->m_hObject)));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return pBitmap == NULL ? NULL : CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(pBitmap->m_hObject)));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return pObject == NULL ? NULL : CGdiObject::FromHandle(SelectObject(pObject->m_hObject));
}
CGdiObject* CDC::SelectStockObject(int nIndex) {
  return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }

CPoint CDC::MoveTo(int x, int y) {
  POINT old = {0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT lpRect) {
  return lpRect != NULL && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
BOOL CDC::RoundRect(LPCRECT lpRect, POINT point) {
  return lpRect != NULL && RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  if (lpRect != NULL && pBrush != NULL) ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  if (lpRect == NULL || m_hDC == NULL) return;
  // FillRect takes the brush as an argument: nothing is selected into the DC.
  const HBRUSH hBrush = ::CreateSolidBrush(clr);
  if (hBrush == NULL) return;
  ::FillRect(m_hDC, lpRect, hBrush);
  ::DeleteObject(hBrush);
}
// Turns a size into edges: x 10, y 20, cx 30, cy 40 gives {10, 20, 40, 60}. FillRect leaves out
// the right and bottom edges, so exactly 30 by 40 units are painted.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  const RECT rc = {x, y, x + cx, y + cy};
  FillSolidRect(&rc, clr);
}
// The rectangle is not const because BF_ADJUST in nFlags makes the call shrink it to the area
// inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
  return lpRect != NULL && ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
  if (lpszString == NULL || nCount < 0) return FALSE;
  return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }


CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd == NULL ? NULL : pWnd->m_hWnd) {
  if (m_hWnd != NULL) Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  if (m_hWnd != NULL) {
    ::EndPaint(m_hWnd, &m_ps);
    // A DC from BeginPaint is given back by EndPaint; emptying the wrapper keeps ~CDC from calling
    // DeleteDC on it.
    Detach();
  }
}

// With no window, GetDC(NULL) gives the DC of the whole screen, and the destructor releases it
// with the same NULL window handle.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd == NULL ? NULL : pWnd->m_hWnd) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  if (m_hDC != NULL) ::ReleaseDC(m_hWnd, Detach());
}
