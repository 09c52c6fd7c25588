/*
 * Gives pens, brushes, fonts and bitmaps an owning wrapper around one GDI handle. The Create
 * methods attach what GDI returns and report FALSE if it returned NULL; destroying the wrapper
 * deletes the object. FromHandle instead gives a temporary wrapper from the shared tempGdi map,
 * and DeleteTempMap clears those handles through Release, so that borrowed objects survive.
 */
#include <afxwin.h>

#include "internal.h"

using afx_internal::GetState;

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

// One temporary wrapper per handle, of the class that matches the object's type.
void Release(CGdiObject& object) { object.m_hObject = NULL; }

template <class T>
T* TempGdi(HGDIOBJ hObject) {
  if (hObject == NULL) return NULL;
  auto& temps = GetState().tempGdi;
  if (CGdiObject* p = temps.find(hObject)) {
    // Windows reuses handle values: a pen may be deleted and a brush later get the same number.
    // The cached CPen then fails the cast and is removed, and a CBrush takes its place.
    if (T* t = dynamic_cast<T*>(p)) return t;
    temps.remove(hObject, Release);
  }
  T* p = temps.add<T>(hObject);
  p->m_hObject = hObject;
  return p;
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const { return m_hObject; }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) {
  // GetObjectType returns 0 for a handle that is not a GDI object, so an invalid handle yields
  // NULL. Kinds without a case here, such as regions, get a plain CGdiObject.
  switch (hObject == NULL ? 0 : ::GetObjectType(hObject)) {
    case 0: return NULL;
    case OBJ_PEN: return TempGdi<CPen>(hObject);
    case OBJ_BRUSH: return TempGdi<CBrush>(hObject);
    case OBJ_FONT: return TempGdi<CFont>(hObject);
    case OBJ_BITMAP: return TempGdi<CBitmap>(hObject);
    default: return TempGdi<CGdiObject>(hObject);
  }
}

void PASCAL CGdiObject::DeleteTempMap() { GetState().tempGdi.releaseAll(Release); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (hObject == NULL || m_hObject != NULL) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  const HGDIOBJ h = m_hObject;
  m_hObject = NULL;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == NULL) return FALSE;
  // Detach runs before the deletion, so the wrapper is already empty when ::DeleteObject is
  // called, and a second call returns FALSE.
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
CPen* PASCAL CPen::FromHandle(HPEN hPen) { return TempGdi<CPen>(hPen); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush) { return TempGdi<CBrush>(hBrush); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

CFont* PASCAL CFont::FromHandle(HFONT hFont) { return TempGdi<CFont>(hFont); }
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  return lpLogFont != NULL && Attach(::CreateFontIndirectA(lpLogFont));
}

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap) { return TempGdi<CBitmap>(hBitmap); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return pDC != NULL && Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}
