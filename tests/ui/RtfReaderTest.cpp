/*
 * Checks rtf::Read, which parses RTF bytes into a QTextDocument, and rtf::LoadFile, which loads a
 * resource into a document owned by a given object, against small snippets, malformed input and
 * the bundled licence agreement. Describe reduces a document to one compact string of paragraphs
 * and formatted runs, so a whole expected result fits in one table row. The agreement tests check
 * the raw resource as seven-bit RTF with balanced groups, then its decoded text and formatting,
 * its display in a read-only editor, and that every third truncation and 500 randomly damaged
 * copies read without crashing.
 */
#include "ui/RtfReader.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A document in short: paragraphs joined by "¶", a formatted run as [flags:text] where the flags
// are b (bold), i (italic), u (underline) and the point size; a line break shows as "⏎".
QString Describe(const QTextDocument& document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QString flags;
            // Any weight at or above Bold counts, so heavier weights also show as b.
            if (format.fontWeight() >= QFont::Bold)
                flags += 'b';
            if (format.fontItalic())
                flags += 'i';
            if (format.fontUnderline())
                flags += 'u';
            // The size appears only when the run sets one, so text in the default size and style
            // has no flags at all, as "Merhaba" shows.
            if (format.hasProperty(QTextFormat::FontPointSize))
                flags += QString::number(format.fontPointSize());
            QString text = fragment.text();
            // Qt keeps a line break inside a paragraph as QChar::LineSeparator; making it visible
            // lets the tab-and-line-break case tell it from a paragraph end.
            text.replace(QChar::LineSeparator, QStringLiteral("⏎"));
            // Plain runs are written bare, so neighbouring fragments join up: a{\b kal\'fdn}c is
            // expected as a[b:kalın]c.
            paragraph += flags.isEmpty() ? text : QStringLiteral("[%1:%2]").arg(flags, text);
        }
        paragraphs << paragraph;
    }
    return paragraphs.join(QStringLiteral("¶"));
}

QString DescribeRtf(const QByteArray& rtf)
{
    QTextDocument document;
    // A fresh document per call, so no format carries over from one case to the next.
    rtf::Read(rtf, &document);
    return Describe(document);
}

struct Case {
    const char* what;
    QByteArray rtf;
    QString expected;
};

TEST(RtfReader, SnippetsGiveTheirTextAndFormatting)
{
    const Case cases[] = {
        {"plain text", R"({\rtf1 Merhaba})", "Merhaba"},
        {"paragraphs; the closing \\par adds none", R"({\rtf1 bir\par iki\par})", "bir¶iki"},
        {"bold is scoped to its group", R"({\rtf1 a{\b kal\'fdn}c})", "a[b:kalın]c"},
        {"toggles with a zero parameter", R"({\rtf1 \b a\b0 b\i c\i0\ul d\ulnone e})", "[b:a]b[i:c][u:d]e"},
        {"\\plain resets the character format", R"({\rtf1 \b\i x\plain y})", "[bi:x]y"},
        {"font size in half points", R"({\rtf1 \fs28 Ba\'fel\'fdk\fs17 g\'f6vde})", "[14:Başlık][8.5:gövde]"},
        {"code page 1254 letters", R"({\rtf1 \'d0\'dc\'de\'dd\'d6\'c7 \'f0\'fc\'fe\'fd\'f6\'e7 \'80\'93})",
         "ĞÜŞİÖÇ ğüşıöç €“"},
        {"\\u skips one fallback character", R"({\rtf1 \u304?stanbul})", "İstanbul"},
        {"an escape is one fallback character", R"({\rtf1 Ye\u351\'feil})", "Yeşil"},
        {"\\uc sets the fallback length", R"({\rtf1\uc2\u8364 EUx\uc0\u287 g})", "€xğg"},
        {"negative \\u and surrogate pairs", R"({\rtf1 \u-32768?\u-10179?\u-8704?})", "\u8000😀"},
        {"a group end stops the fallback", R"({\rtf1 {\uc3\u305 a}b})", "ıb"},
        {"skipped destinations",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}})"
         R"({\info{\title Gizli}}{\*\bilinmeyen gizli}{\*\fldinst HYPERLINK}g\'f6r\'fcn\'fcr})",
         "görünür"},
        {"escaped backslash and braces", R"({\rtf1 a\\b\{c\}})", "a\\b{c}"},
        {"tab and line break", R"({\rtf1 a\tab b\line c})", "a\tb⏎c"},
        {"Word's quotes and dashes", R"({\rtf1 \ldblquote x\rdblquote  \endash  \lquote y\rquote})", "“x” – ‘y’"},
        {"unknown control words are ignored", R"({\rtf1 \foo12 x\bar-3 y\zz})", "xy"},
        {"one blank ends a control word, the next is text", R"({\rtf1 \b  iki})", "[b: iki]"},
        {"line breaks of the file are no text", "{\\rtf1 bir\r\niki}", "biriki"},
        {"backslash-newline is a paragraph", "{\\rtf1 bir\\\niki}", "bir¶iki"},
        {"binary data is skipped", R"({\rtf1 a\bin3 {}}b})", "ab"},
    };
    // The description is printed on failure, so a mismatch names the rule it broke.
    for (const Case& c : cases)
        EXPECT_EQ(DescribeRtf(c.rtf), c.expected) << c.what;
}

