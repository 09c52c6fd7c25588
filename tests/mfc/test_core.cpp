// Runtime classes, strings and geometry.
#include <gtest/gtest.h>

#include <string>

#include "mfc_test_support.h"

namespace {

class CShadedSlider : public CSliderCtrl {
  DECLARE_DYNAMIC(CShadedSlider)
 public:
  int m_nExtra = 0;
};
IMPLEMENT_DYNAMIC(CShadedSlider, CSliderCtrl)

TEST(RuntimeClass, DynamicRecordNamesSizeSchemaAndBase) {
  CRuntimeClass* rc = RUNTIME_CLASS(CShadedSlider);
  EXPECT_STREQ(rc->m_lpszClassName, "CShadedSlider");
  // m_nExtra makes the class larger than its base, so a record that carried the size of
  // CSliderCtrl would fail here.
  EXPECT_EQ(rc->m_nObjectSize, static_cast<int>(sizeof(CShadedSlider)));
  // DECLARE_DYNAMIC gives type information only, without serialisation or creation by name. That
  // is why the schema is 0xFFFF, the factory is null and CreateObject has to answer null.
  EXPECT_EQ(rc->m_wSchema, 0xFFFFu);
  EXPECT_EQ(rc->m_pfnCreateObject, nullptr);
  EXPECT_EQ(rc->CreateObject(), nullptr);
  EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CSliderCtrl));

  CShadedSlider slider;
  EXPECT_EQ(slider.GetRuntimeClass(), rc);
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain) {
  CShadedSlider slider;
  // Asking through the root class makes the answer depend on the object's virtual GetRuntimeClass,
  // not on the static type of the variable.
  const CObject& obj = slider;
  struct Case {
    CRuntimeClass* cls;
    BOOL expected;
  } cases[] = {
      {RUNTIME_CLASS(CShadedSlider), TRUE},  {RUNTIME_CLASS(CSliderCtrl), TRUE},
      {RUNTIME_CLASS(CWnd), TRUE},           {RUNTIME_CLASS(CCmdTarget), TRUE},
      {RUNTIME_CLASS(CObject), TRUE},        {RUNTIME_CLASS(CDialog), FALSE},
      {RUNTIME_CLASS(CProgressCtrl), FALSE}, {nullptr, FALSE},
  };
  // The last row passes a null class, so its name must not be read for the failure message.
  for (const Case& c : cases) EXPECT_EQ(obj.IsKindOf(c.cls), c.expected) << (c.cls ? c.cls->m_lpszClassName : "NULL");
}

TEST(CStringTest, FormatHasNoLengthLimit) {
  const std::string big(5000, 'x');
  CString s;
  s.Format("[%s|%d|%05d|%c]", big.c_str(), -42, 7, 'z');
  EXPECT_EQ(std::string(s), "[" + big + "|-42|00007|z]");
  // The 14 are two brackets, three bars, "-42" (3), "00007" (5) and "z" (1).
  EXPECT_EQ(s.GetLength(), 5000 + 14);

  // The target still holds 5013 or so characters; a shorter result has to replace them completely.
  s.Format("%d", 40);
  EXPECT_STREQ(s, "40");
}

TEST(CStringTest, Concatenation) {
  const CString a("ab");
  const char* cstr = "cd";
  // Both operand orders are covered for pointers and characters, and a null pointer has to count
  // as an empty string.
  struct Case {
    CString result;
    const char* expected;
  } cases[] = {
      {a + CString("cd"), "abcd"},
      {a + cstr, "abcd"},
      {cstr + a, "cdab"},
      {a + 'x', "abx"},
      {'x' + a, "xab"},
      {a + static_cast<const char*>(nullptr), "ab"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.result, c.expected);

  CString s;
  s += "one";
  s += ' ';
  s += CString("two");
  EXPECT_STREQ(s, "one two");
  EXPECT_EQ(s.GetLength(), 7);
  EXPECT_FALSE(s.IsEmpty());
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, ComparisonsIndexingAndSlices) {
  const CString s("Varnel");
  EXPECT_TRUE(s == "Varnel");
  EXPECT_TRUE("Varnel" == s);
  EXPECT_TRUE(s != CString("varnel"));
  EXPECT_EQ(s.CompareNoCase("VARNEL"), 0);
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_EQ(s[0], 'V');
  EXPECT_EQ(s[5], 'l');
  EXPECT_EQ(s[6], '\0');  // out of range reads as the terminator
  EXPECT_EQ(s[-1], '\0');
  EXPECT_STREQ(s.Left(3), "Var");
  EXPECT_STREQ(s.Right(3), "nel");
  EXPECT_STREQ(s.Mid(2, 2), "rn");
  // A count beyond the end is cut to what is there: from index 4 only "el" remains. A negative
  // count or a start past the end gives an empty string.
  EXPECT_STREQ(s.Mid(4, 100), "el");
  EXPECT_STREQ(s.Left(-1), "");
  EXPECT_STREQ(s.Mid(10), "");
  EXPECT_EQ(s.Find("rn"), 2);
  EXPECT_EQ(s.Find('q'), -1);
}

TEST(CStringTest, BufferRoundTrip) {
  CString s("abc");
  char* buf = s.GetBuffer(10);
  // GetBuffer(10) promises room for ten characters plus the terminator, hence the 11 here.
  // ReleaseBuffer without an argument then finds the new length by looking for the terminator.
  std::snprintf(buf, 11, "%s", "0123456789");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "0123456789");
  EXPECT_EQ(s.GetLength(), 10);

  // A request smaller than the current text must keep that text, so that cutting at index 3 leaves
  // "012".
  buf = s.GetBuffer(0);
  buf[3] = '\0';
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "012");
  s.GetBuffer(5);
  // An explicit length sets the end directly, without a search for the terminator: 2 turns "012"
  // into "01".
  s.ReleaseBuffer(2);
  EXPECT_STREQ(s, "01");
}

