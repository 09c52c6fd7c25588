// Device contexts and GDI object wrappers, painted into a 32-bpp DIB and read back.
#include <gtest/gtest.h>

#include <cstdint>

#include "mfc_test_support.h"

namespace {

// Gives each test its own 32 by 32 bitmap selected into a memory DC, and lets the test draw
// through MFC wrappers or plain GDI calls on that DC. Results are read straight from the bitmap's
// memory with Pixel, or by asking GDI which objects are current. The fixture owns the DC and
// bitmap, so the wrappers must leave both alive. OnIdle(0) drops the temporary wrappers, so a
// pointer from FromHandle must not be used after it. The CPaintDC tests leave the fixture's DC
// aside.
class DCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 32;
    // A negative height puts the top row first in memory, which Pixel relies on: (11, 2) is
    // element 2 * 32 + 11 = 75.
    bmi.bmiHeader.biHeight = -32;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    m_hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), NULL, 0);
    ASSERT_NE(m_hBitmap, nullptr);
    m_hDC = ::CreateCompatibleDC(NULL);
    // Kept so that TearDown can select it back before deleting the DC and the bitmap.
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
  }
  void TearDown() override {
    ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
    ::DeleteObject(m_hBitmap);
  }
  // The DIB stores 0x00RRGGBB.
  std::uint32_t Pixel(int x, int y) const { return m_pBits[y * 32 + x]; }

  HBITMAP m_hBitmap = NULL;
  HGDIOBJ m_hOldBitmap = NULL;
  HDC m_hDC = NULL;
  std::uint32_t* m_pBits = nullptr;
};