TEST(RtfReader, MalformedInputKeepsWhatCanBeRead)
{
    // Ten thousand nested groups around x, then y after all of them close; both letters must
    // survive the depth.
    const QByteArray deep = QByteArray(10000, '{') + "x" + QByteArray(10000, '}') + "y";
    const Case cases[] = {
        {"extra closing braces", R"({\rtf1 a}}b})", "ab"},
        {"unclosed groups", R"({\rtf1 {\b a)", "[b:a]"},
        {"escape cut after one digit", R"({\rtf1 a\'f)", "a"},
        {"escape cut before its digits", R"({\rtf1 a\')", "a"},
        {"escape without hex digits", R"({\rtf1 a\'zzb})", "azzb"},
        {"trailing backslash", R"({\rtf1 a\)", "a"},
        {"\\u cut at the end", R"({\rtf1 a\u)", "a"},
        {"\\bin longer than the rest", R"({\rtf1 a\bin999 bc})", "a"},
        {"huge parameters are clamped", R"({\rtf1 \fs99999999999999999 x\li-99999999999 y})", "[1638:xy]"},
        {"\\u beyond 16 bits", R"({\rtf1 \u99999?a\u-99999?b})", "ab"},
        {"a lone surrogate is dropped", R"({\rtf1 \u-10179?a\u-8704?b})", "ab"},
        {"control characters are dropped",
         QByteArray("{\\rtf1 a\x01\x00"
                    "b\\u7?c}",
                    17),
         "abc"},
        {"groups nested very deeply", deep, "xy"},
        {"empty input", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeRtf(c.rtf), c.expected) << c.what;
}

TEST(RtfReader, ParagraphFormatBelongsToTheParagraphItEnds)
{
    QTextDocument document;
    rtf::Read(R"({\rtf1 \qc\sa120 ortada\par\pard sola\par\qj\li284\fi-284\sb60 girinti\par\qr {\pard\ql a}b\par})",
              &document);
    // The closing \par adds no empty block, so there are four paragraphs.
    ASSERT_EQ(document.blockCount(), 4);
    const QTextBlockFormat centred = document.findBlockByNumber(0).blockFormat();
    EXPECT_EQ(centred.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Spacing is divided by 15: \sa120 gives 120 / 15 = 8 here, \sb60 gives 4 below, and \li284
    // gives 284 / 15.
    EXPECT_DOUBLE_EQ(centred.bottomMargin(), 8);
    // \pard clears the first paragraph's centring and spacing, so the second is left-aligned with
    // no bottom margin.
    const QTextBlockFormat plain = document.findBlockByNumber(1).blockFormat();
    EXPECT_EQ(plain.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(plain.bottomMargin(), 0);
    const QTextBlockFormat indented = document.findBlockByNumber(2).blockFormat();
    EXPECT_EQ(indented.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 284 / 15.0);
    // \fi-284 gives a negative first-line indent equal and opposite to the left margin.
    EXPECT_DOUBLE_EQ(indented.textIndent(), -284 / 15.0);
    EXPECT_DOUBLE_EQ(indented.topMargin(), 4);
    // \pard inside a group ends with the group: the paragraph is right-aligned at its \par.
    EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(RtfReader, FontAndColourTablesApply)
{
    QTextDocument document;
    rtf::Read(R"({\rtf1\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fnil{\*\panose 0}Tahoma;}})"
              R"({\colortbl;\red128\green0\blue0;\red1\green2\blue3;}a\f1\cf1 b\cf9 c\plain d})",
              &document);
    QStringList families;
    QList<QColor> colours;
    // Walks the fragments of the only paragraph: a in the default font of \deff0, b after \f1 and
    // \cf1, c after \cf9, d after \plain.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        families << format.fontFamilies().toStringList().join(',');
        colours << (format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor());
    }
    EXPECT_EQ(families, QStringList({"Arial", "Tahoma", "Tahoma", "Arial"}));
    // Colour table entry 0 is empty, so \cf1 is 128,0,0; \cf9 lies beyond the table and sets no
    // colour, and \plain drops the colour and goes back to font 0.
    EXPECT_EQ(colours, QList<QColor>({QColor(), QColor(128, 0, 0), QColor(), QColor()}));
}

QByteArray AgreementBytes()
{
    // If the open fails readAll gives an empty array, so the callers' checks fail instead of
    // crashing.
    QFile file(QStringLiteral(":/LISANS"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(RtfReader, AgreementIsSevenBitRtfOfCodePage1254)
{
    const QByteArray bytes = AgreementBytes();
    EXPECT_TRUE(bytes.startsWith(R"({\rtf1\ansi\ansicpg1254)"));
    EXPECT_TRUE(bytes.contains(R"({\fonttbl)"));
    EXPECT_TRUE(bytes.contains(R"({\colortbl)"));
    EXPECT_TRUE(bytes.contains(R"(\u)"));
    int depth = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Every byte must be below 0x80, so letters outside ASCII must be written as escapes.
        ASSERT_LT(byte, 0x80) << "at " << i;
        if (byte == '\\')
            ++i; // an escaped brace does not count
        else if (byte == '{')
            ++depth;
        else if (byte == '}')
            --depth;
        ASSERT_GE(depth, 0) << "at " << i;
    }
    EXPECT_EQ(depth, 0);
}

TEST(RtfReader, AgreementDecodesToTurkishTextWithoutControlWords)
{
    QObject owner;
    // The document is owned by owner, which keeps it alive for the rest of the test.
    const QTextDocument& document = *rtf::LoadFile(QStringLiteral(":/LISANS"), &owner);
    const QString text = document.toPlainText();

    EXPECT_TRUE(text.startsWith(QStringLiteral("SON KULLANICI LİSANS SÖZLEŞMESİ\n"))) << text.left(80).toStdString();
    for (const char* phrase : {"Lisansın Verilmesi", "Kısıtlamalar", "Mali Kayıtlar ve Eczacının Sorumluluğu",
                               "veritabanında", "Garanti Verilmemesi", "Sorumluluğun Sınırlandırılması", "Sona Ermesi",
                               "Türkiye Cumhuriyeti kanunlarına tabidir", "“Kabul ediyorum”"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
    for (const char* leftover : {"\\", "{", "}", "?", "rtf", "Arial", "Ravendo2 Son", "panose"})
        EXPECT_FALSE(text.contains(QLatin1String(leftover))) << leftover;

    // Headings bold and larger than the body, at least one italic passage.
    bool italic = false;
    double titleSize = 0;
    double bodySize = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The first fragment of each block stands for that block's character format.
        const QTextCharFormat format = block.begin().fragment().charFormat();
        if (block.text().startsWith(QStringLiteral("SON KULLANICI")))
            titleSize = format.fontPointSize();
        if (block.text().startsWith(QStringLiteral("Bu Sözleşme, Ravendo2")))
            bodySize = format.fontPointSize();
        if (block.text() == QStringLiteral("2. Kısıtlamalar")) {
            EXPECT_GE(format.fontWeight(), QFont::Bold);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it)
            italic = italic || it.fragment().charFormat().fontItalic();
    }
    // The title must be larger than the first body paragraph, and that paragraph must have been
    // found with a size set.
    EXPECT_GT(titleSize, bodySize);
    EXPECT_GT(bodySize, 0);
    EXPECT_TRUE(italic);
}

TEST(RtfReader, AgreementShowsFromItsBeginningInAReadOnlyBox)
{
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(501, 309);
    edit.show();
    // LoadFile gets the editor as owner, which the last check expects to see as the document's
    // parent.
    edit.setDocument(rtf::LoadFile(QStringLiteral(":/LISANS"), &edit));
    // Lets layout run so the scroll range is set before it is read.
    QApplication::processEvents();
    EXPECT_GT(edit.verticalScrollBar()->maximum(), 0); // longer than the box
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.document()->parent(), &edit);
}

TEST(RtfReader, MissingFileIsAnError)
{
    // A resource path that does not exist throws std::runtime_error instead of giving a document.
    EXPECT_THROW(rtf::LoadFile(QStringLiteral(":/YOK"), nullptr), std::runtime_error);
}

// Truncations of the real document (every third length) read without a crash, and its text is the start of the
// whole text (up to the last character, where a cut \uN parameter may stand for another letter).
TEST(RtfReader, TruncatedAgreementReadsAsItsBeginning)
{
    const QByteArray bytes = AgreementBytes();
    QTextDocument whole;
    rtf::Read(bytes, &whole);
    const QString full = whole.toPlainText();
    // Cuts at 0, 3, 6 and so on up to the full size, each read into a new document.
    for (qsizetype length = 0; length < bytes.size(); length += 3) {
        QTextDocument document;
        rtf::Read(bytes.left(length), &document);
        const QString text = document.toPlainText();
        ASSERT_TRUE(full.startsWith(text.chopped(text.isEmpty() ? 0 : 1))) << "cut at " << length;
    }
}

TEST(RtfReader, RandomlyDamagedAgreementNeverCrashes)
{
    const QByteArray bytes = AgreementBytes();
    const QByteArray noise = R"({}\'0123456789abfuc-* ;)";
    // A fixed seed damages the file the same way on every run, so a crash can be reproduced.
    QRandomGenerator random(1254);
    for (int round = 0; round < 500; ++round) {
        QByteArray damaged = bytes;
        // Twenty edits per round, each overwriting or inserting one character of noise with equal
        // chance; noise holds braces, backslash, quote, digits and letters that make up RTF
        // syntax.
        for (int change = 0; change < 20; ++change) {
            const auto at = random.bounded(static_cast<int>(damaged.size()));
            const char c = noise[random.bounded(static_cast<int>(noise.size()))];
            if (random.bounded(2) == 0)
                damaged[at] = c;
            else
                damaged.insert(at, c);
        }
        QTextDocument document;
        // Only the absence of a crash is checked; the resulting document is not inspected.
        rtf::Read(damaged, &document);
    }
}

} // namespace
