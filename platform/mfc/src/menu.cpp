/*
 * Wraps a menu handle and destroys it with the object unless Detach has released it. FromHandle
 * lends wrappers from the shared temporary map, one per handle, and DeleteTempMap drops them
 * without destroying the menus. The item functions forward to Win32 once they have checked that a
 * menu is held.
 */
#include <afxwin.h>

#include <vector>

#include "internal.h"

using afx_internal::GetState;

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const { return m_hMenu; }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
  if (hMenu == NULL) return NULL;
  auto& slot = GetState().tempMenus[hMenu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = hMenu;
  }
  return slot.get();
}

void PASCAL CMenu::DeleteTempMap() {
  auto& temps = GetState().tempMenus;
  // The destructor calls DestroyMenu, so each handle is cleared before its wrapper goes; otherwise
  // menus still in use would be destroyed.
  for (auto& [h, p] : temps) p->m_hMenu = NULL;
  temps.clear();
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (hMenu == NULL || m_hMenu != NULL) return FALSE;
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  const HMENU h = m_hMenu;
  m_hMenu = NULL;
  return h;
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == NULL) return FALSE;
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return m_hMenu != NULL && ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
UINT CMenu::GetMenuItemCount() const {
  // With no menu the result is -1 as an unsigned value, so a loop up to this count must test for
  // it first.
  return m_hMenu == NULL ? static_cast<UINT>(-1) : static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}
UINT CMenu::GetMenuItemID(int nPos) const {
  return m_hMenu == NULL ? static_cast<UINT>(-1) : ::GetMenuItemID(m_hMenu, nPos);
}
int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
  if (m_hMenu == NULL || lpString == NULL || nMaxCount <= 0) return 0;
  return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  rString.Empty();
  if (m_hMenu == NULL) return 0;
  // A null buffer makes the API return only the text length, which sizes the real read; the extra
  // byte below holds the terminator.
  const int len = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
  if (len <= 0) return 0;
  std::vector<char> buf(static_cast<size_t>(len) + 1);
  const int n = ::GetMenuStringA(m_hMenu, nIDItem, buf.data(), len + 1, nFlags);
  rString = CString(buf.data(), n > 0 ? n : 0);
  return rString.GetLength();
}
