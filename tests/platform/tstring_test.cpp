/*
 * Checks the memory layout of TString, its growth, and its sharing of one block between copies. At
 * reads header fields straight from memory, so these tests fail when the layout moves, even if the
 * text is still right.
 */
#include <gtest/gtest.h>
#include <kavro/platform/tstring.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Util::TString;

/// A field of the header, by its offset in the block.
template <class T>
T At(const TString& text, size_t offset) {
  T value;
  // The header takes the 32 bytes before the text.
  std::memcpy(&value, text.c_str() - 32 + offset, sizeof(T));
  return value;
}

size_t BlockSize(const TString& text) { return At<uint64_t>(text, 16); }

TEST(TStringTest, KeepsTheSharedLayout) {
  const TString text = "hello";
  const TString copy = text;
  EXPECT_EQ(At<uint16_t>(text, 0), 2);
  EXPECT_EQ(At<uint8_t>(text, 2), 1);
  EXPECT_EQ(At<uint8_t>(text, 3), 36);
  EXPECT_EQ(At<uint64_t>(text, 8), 6);
  // 32 bytes of header, 6 for "hello" with its terminator, and 4 for the closing guard at offset
  // 32 + 6 = 38.
  EXPECT_EQ(BlockSize(text), 42);
  EXPECT_EQ(At<uint32_t>(text, 24), 0xFDFDFDFD);
  EXPECT_EQ(At<uint32_t>(text, 38), 0xFDFDFDFD);

  for (const TString& empty : {TString(), TString(nullptr), TString("")}) {
    EXPECT_EQ(empty.c_str(), TString::GetSharedEmpty());
    EXPECT_EQ(At<uint8_t>(empty, 2), 8);
  }
  EXPECT_EQ(TString("hello", 3), "hel");
  EXPECT_EQ(TString("hi", 30).size(), 2);
  EXPECT_GT(BlockSize(TString("no limit", std::string::npos)), 36 + 8);
}

TEST(TStringTest, GrowsByTheCapacityRule) {
  for (const auto& [needed, capacity] :
       {std::pair<size_t, size_t>{33, 64}, {4096, 4096}, {4097, 8192}, {8192, 12288}}) {
    TString text = "kept";
    text.Reserve(false, needed);
    EXPECT_EQ(BlockSize(text), capacity + 36);
    EXPECT_EQ(At<uint32_t>(text, capacity + 32), 0xFDFDFDFD);
    EXPECT_EQ(text, "kept");
  }
}

TEST(TStringTest, CopiesOnWrite) {
  const TString original = "left";
  TString copy = original;
  EXPECT_EQ(copy + copy.c_str(), "leftleft");
  // The argument points into the string that is being written, so the old text must last until the
  // new one is complete.
  copy.Format("%s %ld", copy.c_str(), 5'000'000'000L);
  EXPECT_EQ(copy, "left 5000000000");
  EXPECT_EQ(original, "left");
  copy.Format(TString("%s"), "");
  EXPECT_EQ(copy.c_str(), TString::GetSharedEmpty());
}

TEST(TStringTest, SurvivesMoreCopiesThanItsCountHolds) {
  // The count has 16 bits and ends at 65,535. Dropping the copies must still bring it back to
  // exactly 1.
  std::vector<TString> copies(70'000, TString("shared"));
  copies.resize(1);
  EXPECT_EQ(At<uint16_t>(copies[0], 0), 1);
  EXPECT_EQ(copies[0], "shared");
}

}  // namespace
