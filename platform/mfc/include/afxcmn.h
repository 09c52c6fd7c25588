// Common-control wrappers of our MFC subset: thin classes sending the documented messages.
#pragma once

#include "afxwin.h"

#include <commctrl.h>

// Neither control class here adds a field: range, position and ticks live in the native control,
// so Create, SubclassWindow or DDX_Control must attach a window before the other calls mean
// anything.
class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  CSliderCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetLineSize() const;
  int SetLineSize(int nSize);
  int GetPageSize() const;
  int SetPageSize(int nSize);
  int GetRangeMax() const;
  int GetRangeMin() const;
  void GetRange(int& nMin, int& nMax) const;
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void GetSelection(int& nMin, int& nMax) const;
  void SetSelection(int nMin, int nMax);
  void GetChannelRect(LPRECT lprc) const;
  void GetThumbRect(LPRECT lprc) const;
  int GetPos() const;
  void SetPos(int nPos);
  UINT GetNumTics() const;
  // The array belongs to the control, so callers must not free it; it leaves out the first and
  // last ticks.
  DWORD* GetTicArray() const;
  int GetTic(int nTic) const;
  int GetTicPos(int nTic) const;
  BOOL SetTic(int nTic);
  // Needs the TBS_AUTOTICKS style; over a range of 0 to 100, nFreq 10 marks every tenth position.
  void SetTicFreq(int nFreq);
  void ClearSel(BOOL bRedraw = FALSE);
  void ClearTics(BOOL bRedraw = FALSE);
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  CProgressCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Bounds are 16-bit: 40000 would narrow to -25536, so larger ranges need SetRange32.
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  // Each returns the previous position.
  int SetPos(int nPos);
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  // Advances by the SetStep increment and, past the upper bound, starts over from the lower one.
  int StepIt();
  int GetPos() const;
};
