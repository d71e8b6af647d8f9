// What the FreeTDS ODBC driver really sends for the typed connection values: the real driver connects
// to a loopback stand-in server that takes its LOGIN7 packet apart.
#include "db/DatabaseConnection.h"
#include "support/TdsResponder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// SetUp points the environment at FreeTDS on the responder's port. Every attempt reuses the
// connection name "test", which the destructor closes.
class FreeTdsLogin : public testing::Test {
protected:
    void SetUp() override { UseFreeTdsOn(env, responder.Port()); }
    ~FreeTdsLogin() override { CloseNamedConnection("test"); }

    ConnectResult Connect(const ConnectionValues& values) { return OpenNamedConnection("test", values); }

    TestEnvironment env;
    TdsResponder responder;
};

TEST_F(FreeTdsLogin, TypedValuesArriveExactlyAndAddNoAttribute)
{
    // Each value carries a character that connection-string syntax treats specially ("}", ";",
    // "=", a leading "{", end blanks or non-ASCII letters). The driver must still deliver it
    // unchanged in the login packet.
    const ConnectionValues cases[] = {
        {"127.0.0.1", "Lorvane", "lorvane", "4913"},
        {"127.0.0.1", "Lorvane", "lorvane", "p}w"},               // a real password with "}"
        {"127.0.0.1", "Lorvane", "lorvane", "a}}b}"},             // and with doubled and closing ones
        {"127.0.0.1", "Lorvane", "lorvane", "x;Database=master"}, // ";" is carried, not read as a separator
        {"127.0.0.1", "Ecz;Port=1", "ali=veli", "{abc"},          // "=" and a leading "{"
        {"127.0.0.1", "Lorvane", " ali ", " şifre Ğüİı "},        // blanks at both ends, Turkish letters
        {"127.0.0.1", "Eczane Ana", "kullanıcı", " p} "},         // "}" with blanks at the ends
        {"127.0.0.1", "Eczane Ana", "kullanıcı", "p=w;UID=sa"},
    };
    for (const ConnectionValues& typed : cases) {
        // Counting before and after each attempt proves exactly one login reached the responder
        // per case.
        const int before = int(responder.Logins().size());
        const ConnectResult result = Connect(typed);
        // The responder refuses every login, so success is judged by what it captured, not by
        // result.ok.
        EXPECT_FALSE(result.ok);
        const QList<TdsResponder::Login> logins = responder.Logins();
        // The ASSERT stops the loop, since logins.last() would otherwise check an older login.
        ASSERT_EQ(logins.size(), before + 1) << typed.password.toStdString() << ": " << result.error.toStdString();
        const TdsResponder::Login& login = logins.last();
        EXPECT_EQ(login.user.toStdString(), typed.user.toStdString());
        EXPECT_EQ(login.password.toStdString(), typed.password.toStdString());
        EXPECT_EQ(login.database.toStdString(), typed.database.toStdString());
        EXPECT_EQ(login.server.toStdString(), "127.0.0.1");
        // The refusal text shows that the driver got as far as the server's login step instead of
        // failing locally.
        EXPECT_NE(result.error.indexOf("Login failed for user"), -1) << result.error.toStdString();
    }
}

TEST_F(FreeTdsLogin, ValuesTheDriverCannotCarryAreRefusedWithoutConnecting)
{
    // This is the shared tail of the messages for a value mixing ";" with braces or starting with
    // "{".
    const QString braceWithSemicolon = "\";\" ya da başta \"{\" varsa \"}\" kullanılamaz.";
    const struct {
        ConnectionValues typed;
        QString error;
    } cases[] = {
        {{"127.0.0.1", "Lorvane", "lorvane", "a};UID=sa;X={b"},
         "\"Şifre\" değeri sürücüye iletilemez: " + braceWithSemicolon},
        {{"127.0.0.1", "Lorvane", "lorvane", "x};Database=master;X={y"},
         "\"Şifre\" değeri sürücüye iletilemez: " + braceWithSemicolon},
        {{"127.0.0.1", "Lorvane", "u};Port=1;X={", "4913"},
         "\"Kullanıcı Adı\" değeri sürücüye iletilemez: " + braceWithSemicolon},
        {{"127.0.0.1", "{Lorvane}", "lorvane", "4913"},
         "\"Database\" değeri sürücüye iletilemez: " + braceWithSemicolon},
        {{"127.0.0.1;Port=1}", "Lorvane", "lorvane", "4913"},
         "\"Server\" değeri sürücüye iletilemez: " + braceWithSemicolon},
        {{"127.0.0.1", "Lorvane", "lorvane", "gizli.DSN"},
         "\"Şifre\" değeri sürücüye iletilemez: \".dsn\" ifadesi kullanılamaz."},
        {{"127.0.0.1", "Lorvane", "lorvane", QString("ab") + QChar(0) + "c"},
         "\"Şifre\" değeri sürücüye iletilemez: NUL (0) karakteri kullanılamaz."},
    };
    // Each refusal names the field it concerns, and the expected text is compared exactly.
    for (const auto& [typed, error] : cases) {
        const ConnectResult result = Connect(typed);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.toStdString(), error.toStdString());
    }
    // No case reached the responder, so the values are refused before the driver ever connects.
    EXPECT_EQ(responder.Connections(), 0);
}

} // namespace
