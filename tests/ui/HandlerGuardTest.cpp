/*
 * Tests HandlerGuard, which runs a window's handlers so that an exception is caught and shown
 * rather than escaping. It also puts off a close of that window while a handler runs. Errors are
 * recorded by ScriptedDialogs when one exists and are otherwise shown in a modal QMessageBox. Long
 * lines are cut in the middle to at most 200 characters. The closing signal reports a close that
 * was put off; the window then really closes once the running handler has returned.
 */
#include "ui/HandlerGuard.h"

#include "support/ScriptedDialogs.h"
#include "support/Wait.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(HandlerGuard, ErrorIsShownAndTheRestOfTheHandlerSkipped)
{
    ScriptedDialogs dialogs;
    QWidget window;
    // The guard is tied to a window, here one that is never shown.
    HandlerGuard handlers(&window);
    bool rest = false;
    EXPECT_NO_THROW(handlers.Run([&] {
        throw std::runtime_error("Bağlantı koptu");
        rest = true;
    }));
    EXPECT_FALSE(rest);
    // Errors() gives the recorded error texts in order.
    EXPECT_EQ(dialogs.Errors(), QStringList{"Bağlantı koptu"});

    // An int is caught as well as a std::exception.
    EXPECT_NO_THROW(handlers.Run([] { throw 42; }));
    EXPECT_EQ(dialogs.Errors().size(), 2);

    handlers.Run([] {});
    EXPECT_EQ(dialogs.Errors().size(), 2);
}

TEST(HandlerGuard, WithoutScriptedAnswersTheTextAppearsInAMessageBox)
{
    QWidget window;
    HandlerGuard handlers(&window);
    QString shown;
    // Queued before Run because the box blocks in its own event loop; this callback reads and
    // accepts it so that Run can return.
    WhenIdle([&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    handlers.Run([] { throw std::runtime_error("Tablo bulunamadı"); });
    EXPECT_EQ(shown, "Tablo bulunamadı");
}

TEST(HandlerGuard, AVeryLongValueIsCutAndEveryLineKeepsItsEnd)
{
    const QString path =
        QStringLiteral("/home/eczane/") + QString(10000, QLatin1Char('x')) + QStringLiteral("/GMP.XML");
    const QString text =
        QStringLiteral("Yapılandırma dosyası yazılamadı: ") + path + QStringLiteral(" (Disk dolu)\nİkinci satır");
    QWidget window;
    HandlerGuard handlers(&window);
    QString shown;
    WhenIdle([&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    handlers.Run([&] { throw std::runtime_error(text.toStdString()); });
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // The first line is cut in the middle with an ellipsis, U+2026, to at most 200 characters; the
    // tail holding the file name and the reason is kept.
    EXPECT_LE(lines[0].size(), 200);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Yapılandırma dosyası yazılamadı: /home/eczane/xxx")));
    EXPECT_TRUE(lines[0].contains(QChar(0x2026)));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("xxx/GMP.XML (Disk dolu)")));
    EXPECT_EQ(lines[1], QStringLiteral("İkinci satır"));

    // Constructed after the box case so the next error is recorded rather than shown; it must
    // equal the text the box showed.
    ScriptedDialogs dialogs; // what the scripted error display in other tests gets is cut as well
    handlers.Run([&] { throw std::runtime_error(text.toStdString()); });
    EXPECT_EQ(dialogs.Errors(), QStringList{shown});
}

TEST(HandlerGuard, WindowClosedWhileAHandlerWaitsClosesOnceItHasReturned)
{
    auto* window = new QWidget;
    // With WA_DeleteOnClose a real close deletes the window, which the QPointer alive then reports
    // as null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* handlers = new HandlerGuard(window);
    const QPointer<QWidget> alive(window);
    QSignalSpy closing(handlers, &HandlerGuard::closing);
    window->show();
    bool hiddenButThere = false;
    handlers->Run([&] {
        // The zero-delay timer fires inside the wait below, as a close by the user would while the
        // handler is still running.
        QTimer::singleShot(0, [window] { window->close(); }); // the user, while the handler waits
        // closing is emitted when the guard puts the close off; the handler waits for it.
        WaitUntil([&] { return closing.count() > 0; });
        ProcessEvents();
        // While still inside Run, the window must be hidden but not yet deleted.
        hiddenButThere = !alive.isNull() && !window->isVisible();
    });
    EXPECT_TRUE(hiddenButThere);
    // Once Run has returned, the put-off close goes through and WA_DeleteOnClose deletes the
    // window.
    EXPECT_TRUE(WaitUntil([&] { return alive.isNull(); }));

    QWidget idle;
    HandlerGuard idleHandlers(&idle);
    QSignalSpy idleClosing(&idleHandlers, &HandlerGuard::closing);
    idle.show();
    // With no handler running, the close is not put off, so closing is never emitted.
    idle.close(); // no handler runs: closes at once
    EXPECT_FALSE(idle.isVisible());
    EXPECT_EQ(idleClosing.count(), 0);
}

} // namespace
