/*
 * Checks conversions between code page 437, UTF-8 and Windows-1252, including characters the
 * target set lacks.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace qvt {
namespace {

TEST(Cp437, LiteralsAndRuntimeConversionAgree) {
  EXPECT_EQ(" è"_pc, std::string_view("\x20\x8A", 2));
  EXPECT_EQ(FromUtf8("perché «PC»"), "perch\x82 \xAEPC\xAF");
  EXPECT_EQ(ToUtf8("\xC9\xCD\xBB\x18"), "╔═╗↑");
  EXPECT_EQ(FromUtf8(ToUtf8(std::string(1, '\x01'))), "\x01");
}

TEST(Cp437, StrayBytesAreLatin1AndUnknownCharactersAQuestionMark) {
  EXPECT_EQ(FromUtf8("\xE8"), "\x8A");  // a Latin-1 è in a UTF-8 text
  EXPECT_EQ(FromUtf8("€"), "?");
  // B3 is a box-drawing line, which Windows-1252 lacks, so only the è survives.
  EXPECT_EQ(ToWindows1252("\x8A\xB3"), "\xE8?");
}

}  // namespace
}  // namespace qvt
