/*
 * Checks ShortenLongLines. Lines of exactly MessageLineLimit units stay as they are. A longer line
 * is cut to the limit with one ellipsis, keeping both ends. A cut through characters of two UTF-16
 * units leaves no lone surrogate.
 */
#include "app/MessageText.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(ShortenLongLines, CutsOnlyLinesBeyondTheLimitAndNeverSplitsACharacter)
{
    const QString atLimit(MessageLineLimit, QLatin1Char('a'));
    EXPECT_EQ(ShortenLongLines(atLimit), atLimit);
    EXPECT_EQ(ShortenLongLines(atLimit + QStringLiteral("\n") + atLimit), atLimit + QStringLiteral("\n") + atLimit);

    // One unit over the limit: the result is the limit long, begins with the a's, ends with the
    // extra b, and has the ellipsis between.
    const QString cut = ShortenLongLines(atLimit + QStringLiteral("b"));
    EXPECT_EQ(cut.size(), MessageLineLimit);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("aaa")));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("aab")));
    EXPECT_EQ(cut.count(QChar(0x2026)), 1);

    // Characters outside the basic plane (two UTF-16 units each) on both sides of the cut.
    QString wide;
    for (int i = 0; i < MessageLineLimit; ++i)
        wide += QString::fromUcs4(U"\U0001F600");
    const QString wideCut = ShortenLongLines(wide);
    EXPECT_LE(wideCut.size(), MessageLineLimit);
    EXPECT_EQ(wideCut.toUcs4().count(0xFFFD), 0);
    for (qsizetype i = 0; i < wideCut.size(); ++i) {
        if (wideCut.at(i).isHighSurrogate()) {
            ASSERT_LT(i + 1, wideCut.size());
            EXPECT_TRUE(wideCut.at(++i).isLowSurrogate()) << i;
        } else {
            EXPECT_FALSE(wideCut.at(i).isLowSurrogate()) << i;
        }
    }
}

} // namespace