TEST(CStringTest, LoadStringFromTheResourceModule) {
  CString s;
  ASSERT_TRUE(s.LoadString(IDS_GREETING));
  EXPECT_STREQ(s, "Hello, %s!");

  // Longer than any first guess at a buffer.
  std::string expected;
  // Has to match the IDS_LONG resource exactly. Each round adds a five-character number and then i
  // % 30 + 5 letters or digits: round 0 adds "0000:abcde", round 29 adds 34 characters after the
  // colon, and round 30 is back to 5. The total is 880 characters.
  for (int i = 0; i < 40; ++i) {
    char head[8];
    std::snprintf(head, sizeof head, "%04d:", i);
    expected += head;
    expected += std::string("abcdefghijklmnopqrstuvwxyz0123456789").substr(0, static_cast<size_t>(i % 30 + 5));
  }
  ASSERT_TRUE(s.LoadString(IDS_LONG));
  EXPECT_EQ(std::string(s), expected);

  // The string still holds the long text, so this also shows that a failed load empties it.
  EXPECT_FALSE(s.LoadString(IDS_MISSING));
  EXPECT_TRUE(s.IsEmpty());

  // The pointer here is really a resource id, which the constructor must recognise and load
  // instead of reading memory at that address.
  EXPECT_STREQ(CString(MAKEINTRESOURCEA(IDS_GREETING)), "Hello, %s!");
  CString formatted;
  formatted.Format(IDS_GREETING, "world");
  EXPECT_STREQ(formatted, "Hello, world!");
}

TEST(CRectTest, InflateRectFourAmountsMovesEachSideOutward) {
  struct Case {
    CRect start;
    int l, t, r, b;
    CRect expected;
  } cases[] = {
      {CRect(10, 20, 240, 24), 0, 5, 0, 5, CRect(10, 15, 240, 29)},
      {CRect(12, 17, 238, 27), 0, 1, 0, 1, CRect(12, 16, 238, 28)},
      {CRect(20, 10, 24, 240), 5, 0, 5, 0, CRect(15, 10, 29, 240)},
      {CRect(0, 0, 10, 10), 1, 2, 3, 4, CRect(-1, -2, 13, 14)},
      {CRect(0, 0, 10, 10), -2, -2, -2, -2, CRect(2, 2, 8, 8)},
  };
  // Not const, because InflateRect changes the start rectangle in place. Negative amounts shrink
  // it: with -2 on each side, 0..10 becomes 2..8.
  for (Case& c : cases) {
    c.start.InflateRect(c.l, c.t, c.r, c.b);
    EXPECT_TRUE(c.start == c.expected) << c.start.left << "," << c.start.top << "," << c.start.right << ","
                                       << c.start.bottom;
  }
  CRect r(0, 0, 10, 10);
  r.InflateRect(2, 3);
  EXPECT_TRUE(r == CRect(-2, -3, 12, 13));
  const RECT amounts = {1, 1, 1, 1};
  // Each side moves inward by one, so (-2, -3, 12, 13) becomes (-1, -2, 11, 12).
  r.DeflateRect(&amounts);
  EXPECT_TRUE(r == CRect(-1, -2, 11, 12));
}

TEST(CRectTest, SizeEmptinessAndHitTesting) {
  // Extents are plain differences and may be negative: 8 - 12 gives -4. Either extent at zero or
  // below makes the rectangle empty.
  struct Case {
    CRect rect;
    int width, height;
    BOOL empty;
  } cases[] = {
      {CRect(9, 16, 122, 28), 113, 12, FALSE},
      {CRect(9, 16, 9, 28), 0, 12, TRUE},
      {CRect(12, 16, 8, 28), -4, 12, TRUE},
      {CRect(0, 5, 5, 0), 5, -5, TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.Width(), c.width);
    EXPECT_EQ(c.rect.Height(), c.height);
    EXPECT_EQ(c.rect.IsRectEmpty(), c.empty);
  }
  const CRect r(0, 0, 10, 10);
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));  // right and bottom edges are outside

  CRect copy;
  copy.CopyRect(r);
  EXPECT_TRUE(copy == r);
  copy.CopyRect(nullptr);  // no source: unchanged, no crash
  EXPECT_TRUE(copy == r);
  copy.OffsetRect(3, -2);
  EXPECT_TRUE(copy == CRect(3, -2, 13, 8));
  const LPCRECT asPointer = r;
  EXPECT_EQ(asPointer->right, 10);
}

// Each half must be sign-extended, or positions left of or above the origin turn into large
// positive ones: 0x8000 has to read as -32768, not 32768.
TEST(CPointTest, PackedLParamCoordinatesAreSigned16Bit) {
  struct Case {
    LPARAM lParam;
    LONG x, y;
  } cases[] = {
      {MAKELPARAM(100, 200), 100, 200},
      {MAKELPARAM(-5, -7), -5, -7},
      {MAKELPARAM(0xFFFF, 0x8000), -1, -32768},
      {MAKELPARAM(0x7FFF, 0), 32767, 0},
  };
  for (const Case& c : cases) {
    const CPoint p(static_cast<DWORD>(c.lParam));
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

}  // namespace
