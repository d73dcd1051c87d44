/*
 * Checks glyph lookup, line measuring, font loading and UTF-8 decoding. A lookup returns metrics
 * and atlas coordinates, and a character outside the baked range is added at that moment, which
 * raises the atlas version. Fonts that cannot be loaded come back as null, and malformed bytes as
 * replacement characters.
 */
#include "host/font.h"
#include "host/log.h"

#include <gtest/gtest.h>

namespace {

TEST(Font, DefaultFontBakesAsciiIntoTheAtlas) {
  auto font = host::Font::Default();
  ASSERT_NE(font, nullptr);
  const host::Glyph& a = font->GetGlyph(U'A');
  EXPECT_GT(a.advance, 0.f);
  EXPECT_GT(a.size.x, 0.f);
  EXPECT_LT(a.offset.y, 0.f);  // above the baseline
  EXPECT_GT(a.uvMax.x, a.uvMin.x);
  const host::Glyph& space = font->GetGlyph(U' ');
  EXPECT_GT(space.advance, 0.f);
  EXPECT_EQ(space.size.x, 0.f);
  // Size 96 doubles the glyph metrics, so they are kept at size 48: two advances and one kerning
  // pair, each times 2.
  EXPECT_NEAR(font->MeasureLine(U"AA", 96.f), 2.f * 2.f * a.advance + 2.f * font->Kerning(U'A', U'A'), 1e-3f);
  EXPECT_GT(font->Ascent(), 0.f);
  EXPECT_LT(font->Descent(), 0.f);
}

TEST(Font, MissingCharactersAndNewCharactersGrowTheAtlas) {
  auto font = host::Font::Default();
  ASSERT_NE(font, nullptr);
  const auto before = font->Atlas()->version;
  font->GetGlyph(U'\u00e9');  // not in the baked range
  EXPECT_GT(font->Atlas()->version, before);
  // A private-use code point the font lacks falls back to '?'.
  const host::Glyph& q = font->GetGlyph(U'?');
  const host::Glyph& missing = font->GetGlyph(U'\U000F0001');
  EXPECT_EQ(missing.advance, q.advance);
  EXPECT_EQ(missing.uvMin, q.uvMin);
}

TEST(Font, UnreadableFontIsReportedNotFatal) {
  host::LogCapture capture;
  EXPECT_EQ(host::Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(host::Font::Load("/etc/hostname"), nullptr);
}

TEST(Font, DecodeUtf8ReplacesMalformedSequences) {
  EXPECT_EQ(host::DecodeUtf8("a\xc3\xa9z"), U"a\u00e9z");
  // The literal is split because \xffb would be read as a single hex escape.
  EXPECT_EQ(host::DecodeUtf8("\xff" "b"), U"\uFFFDb");
  EXPECT_EQ(host::DecodeUtf8("\xe2\x82"), U"\uFFFD\uFFFD");  // truncated
  EXPECT_EQ(host::DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");  // overlong
}

}  // namespace
