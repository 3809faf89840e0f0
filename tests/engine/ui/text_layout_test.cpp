// Text layout: measuring, breaking into lines, alignment in the box, best fit, UTF-8.
#include "engine/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/utf8.hpp"

using namespace eng;

namespace {
// Every glyph 10 wide at size 10 (1 em), lines 20 apart: numbers are easy to follow.
class EvenMetrics : public FontMetrics {
public:
    float Advance(char32_t, float size) const override { return size; }
    float LineHeight(float size) const override { return 2 * size; }
};
const EvenMetrics kEven;

std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (auto& line : l.lines) out.push_back(line.text);
    return out;
}

TextSettings Size10(TextAnchor a = TextAnchor::UpperLeft, bool wrap = true) {
    TextSettings s;
    s.fontSize = 10;
    s.alignment = a;
    s.wrapping = wrap;
    return s;
}

TEST(TextLayout, MeasuresCodepointsNotBytes) {
    EXPECT_FLOAT_EQ(MeasureText("abc", 10, kEven), 30);
    EXPECT_FLOAT_EQ(MeasureText("héllo €5", 10, kEven), 80);  // é and € are 2 and 3 bytes
    EXPECT_FLOAT_EQ(MeasureText("", 10, kEven), 0);
    // The default approximation: 0.55 em a glyph, 1.2 em a line.
    EXPECT_FLOAT_EQ(MeasureText("abcd", 20), 44);
    EXPECT_FLOAT_EQ(FontMetrics::current().LineHeight(20), 24);
}

TEST(TextLayout, WrapsBeforeTheWordThatWouldOverflow) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{
             {"one two three", 130, {"one two three"}},
             {"one two three", 90, {"one two", "three"}},
             {"one two three", 70, {"one two", "three"}},
             {"one two three", 60, {"one", "two", "three"}},
             {"one   two", 50, {"one", "two"}},            // spaces at the break are dropped
             {"abcdefghij", 40, {"abcd", "efgh", "ij"}},   // one long word breaks between letters
             {"a\nb c\n\nd", 100, {"a", "b c", "", "d"}},  // hard breaks always break
             {"žluťoučký kůň", 90, {"žluťoučký", "kůň"}},
         }) {
        EXPECT_EQ(Lines(LayoutText(c.text, Size10(), {c.width, 100}, kEven)), c.lines)
            << c.text << " @" << c.width;
    }
    // Without wrapping only hard breaks count.
    EXPECT_EQ(Lines(LayoutText("one two\nthree", Size10(TextAnchor::UpperLeft, false), {20, 100}, kEven)),
              (std::vector<std::string>{"one two", "three"}));
    EXPECT_TRUE(LayoutText("", Size10(), {100, 100}, kEven).lines.empty());
}

TEST(TextLayout, AlignmentPlacesEachLineInTheBox) {
    struct Case {
        TextAnchor a;
        float x0, x1;  // left edges of "abcd" (40 wide) and "ab" (20 wide) in a 100-wide box
        float top;     // top of the first line in a 100-high box; the block is 40 high
    };
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, 0, 0, 100}, Case{TextAnchor::UpperCenter, 30, 40, 100},
          Case{TextAnchor::UpperRight, 60, 80, 100}, Case{TextAnchor::MiddleLeft, 0, 0, 70},
          Case{TextAnchor::MiddleCenter, 30, 40, 70}, Case{TextAnchor::MiddleRight, 60, 80, 70},
          Case{TextAnchor::LowerLeft, 0, 0, 40}, Case{TextAnchor::LowerCenter, 30, 40, 40},
          Case{TextAnchor::LowerRight, 60, 80, 40}}) {
        TextLayout l = LayoutText("abcd\nab", Size10(c.a), {100, 100}, kEven);
        ASSERT_EQ(l.lines.size(), 2u);
        int a = static_cast<int>(c.a);
        EXPECT_FLOAT_EQ(l.lines[0].x, c.x0) << a;
        EXPECT_FLOAT_EQ(l.lines[1].x, c.x1) << a;
        EXPECT_FLOAT_EQ(l.lines[0].top, c.top) << a;
        EXPECT_FLOAT_EQ(l.lines[1].top, c.top - 20) << a;
        EXPECT_EQ(l.size, (Vec2{40, 40}));
    }
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s = Size10(TextAnchor::MiddleCenter);
    s.bestFit = true;
    s.minSize = 4;
    s.maxSize = 30;
    // "12345" at size n is 5n wide and 2n high: a 100 x 30 box fits size 15 on one line.
    TextLayout l = LayoutText("12345", s, {100, 30}, kEven);
    EXPECT_FLOAT_EQ(l.fontSize, 15);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"12345"}));
    // Two words in a tall narrow box: wrapping lets a bigger size fit than one line would.
    l = LayoutText("aa bb", s, {40, 150}, kEven);
    EXPECT_FLOAT_EQ(l.fontSize, 20);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"aa", "bb"}));
    // Nothing fits: the smallest size is used.
    EXPECT_FLOAT_EQ(LayoutText("12345", s, {5, 5}, kEven).fontSize, 4);
}

TEST(Utf8, DecodesEditsAndCutsWholeCodepoints) {
    std::string s = "aé€😀";  // 1, 2, 3 and 4 bytes
    EXPECT_EQ(Utf8::Length(s), 4u);
    size_t i = 0;
    std::vector<char32_t> cps;
    while (i < s.size()) cps.push_back(Utf8::Next(s, i));
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'é', U'€', U'😀'}));
    std::string round;
    for (char32_t cp : cps) Utf8::Append(round, cp);
    EXPECT_EQ(round, s);

    EXPECT_EQ(Utf8::Prefix(s, 2), "aé");
    EXPECT_EQ(Utf8::Prefix(s, 9), s);
    Utf8::PopBack(s);
    EXPECT_EQ(s, "aé€");
    Utf8::PopBack(s);
    EXPECT_EQ(s, "aé");

    // Broken input: a lone continuation byte and a cut-off sequence each count as one.
    std::string bad = "x\x80y\xE2\x82";
    EXPECT_EQ(Utf8::Length(bad), 5u);
    Utf8::PopBack(bad);
    EXPECT_EQ(bad, "x\x80y\xE2");
}

TEST(Utf8, TextRebuiltFromDecodedCodepointsIsAlwaysValid) {
    const std::string kFffd = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes, rebuilt;
    };
    const Case cases[] = {
        {"A\xED\xA0\x80", "A" + kFffd + kFffd + kFffd},       // a lone high surrogate
        {"\xED\xBF\xBF", kFffd + kFffd + kFffd},              // a lone low surrogate
        {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // past U+10FFFF
        {"\xF7\xBF\xBF\xBF", kFffd + kFffd + kFffd + kFffd},  // far past it
        {"\xC0\xAF", kFffd + kFffd},                          // an overlong slash
        {"\xE0\x80\xAF", kFffd + kFffd + kFffd},              // an overlong slash in three
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},             // U+10FFFF itself is fine
        {"\xED\x9F\xBF", "\xED\x9F\xBF"},                     // so is U+D7FF
    };
    for (const Case& c : cases) {
        std::string rebuilt;
        for (size_t i = 0; i < c.bytes.size();) Utf8::Append(rebuilt, Utf8::Next(c.bytes, i));
        EXPECT_EQ(rebuilt, c.rebuilt) << testing::PrintToString(c.bytes);
    }
    for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        std::string out;
        Utf8::Append(out, cp);
        EXPECT_EQ(out, kFffd) << static_cast<uint32_t>(cp);
    }
}
}  // namespace
