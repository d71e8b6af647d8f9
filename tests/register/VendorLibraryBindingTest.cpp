/*
 * Checks what VendorLibraryBinding writes to its log sink. A probe program runs in a child process
 * with the library search path pointed at a chosen folder. Each line of its output is split into a
 * time prefix and a message, and the messages are compared as a whole list. With no library, the
 * load failure comes first, followed by one missing-function line per slot in a fixed order. With
 * a library variant, only the ready line and the slots it lacks appear. WriteLog is also checked
 * directly for its time-prefix format.
 */
#include "register/VendorLibraryBinding.h"

#include "base/DiagnosticLog.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the probe with LD_LIBRARY_PATH set to `libraryFolder` (PATH on Windows) and the C locale where
// the environment chooses it; returns the messages of its log lines after checking their time prefix.
QStringList BindingLog(const QString& libraryFolder)
{
    // The probe starts from the parent's own environment and only the search path and locale
    // variables are overridden.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraryFolder);
#ifdef _WIN32
    // Windows looks for a DLL named without a folder along PATH, after the program's own folder.
    environment.insert(QStringLiteral("PATH"),
                       QDir::toNativeSeparators(libraryFolder) + QLatin1Char(';') + environment.value("PATH"));
    // The time is written in the user's format, which no variable changes on Windows.
    const QLocale probeLocale = QLocale::system();
#else
    // LC_ALL=C makes the probe write its times in the C locale, so they parse with the same
    // QLocale::c() format used here.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const QLocale probeLocale = QLocale::c();
#endif
    const QString timeFormat = TimeFormatWithoutZone(probeLocale.timeFormat(QLocale::LongFormat));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(BINDING_PROBE_EXE), {});
    // If it times out, the check fails but whatever output the probe wrote so far is still
    // examined.
    EXPECT_TRUE(probe.waitForFinished(10000));
    // Text written on Windows ends its lines with CR LF.
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).replace("\r\n", "\n").split('\n', Qt::SkipEmptyParts);
    QStringList messages;
    for (const QString& line : lines) {
        // A line without " : " is kept whole as its message, so an unexpected line shows up in the
        // list comparison.
        const qsizetype separator = line.indexOf(QStringLiteral(" : "));
        EXPECT_TRUE(separator > 0 && probeLocale.toTime(line.left(separator), timeFormat).isValid())
            << line.toStdString();
        // Skips the three characters of " : ". In "10:15:02 : DLL Yüklemede Hata !", the separator
        // sits at index 8, so the message starts at index 11.
        messages.append(separator > 0 ? line.mid(separator + 3) : line);
    }
    return messages;
}

QString MissingSlot(const char* slot)
{
    return QStringLiteral("Fonksiyon (%1) Yüklemede Hata !").arg(slot);
}

TEST(VendorLibraryBinding, WithoutTheLibraryLogsTheLoadFailureAndEverySlotInCheckOrder)
{
    QTemporaryDir emptyFolder;
    QStringList expected = {QStringLiteral("DLL Yüklemede Hata !")};
    // The expected list is compared in order, so these names must follow the order in which the
    // binding reports missing slots.
    for (const char* slot : {"fnc_prepare_Start",
                             "fnc_prepare_TicketHeader",
                             "fnc_prepare_OptionFlags",
                             "fnc_FiscalPrinter_MultipleCommand",
                             "fnc_FiscalPrinter_Payment",
                             "fnc_FiscalPrinter_PrintTotalsAndPayments",
                             "fnc_FiscalPrinter_PrintBeforeMF",
                             "fnc_FiscalPrinter_PrintTMF",
                             "fnc_FiscalPrinter_PrintUserMessage",
                             "fjson_Echo",
                             "FJson_GMP_StartPairingInit",
                             "fJson_FiscalPrinter_GetTaxRates",
                             "GMP_StartPairingInitEx",
                             "FiscalPrinter_GetHandle",
                             "FiscalPrinter_Start",
                             "FiscalPrinter_TicketHeader",
                             "FiscalPrinter_OptionFlags",
                             "FiscalPrinter_Close",
                             "fnc_FiscalPrinter_ItemSale",
                             "fnc_FiscalPrinter_Echo",
                             "fnc_FiscalPrinter_VoidAll",
                             "fnc_FiscalPrinter_GetTaxRates",
                             "fnc_FiscalPrinter_GetDepartments"})
        expected.append(MissingSlot(slot));
    // 24 is the load-failure line plus 23 slot lines. This guards the list itself against a slot
    // being dropped or duplicated.
    ASSERT_EQ(expected.size(), 24);
    EXPECT_EQ(BindingLog(emptyFolder.path()), expected);
}

TEST(VendorLibraryBinding, ALoadedLibraryLogsReadyAndOnlyTheSlotsItLacks)
{
    const struct {
        const char* variant;
        QStringList expected;
    } cases[] = {
        {"complete", {QStringLiteral("DLL bağlantısı hazır")}},
        {"no-pairing-init", {QStringLiteral("DLL bağlantısı hazır"), MissingSlot("GMP_StartPairingInitEx")}},
        {"no-json-echo", {QStringLiteral("DLL bağlantısı hazır"), MissingSlot("fjson_Echo")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BindingLog(QStringLiteral(GMP_SMART_DIR "/") + c.variant), c.expected) << c.variant;
}

TEST(VendorLibraryBinding, WriteLogAppendsTheTimeAndTheMessageToTheSink)
{
    QStringList log;
    VendorLibraryBinding binding([&log](const QString& line) { log.append(line); });
    // Drops the lines written while the constructor bound the library, so only the two WriteLog
    // lines below are counted.
    log.clear();

    // An empty message still gives a line ending in " : ". Chopping those three characters must
    // leave a time that parses alone.
    binding.WriteLog(QString());
    binding.WriteLog(QStringLiteral("Eşleşme başarısız"));

    ASSERT_EQ(log.size(), 2);
    // WriteLog runs in this process, so its time follows the system locale rather than the C
    // locale the probe is given.
    const QLocale locale = QLocale::system();
    const QString format = TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat));
    ASSERT_TRUE(log[0].endsWith(QStringLiteral(" : "))) << log[0].toStdString();
    EXPECT_TRUE(locale.toTime(log[0].chopped(3), format).isValid()) << log[0].toStdString();
    EXPECT_TRUE(log[1].endsWith(QStringLiteral(" : Eşleşme başarısız"))) << log[1].toStdString();
}

} // namespace
