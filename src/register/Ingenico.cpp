/*
 * Binds the vendor library when constructed. It loads the library by its bare name, fills 23
 * function-pointer members from the exports, writes one log line for each export that was not
 * found, and frees the library when destroyed. Each log line goes through WriteLog, which stamps
 * it with the system locale's long time format without its zone field and passes it to the
 * optional sink. TimeFormatWithoutZone is the helper that removes that field.
 */
#include "register/Ingenico.h"

#include "platform/library_loader.h"

#include <QLocale>
#include <QTime>
#include <array>

namespace {

// Pairs a pointer-to-member of TIngenico with the two names it is known by, so one table drives
// both the lookup and the log.
struct Slot {
    TIngenico::EntryPoint TIngenico::*member;
    const char* slotName;   // the name the log uses
    const char* exportName; // the name looked up in the library
};

// Turns the member name into a string for the log, so slotName always matches the member it
// describes.
#define INGENICO_SLOT(slot, exportName)                                                                                \
    Slot                                                                                                               \
    {                                                                                                                  \
        &TIngenico::slot, #slot, exportName                                                                            \
    }

// The slots in the order the log checks them.
const std::array<Slot, 23> CheckedSlots = {
    INGENICO_SLOT(fnc_prepare_Start, "prepare_Start"),
    INGENICO_SLOT(fnc_prepare_TicketHeader, "prepare_TicketHeader"),
    INGENICO_SLOT(fnc_prepare_OptionFlags, "prepare_OptionFlags"),
    INGENICO_SLOT(fnc_FiscalPrinter_MultipleCommand, "FiscalPrinter_MultipleCommand"),
    INGENICO_SLOT(fnc_FiscalPrinter_Payment, "FiscalPrinter_Payment"),
    INGENICO_SLOT(fnc_FiscalPrinter_PrintTotalsAndPayments, "FiscalPrinter_PrintTotalsAndPayments"),
    INGENICO_SLOT(fnc_FiscalPrinter_PrintBeforeMF, "FiscalPrinter_PrintBeforeMF"),
    INGENICO_SLOT(fnc_FiscalPrinter_PrintTMF, "FiscalPrinter_PrintTMF"),
    INGENICO_SLOT(fnc_FiscalPrinter_PrintUserMessage, "FiscalPrinter_PrintUserMessage"),
    INGENICO_SLOT(fjson_Echo, "Json_FiscalPrinter_Echo"),
    INGENICO_SLOT(FJson_GMP_StartPairingInit, "Json_GMP_StartPairingInit"),
    INGENICO_SLOT(fJson_FiscalPrinter_GetTaxRates, "Json_FiscalPrinter_GetTaxRates"),
    INGENICO_SLOT(GMP_StartPairingInitEx, "GMP_StartPairingInit"),
    INGENICO_SLOT(FiscalPrinter_GetHandle, "FiscalPrinter_GetHandle"),
    INGENICO_SLOT(FiscalPrinter_Start, "FiscalPrinter_Start"),
    INGENICO_SLOT(FiscalPrinter_TicketHeader, "FiscalPrinter_TicketHeader"),
    INGENICO_SLOT(FiscalPrinter_OptionFlags, "FiscalPrinter_OptionFlags"),
    INGENICO_SLOT(FiscalPrinter_Close, "FiscalPrinter_Close"),
    INGENICO_SLOT(fnc_FiscalPrinter_ItemSale, "FiscalPrinter_ItemSale"),
    INGENICO_SLOT(fnc_FiscalPrinter_Echo, "FiscalPrinter_Echo"),
    INGENICO_SLOT(fnc_FiscalPrinter_VoidAll, "FiscalPrinter_VoidAll"),
    INGENICO_SLOT(fnc_FiscalPrinter_GetTaxRates, "FiscalPrinter_GetTaxRates"),
    INGENICO_SLOT(fnc_FiscalPrinter_GetDepartments, "FiscalPrinter_GetDepartments"),
};

#undef INGENICO_SLOT

} // namespace

TIngenico::TIngenico(LogSink logSink) : m_logSink(std::move(logSink))
{
    m_library = platform::LoadSharedLibrary("GmpSmartDLL.dll");
    WriteLog(m_library ? QStringLiteral("DLL bağlantısı hazır") : QStringLiteral("DLL Yüklemede Hata !"));
    // Every lookup runs before the first missing-export line is logged, so the misses appear
    // together in the log, in table order.
    for (const Slot& slot : CheckedSlots)
        this->*slot.member = platform::FindLibraryExport(m_library, slot.exportName);
    for (const Slot& slot : CheckedSlots)
        if (!(this->*slot.member))
            WriteLog(QStringLiteral("Fonksiyon (%1) Yüklemede Hata !").arg(QLatin1String(slot.slotName)));
}

TIngenico::~TIngenico()
{
    platform::FreeSharedLibrary(m_library);
}

void TIngenico::WriteLog(const QString& message)
{
    const QLocale locale = QLocale::system();
    const QString time =
        locale.toString(QTime::currentTime(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    // Without a sink, the line is formatted and then dropped.
    if (m_logSink)
        m_logSink(time + QStringLiteral(" : ") + message);
}

QString TimeFormatWithoutZone(const QString& format)
{
    QString result;
    bool quoted = false;
    // A single quote switches quoting on or off and is itself kept. Outside quotes each 't' (the
    // zone field) is dropped; inside quotes it is literal text. For example, "HH:mm:ss t" becomes
    // "HH:mm:ss ", which simplified() trims to "HH:mm:ss".
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result.append(c);
    }
    return result.simplified();
}
