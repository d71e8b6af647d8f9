/*
 * Checks the Windows-1254 codec in cp1254. It covers encoding and decoding of text, reporting
 * characters the code page cannot hold, and splitting its bytes into lines at CR LF, CR or LF.
 */
#include "base/Cp1254.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1254, TurkishLettersMapBothWays)
{
    const QString text = QStringLiteral("ĞÜŞİÖÇ ğüşıöç € “x”");
    const QByteArray bytes("\xD0\xDC\xDE\xDD\xD6\xC7 \xF0\xFC\xFE\xFD\xF6\xE7 \x80 \x93x\x94");
    EXPECT_EQ(cp1254::Encode(text), bytes);
    EXPECT_EQ(cp1254::Decode(bytes), text);
}

TEST(Cp1254, EveryByteRoundTrips)
{
    // Every one of the 256 byte values is decoded and encoded back. The same bytes and a true ok
    // show that no byte decodes to a character the encoder refuses or maps elsewhere.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    bool ok = false;
    EXPECT_EQ(cp1254::Encode(cp1254::Decode(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp1254, UnrepresentableCharactersAreReported)
{
    // ok starts true so the test sees Encode set it to false. The unrepresentable character
    // becomes '?' and the rest is kept.
    bool ok = true;
    EXPECT_EQ(cp1254::Encode(QStringLiteral("a\u0416b"), &ok), QByteArray("a?b")); // Cyrillic Zhe
    EXPECT_FALSE(ok);
    EXPECT_FALSE(cp1254::CanEncode(QStringLiteral("ð"))); // Icelandic eth: 0xF0 is ğ here
    // A four-byte UTF-8 sequence is refused as well.
    EXPECT_FALSE(cp1254::CanEncode(QString::fromUtf8("\xF0\x9F\x98\x80")));
    EXPECT_TRUE(cp1254::CanEncode(QStringLiteral("İstanbul Eczanesi")));
}

TEST(Cp1254, LinesSplitAtEveryKindOfLineBreak)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"bir", {"bir"}},
        {"bir\r\niki\ruc\ndort", {"bir", "iki", "uc", "dort"}},
        {"bir\r\n", {"bir"}}, // a break at the end starts no further line
        {"\r\n\r\n", {"", ""}},
        {"\n\r", {"", ""}}, // LF then CR: two breaks, not one
        {"\xDE\xFEk\r\n", {QStringLiteral("Şşk")}},
    };
    // An empty input still yields one empty line, and each break counts once, with CR LF taken as
    // a single break.
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(SplitCp1254Lines(bytes), lines) << bytes.toStdString();
}

} // namespace
