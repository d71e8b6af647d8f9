// Qt's own dialogs in Turkish.
#include "ui/QtTranslation.h"

#include "support/QtPrinting.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Builds a fresh box for each button, so each text reflects the translation loaded at the moment
// of the call; the ampersand of the keyboard mnemonic is removed before comparing.
TEST(QtTranslation, StandardButtonsSpeakTurkish)
{
    const auto buttonText = [](QMessageBox::StandardButton button) {
        QMessageBox box;
        box.setStandardButtons(button);
        return box.button(button)->text().remove('&');
    };
    EXPECT_EQ(buttonText(QMessageBox::Yes), "Yes") << "English until it is loaded";

    // Only the file name of the returned path is checked, so the test does not depend on where
    // Qt's translations are installed.
    EXPECT_EQ(QFileInfo(InstallQtTranslation()).fileName(), "qtbase_tr.qm");
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } cases[] = {
        {QMessageBox::Yes, "Evet"},
        {QMessageBox::No, "Hayır"},
        {QMessageBox::Ok, "Tamam"},
        {QMessageBox::Cancel, "İptal"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(buttonText(testCase.button), testCase.text);
}

} // namespace
