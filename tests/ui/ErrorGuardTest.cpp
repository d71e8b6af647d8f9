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
    EXPECT_NO_THROW(Guarded(nullptr, [&] {
        throw std::runtime_error("Bağlantı koptu");
        rest = true;
    }));
    EXPECT_FALSE(rest);
    EXPECT_EQ(dialogs.errors, QStringList{"Bağlantı koptu"});

    EXPECT_NO_THROW(Guarded(nullptr, [] { throw 42; }));
    EXPECT_EQ(dialogs.errors.size(), 2);

    Guarded(nullptr, [] {});
    EXPECT_EQ(dialogs.errors.size(), 2);
}

TEST(ErrorGuard, WithoutAResponderTheTextAppearsInAMessageBox)
{
    QString shown;
    WhenIdle([&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    Guarded(nullptr, [] { throw std::runtime_error("Tablo bulunamadı"); });
    EXPECT_EQ(shown, "Tablo bulunamadı");
}

} // namespace
