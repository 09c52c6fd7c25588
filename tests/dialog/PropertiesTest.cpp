// A window's property list: SetProp, GetProp and RemoveProp.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(PropertiesTest, SetGetRemoveByNameOrAtom) {
  HWND w = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  auto h = [](int v) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(v)); };
  EXPECT_EQ(GetPropA(w, "Colour"), nullptr) << "not set";
  EXPECT_TRUE(SetPropA(w, "Colour", h(1)));
  EXPECT_EQ(GetPropA(w, "colour"), h(1)) << "names are atoms: case does not matter";
  EXPECT_TRUE(SetPropA(w, "COLOUR", h(2))) << "setting again replaces";
  EXPECT_EQ(GetPropA(w, "Colour"), h(2));
  EXPECT_TRUE(SetPropA(w, "Size", h(3)));
  EXPECT_EQ(RemovePropA(w, "Colour"), h(2));
  EXPECT_EQ(GetPropA(w, "Colour"), nullptr);
  EXPECT_EQ(RemovePropA(w, "Colour"), nullptr) << "gone already";
  EXPECT_EQ(GetPropA(w, "Size"), h(3)) << "the others stay";

  // An atom in place of a name must be one the atom table holds.
  EXPECT_FALSE(SetPropA(w, MAKEINTATOM(0xC123), h(5)));
  EXPECT_EQ(GetPropA(w, MAKEINTATOM(0xC123)), nullptr);

  // Properties belong to one window; a destroyed window has none.
  HWND other = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetPropA(other, "Size"), nullptr);
  DestroyWindow(w);
  EXPECT_EQ(GetPropA(w, "Size"), nullptr);
  SetLastError(0);
  EXPECT_FALSE(SetPropA(w, "Size", h(1)));
  DestroyWindow(other);
}

}  // namespace
