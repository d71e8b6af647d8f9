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
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    bool ok = false;
    EXPECT_EQ(cp1254::Encode(cp1254::Decode(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp1254, UnrepresentableCharactersAreReported)
{
    bool ok = true;
    EXPECT_EQ(cp1254::Encode(QStringLiteral("a\u0416b"), &ok), QByteArray("a?b")); // Cyrillic Zhe
    EXPECT_FALSE(ok);
    EXPECT_FALSE(cp1254::CanEncode(QStringLiteral("ð"))); // Icelandic eth: 0xF0 is ğ here
    EXPECT_FALSE(cp1254::CanEncode(QString::fromUtf8("\xF0\x9F\x98\x80")));
    EXPECT_TRUE(cp1254::CanEncode(QStringLiteral("İstanbul Eczanesi")));
}

} // namespace
