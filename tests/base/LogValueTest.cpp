/*
 * Checks LogValueCleaner, which prepares a value for the log. It replaces each configured secret
 * with **** and removes control characters except the tab.
 */
#include "base/LogValue.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

TEST(LogValueCleaner, MasksTheSecretsInAValue)
{
    struct Case {
        QStringList secrets;
        QString value;
        QString logged;
    };
    // A secret is still masked when control characters split it inside the value. An empty secret,
    // or one made only of control characters, masks nothing.
    const Case cases[] = {
        {{"4913"}, "hata: PWD=4913;UID=lorvane", "hata: PWD=****;UID=lorvane"},
        {{"gizli", "s3"}, "gizli gizli s3", "**** **** ****"},
        {{"gizli", "gizli2"}, "PWD=gizli2", "PWD=****"}, // the longer one whole, not "****2"
        {{""}, "boş şifre maskelenmez", "boş şifre maskelenmez"},
        // A control character inside the password in the value does not keep it from being masked.
        {{"gizli"}, QString("PWD=giz") + QChar(0x1B) + "li", "PWD=****"},
        {{QString(QChar(0x07))}, "yalnız denetim karakterinden şifre", "yalnız denetim karakterinden şifre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        LogValueCleaner cleaner;
        cleaner.SetSecrets(c.secrets);
        EXPECT_EQ(cleaner.Cleaned(c.value), c.logged);
    }
}

TEST(LogValueCleaner, DropsControlCharactersButKeepsTabsAndLetters)
{
    const QString forged = QString("\x1B[32mEşleşme başarılı\x1B[0m") + QChar(0) + "\a\v\f\r\n" + QChar(0x7F) +
                           QChar(0x8D) + QChar(0x9B) + "\tİĞÜŞÇÖ ığüşçö €";
    // ESC, NUL, BEL, VT, FF, CR, LF, DEL and the C1 characters 0x8D and 0x9B are removed. The
    // printable remainder of each escape sequence stays.
    EXPECT_EQ(LogValueCleaner().Cleaned(forged), "[32mEşleşme başarılı[0m\tİĞÜŞÇÖ ığüşçö €");
}

} // namespace
