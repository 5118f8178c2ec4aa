// Record texts in Windows-1252: the euro and its neighbours, "?" for what it cannot hold, and
// every byte back as it was.
#include "core/record/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, TextsBothWays) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"Mand001", "Mand001"},
        {u"Caf\u00E9 \u20AC", "Caf\xE9 \x80"},
        {u"\u201CQuoted\u201D \u2013 \u2026", "\x93Quoted\x94 \x96 \x85"},
        {u"\u0160\u0161\u017D\u017E\u0178\u0152\u0153\u2122", "\x8A\x9A\x8E\x9E\x9F\x8C\x9C\x99"},
        {u"\u00FF\u00A0", "\xFF\xA0"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeWindows1252(c.text), c.bytes);
        EXPECT_EQ(DecodeWindows1252(c.bytes), c.text);
    }
}

TEST(Windows1252, WhatItCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(EncodeWindows1252(u"Caf\u00E9 \u20AC \u03A9mega"), "Caf\xE9 \x80 ?mega");
    EXPECT_EQ(EncodeWindows1252(u"\u0100\u4E2D\u0080\u009F"), "????");
    // A character outside the basic plane is one character: one "?".
    EXPECT_EQ(EncodeWindows1252(u"a\U0001F600b"), "a?b");
    // A lone half of a surrogate pair is no character the code page holds.
    EXPECT_EQ(EncodeWindows1252(std::u16string{u'a', char16_t{0xD800}, u'b'}), "a?b");
}

TEST(Windows1252, EveryByteComesBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::u16string text = DecodeWindows1252(all);
    ASSERT_EQ(text.size(), std::size_t{256});
    EXPECT_EQ(EncodeWindows1252(text), all);
    EXPECT_EQ(text[0x81], u'\u0081'); // undefined in the code page: kept as its control
    EXPECT_EQ(text[0x80], u'\u20AC');
}
