#include <afxwin.h>

CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", static_cast<int>(sizeof(CCmdTarget)), 0xFFFF, NULL,
                                             RUNTIME_CLASS(CObject)};
CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return RUNTIME_CLASS(CCmdTarget); }

// The root of every map chain: no entries, no base.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, NULL}};
  static const AFX_MSGMAP map = {NULL, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// Calls fn for every entry of the chain that matches, most derived first, until fn says stop.
template <class Fn>
void ForEachMatch(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID, Fn fn) {
  // Command and notification codes are compared in 16 bits: WM_COMMAND carries only a word,
  // and OnCmdMsg's int packs the WM_NOTIFY code into one.
  const UINT base = nMessage >= WM_REFLECT_BASE ? nMessage - WM_REFLECT_BASE : nMessage;
  const bool wordCode = base == WM_COMMAND || base == WM_NOTIFY;
  for (; pMap != NULL; pMap = pMap->pfnGetBaseMap == NULL ? NULL : pMap->pfnGetBaseMap()) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e != NULL && e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != nMessage) continue;
      const bool codeMatches = wordCode ? LOWORD(e->nCode) == LOWORD(nCode) : e->nCode == nCode;
      if (codeMatches && nID >= e->nID && nID <= e->nLastID && !fn(e)) return;
    }
  }
}

}  // namespace

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                                            UINT nID) {
  const AFX_MSGMAP_ENTRY* found = NULL;
  ForEachMatch(pMap, nMessage, nCode, nID, [&](const AFX_MSGMAP_ENTRY* e) {
    found = e;
    return false;
  });
  return found;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const UINT code = static_cast<UINT>(nCode);
  const bool isNotify = HIWORD(code) == WM_NOTIFY;
  if (!isNotify && code == CN_UPDATE_COMMAND_UI) return FALSE;
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), isNotify ? WM_NOTIFY : WM_COMMAND, LOWORD(code), nID);
  if (e == NULL) return FALSE;
  if (pHandlerInfo != NULL) {
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  if (isNotify) {
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    if (pNotify == NULL || pNotify->pResult == NULL) return FALSE;
    // An ON_NOTIFY_EX handler that declines passes the notification on to the next entry.
    BOOL handled = FALSE;
    ForEachMatch(GetMessageMap(), WM_NOTIFY, LOWORD(code), nID, [&](const AFX_MSGMAP_ENTRY* match) {
      handled = match->pfn(this, nID, reinterpret_cast<LPARAM>(pNotify->pNMHDR), pNotify->pResult);
      return !handled;
    });
    return handled;
  }
  LRESULT ignored = 0;
  return e->pfn(this, nID, 0, &ignored);
}
