/*
 * Tests Guarded, which runs a callable and turns any exception it throws into an error display
 * instead of letting it escape. While a ScriptedDialogs object exists, the text is recorded in its
 * errors list. Without one, a real QMessageBox is shown, and the tests accept it from a callback
 * queued with WhenIdle. Long lines are shortened before either display.
 */
#include "ui/ErrorGuard.h"

#include "support/ScriptedDialogs.h"
#include "support/Wait.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ErrorGuard, ErrorIsShownAndTheRestOfTheHandlerSkipped)
{
    ScriptedDialogs dialogs;
    bool rest = false;
    // A null parent is accepted; the throw ends the callable, so the assignment after it never
    // runs.
    EXPECT_NO_THROW(Guarded(nullptr, [&] {
        throw std::runtime_error("Bağlantı koptu");
        rest = true;
    }));
    EXPECT_FALSE(rest);
    EXPECT_EQ(dialogs.errors, QStringList{"Bağlantı koptu"});

    // An exception that is not a std::exception, such as an int, is caught too and counts as one
    // more error.
    EXPECT_NO_THROW(Guarded(nullptr, [] { throw 42; }));
    EXPECT_EQ(dialogs.errors.size(), 2);

    // A callable that returns normally shows nothing.
    Guarded(nullptr, [] {});
    EXPECT_EQ(dialogs.errors.size(), 2);
}

TEST(ErrorGuard, WithoutAResponderTheTextAppearsInAMessageBox)
{
    QString shown;
    // Queued before Guarded because the message box blocks in its own event loop; this callback
    // runs inside that loop, reads the text and accepts the box so that Guarded can return.
    WhenIdle([&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    Guarded(nullptr, [] { throw std::runtime_error("Tablo bulunamadı"); });
    EXPECT_EQ(shown, "Tablo bulunamadı");
}

TEST(ErrorGuard, AVeryLongValueIsCutAndEveryLineKeepsItsEnd)
{
    // 10000 characters put the first line far beyond 200, while the second line is short and must
    // come through whole.
    const QString path =
        QStringLiteral("/home/eczane/") + QString(10000, QLatin1Char('x')) + QStringLiteral("/GMP.XML");
    const QString text =
        QStringLiteral("Yapılandırma dosyası yazılamadı: ") + path + QStringLiteral(" (Disk dolu)\nİkinci satır");
    QString shown;
    WhenIdle([&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    Guarded(nullptr, [&] { throw std::runtime_error(text.toStdString()); });
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_LE(lines[0].size(), 200);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Yapılandırma dosyası yazılamadı: /home/eczane/xxx")));
    // U+2026 is the ellipsis put where the middle of the line was cut; the start and the end
    // survive.
    EXPECT_TRUE(lines[0].contains(QChar(0x2026)));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("xxx/GMP.XML (Disk dolu)")));
    EXPECT_EQ(lines[1], QStringLiteral("İkinci satır"));

    // Created after the box check so this call is recorded in dialogs.errors; the recorded text
    // must equal the shortened text the box showed.
    ScriptedDialogs dialogs; // what the error display's stand-in in other tests gets is cut as well
    Guarded(nullptr, [&] { throw std::runtime_error(text.toStdString()); });
    EXPECT_EQ(dialogs.errors, QStringList{shown});
}

} // namespace