TEST_F(DCTest, FromHandleWrapsWithoutOwning) {
  CDC* pDC = CDC::FromHandle(m_hDC);
  ASSERT_NE(pDC, nullptr);
  EXPECT_EQ(pDC->GetSafeHdc(), m_hDC);
  EXPECT_EQ(CDC::FromHandle(m_hDC), pDC);
  EXPECT_EQ(CDC::FromHandle(NULL), nullptr);
  TestApp().OnIdle(0);
  EXPECT_NE(::GetCurrentObject(m_hDC, OBJ_BITMAP), nullptr);  // still a live DC after the wrapper went
  EXPECT_EQ(::SetPixel(m_hDC, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
}

// Temporary wrappers outlive idle time only as spares: each round hands out wrappers of the class
// each handle needs, on its handle, even where the spares of the round before were of other classes.
TEST_F(DCTest, TemporaryWrappersFitTheirHandlesRoundAfterRound) {
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const HBRUSH hBrush = ::CreateSolidBrush(colours[round]);
    const HPEN hPen = ::CreatePen(PS_SOLID, 1, colours[round]);
    // A pen wrapped as a plain object first, then asked for as a pen; the brush as the other way.
    CGdiObject* pAny = CGdiObject::FromHandle(round == 1 ? static_cast<HGDIOBJ>(hBrush) : hPen);
    ASSERT_NE(pAny, nullptr);
    // Though asked for through the base class, the wrapper's class must follow the handle's type:
    // a brush in round 1, a pen in rounds 0 and 2.
    EXPECT_TRUE(pAny->IsKindOf(round == 1 ? RUNTIME_CLASS(CBrush) : RUNTIME_CLASS(CPen)));
    CPen* pPen = CPen::FromHandle(hPen);
    CBrush* pBrush = CBrush::FromHandle(hBrush);
    CDC* pDC = CDC::FromHandle(m_hDC);
    ASSERT_NE(pPen, nullptr);
    ASSERT_NE(pBrush, nullptr);
    ASSERT_NE(pDC, nullptr);
    EXPECT_EQ(pPen->m_hObject, hPen);
    EXPECT_EQ(pBrush->m_hObject, hBrush);
    EXPECT_EQ(pDC->GetSafeHdc(), m_hDC);
    EXPECT_TRUE(pPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_TRUE(pBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_EQ(CDC::FromHandle(m_hDC), pDC);
    pDC->FillRect(CRect(0, 0, 4, 4), pBrush);
    // COLORREF keeps red in its low byte and the DIB keeps it in bits 16 to 23, so round 0's
    // RGB(200, 0, 0) must read 0x00C80000.
    EXPECT_EQ(Pixel(1, 1), static_cast<std::uint32_t>(GetRValue(colours[round]) << 16 | GetGValue(colours[round]) << 8 |
                                                      GetBValue(colours[round])));
    TestApp().OnIdle(0);
    // Idle time let the handles go, never deleted them.
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(::GetObjectType(hPen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_NE(::GetCurrentObject(m_hDC, OBJ_BITMAP), nullptr);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPen);
  }
}

TEST_F(DCTest, SelectObjectReturnsThePreviousObjectAndRestores) {
  CDC* pDC = CDC::FromHandle(m_hDC);
  const HGDIOBJ originalPen = ::GetCurrentObject(m_hDC, OBJ_PEN);
  const HGDIOBJ originalBrush = ::GetCurrentObject(m_hDC, OBJ_BRUSH);
  {
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    ASSERT_NE(pen.m_hObject, nullptr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    ASSERT_NE(pOldPen, nullptr);
    ASSERT_NE(pOldBrush, nullptr);
    EXPECT_EQ(pOldPen->m_hObject, originalPen);
    EXPECT_EQ(pOldBrush->m_hObject, originalBrush);
    EXPECT_TRUE(pOldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    // Right and bottom are exclusive, so the shape spans 2 to 19; x = 11 meets the top edge clear
    // of the rounded corners.
    pDC->RoundRect(CRect(2, 2, 20, 20), CPoint(4, 4));
    // The old objects go back before the scope ends, because the destructors of pen and brush
    // delete their handles, which must not be selected then.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
  }
  EXPECT_EQ(::GetCurrentObject(m_hDC, OBJ_PEN), originalPen);
  EXPECT_EQ(::GetCurrentObject(m_hDC, OBJ_BRUSH), originalBrush);
  EXPECT_EQ(Pixel(11, 2), 0x00FF0000u);   // red rim
  EXPECT_EQ(Pixel(11, 11), 0x000000FFu);  // blue inside
  TestApp().OnIdle(0);
}

TEST_F(DCTest, FillSolidRectPaintsWithoutChangingTheDC) {
  CDC* pDC = CDC::FromHandle(m_hDC);
  const HGDIOBJ brush = ::GetCurrentObject(m_hDC, OBJ_BRUSH);
  const COLORREF bk = pDC->GetBkColor();
  pDC->FillSolidRect(CRect(4, 4, 8, 8), RGB(10, 20, 30));
  // 10, 20, 30 are 0A, 14, 1E in hex. The rectangle ends before 8, so (7, 7) is painted and (8, 8)
  // is not.
  EXPECT_EQ(Pixel(4, 4), 0x000A141Eu);
  EXPECT_EQ(Pixel(7, 7), 0x000A141Eu);
  EXPECT_EQ(Pixel(8, 8), 0u);
  EXPECT_EQ(pDC->GetPixel(5, 5), RGB(10, 20, 30));
  EXPECT_EQ(::GetCurrentObject(m_hDC, OBJ_BRUSH), brush);
  EXPECT_EQ(pDC->GetBkColor(), bk);

  CRect edge(0, 0, 20, 10);
  EXPECT_TRUE(pDC->DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
  // The sunken edge is two pixels thick, and BF_ADJUST shrinks the rectangle by that much on each
  // side.
  EXPECT_TRUE(edge == CRect(2, 2, 18, 8));
  TestApp().OnIdle(0);
}

TEST_F(DCTest, PaintDCWithoutAWindowIsEmptyNotACrash) {
  CPaintDC dc(nullptr);
  EXPECT_EQ(dc.m_hDC, nullptr);
  EXPECT_FALSE(dc.Rectangle(0, 0, 1, 1));
  // The typed null picks the CPen overload of SelectObject; a bare nullptr would be ambiguous.
  CPen* none = nullptr;
  EXPECT_EQ(dc.SelectObject(none), nullptr);
}

TEST_F(DCTest, PaintDCBeginsAndEndsPainting) {
  const HWND hWnd = CreateRecordingWindow();
  ::ShowWindow(hWnd, SW_SHOWNA);
  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(hWnd));
  ::InvalidateRect(hWnd, nullptr, FALSE);
  {
    // Painting ends in the destructor, so this scope must close before the update region is
    // checked.
    CPaintDC dc(&wnd);
    EXPECT_NE(dc.m_hDC, nullptr);
    EXPECT_EQ(dc.m_ps.hdc, dc.m_hDC);
  }
  RECT update;
  EXPECT_FALSE(::GetUpdateRect(hWnd, &update, FALSE));  // EndPaint validated the window
  // Detached first, so that wnd no longer holds the handle when the window is destroyed directly.
  wnd.Detach();
  ::DestroyWindow(hWnd);
}

}  // namespace
