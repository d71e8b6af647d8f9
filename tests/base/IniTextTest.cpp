/*
 * Tests the INI reader and writer. ini::Parse turns raw bytes into a Document of sections, entries
 * and faults, each tagged with its 1-based line number. ini::ValueText writes a value so that
 * Parse reads it back unchanged. The helpers flatten entries and fault lines into plain lists so
 * whole results compare in one assertion.
 */
#include "base/IniText.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Plain copy of an entry's fields with defaulted equality, so lists of entries compare directly
// and print per field.
struct Read {
    QString section;
    QString key;
    QString value;
    int line;
    bool operator==(const Read&) const = default;
};

QList<Read> Entries(const ini::Document& document)
{
    QList<Read> entries;
    for (const ini::Entry& entry : document.entries)
        entries.append({entry.section, entry.key, entry.value, entry.line});
    return entries;
}

QList<int> FaultLines(const ini::Document& document)
{
    QList<int> lines;
    for (const ini::Fault& fault : document.faults)
        lines << fault.line;
    return lines;
}

TEST(IniText, ValuesAreTakenAsWrittenWithTheirLines)
{
    // Covers a UTF-8 byte-order mark, both comment markers, CR LF and LF endings, and blanks
    // trimmed around key and value. It also covers one pair of outer quotes stripped to keep inner
    // blanks, and an unmatched quote kept as literal text.
    const ini::Document document = ini::Parse("\xEF\xBB\xBF; yorum\r\n"
                                              "# başka yorum\r\n"
                                              "\r\n"
                                              "[Bağlantı]\r\n"
                                              "  Kullanıcı Adı  =  lorvane  \r\n"
                                              "Şifre = a;b,c\\d=e \"f\" %g\n"
                                              "Server = \"  boşluklu  \"\n"
                                              "Database =\n"
                                              "[ Yazarkasa ]\n"
                                              "Sicil No = \"\"tırnaklı\"\"\n"
                                              "Not = \"yarım\n");
    EXPECT_TRUE(document.faults.isEmpty());
    ASSERT_EQ(document.sections.size(), 2);
    EXPECT_EQ(document.sections[0].name, "Bağlantı");
    EXPECT_EQ(document.sections[1].name, "Yazarkasa");
    EXPECT_EQ(document.sections[1].line, 9);
    EXPECT_EQ(Entries(document), (QList<Read>{
                                     {"Bağlantı", "Kullanıcı Adı", "lorvane", 5},
                                     {"Bağlantı", "Şifre", "a;b,c\\d=e \"f\" %g", 6},
                                     {"Bağlantı", "Server", "  boşluklu  ", 7},
                                     {"Bağlantı", "Database", "", 8},
                                     {"Yazarkasa", "Sicil No", "\"tırnaklı\"", 10},
                                     {"Yazarkasa", "Not", "\"yarım", 11},
                                 }));
}

TEST(IniText, LinesThatAreNeitherEntryNorSectionAreFaultsByLine)
{
    QByteArray text = "[Yazarkasa\n"                   // 1: unclosed section
                      "Sicil No\n"                     // 2: no "="
                      " = değer\n"                     // 3: no key
                      "IP adresi = 1\n"                // 4: fine
                      "Ad = \xC4\n";                   // 5: not UTF-8
    // The NUL is appended on its own because a string literal would end at it.
    text.append("Boş = a").append('\0').append("b\n"); // 6: a NUL
    text.append("[Departmanlar]\n");                   // 7: fine
    const ini::Document document = ini::Parse(text);
    EXPECT_EQ(FaultLines(document), (QList<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(document.entries.size(), 1);
    EXPECT_EQ(document.sections.size(), 1);
}

TEST(IniText, Utf16FileIsOneFault)
{
    const ini::Document document = ini::Parse(QByteArray("\xFF\xFE[\0a\0]\0", 8));
    ASSERT_EQ(FaultLines(document), QList<int>{1});
    EXPECT_TRUE(document.faults[0].text.contains("UTF-8"));
}

TEST(IniText, ValueTextReadsBackUnchanged)
{
    // These values are ones a plain write would lose: outer blanks, quotes, comment characters, an
    // equals sign, a leading tab and the empty string.
    for (const QString& value : {QString("İLAÇ - %10"), QString(" AV01 "), QString("\"x\""), QString("a \"b\" c"),
                                 QString(), QString("; yorum değil"), QString("a=b"), QString("\tsekme")}) {
        SCOPED_TRACE(value.toStdString());
        const ini::Document document = ini::Parse(("[B]\nAnahtar = " + ini::ValueText(value) + "\n").toUtf8());
        ASSERT_EQ(document.entries.size(), 1);
        EXPECT_EQ(document.entries[0].value, value);
    }
    // A line break cannot be carried on one INI line, so ValueText throws rather than writing it.
    EXPECT_THROW(ini::ValueText("iki\nsatır"), std::invalid_argument);
}

} // namespace
