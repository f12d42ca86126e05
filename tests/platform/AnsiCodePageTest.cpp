// The ANSI code page of this OS, GBK: characters that only GBK has, beyond GB2312, both ways.
#include "AnsiCodePage.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, CharactersBeyondGb2312BothWays) {
    const std::pair<const char16_t *, std::string> cases[] = {
        {u"喆", "\x86\xb4"},
        {u"體", "\xf3\x77"},
        {u"€", "\x80"},
        {u"A喆體€z", "A\x86\xb4\xf3\x77\x80z"},
    };
    for (const auto &[text, bytes] : cases) {
        const QString characters = QString::fromUtf16(text);
        SCOPED_TRACE(characters.toStdString());
        EXPECT_EQ(toAnsi(characters), bytes);
        EXPECT_EQ(fromAnsi(bytes), characters);
    }
}

TEST(AnsiCodePage, WhatTheCodePageLacksBecomesAQuestionMarkAndBadBytesAReplacement) {
    EXPECT_EQ(toAnsi(QStringLiteral("a\U0001F600b")), "a?b");
    // Characters Windows would swap for a look-alike of the code page: GBK's "à" and "μ".
    EXPECT_EQ(toAnsi(QStringLiteral("\u00C0\u00B5")), "??");
    EXPECT_EQ(fromAnsi("a\x81"), QStringLiteral("a\uFFFD"));
}
