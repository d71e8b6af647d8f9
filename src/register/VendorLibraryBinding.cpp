/*
 * Loads the register vendor's shared library when constructed, fills each entry slot with the
 * export of the matching name and writes to the log whether the library and each export were
 * found. A table pairs each slot, as a pointer to member, with the name the log uses and the
 * export to look up. The constructor walks that table twice: once to fill every slot, then once to
 * report the empty ones. Every line goes through WriteLog, which stamps it with the time and hands
 * it to the sink given at construction. The library handle is kept until destruction, when it goes
 * back to the loader.
 */
#include "register/VendorLibraryBinding.h"

#include "base/DiagnosticLog.h"
#include "platform/library_loader.h"
#include "register/ConnectorFiles.h"

#include <array>

namespace {

// One row of the table: the member to fill, the name logged when it stays empty, and the export to
// look up. For several rows the two names differ; for example, fjson_Echo is looked up as
// Json_FiscalPrinter_Echo.
struct Slot {
    VendorLibraryBinding::EntryPoint VendorLibraryBinding::*member;
    const char* slotName;   // the name the log uses
    const char* exportName; // the name looked up in the library
};

// Turns the member name itself into the log name by stringizing it, so the logged name and the
// member cannot drift apart.
#define BINDING_SLOT(slot, exportName)                                                                                 \
    Slot                                                                                                               \
    {                                                                                                                  \
        &VendorLibraryBinding::slot, #slot, exportName                                                                 \
    }

// The slots in the order the log checks them.
const std::array<Slot, 23> CheckedSlots = {
    BINDING_SLOT(fnc_prepare_Start, "prepare_Start"),
    BINDING_SLOT(fnc_prepare_TicketHeader, "prepare_TicketHeader"),
    BINDING_SLOT(fnc_prepare_OptionFlags, "prepare_OptionFlags"),
    BINDING_SLOT(fnc_FiscalPrinter_MultipleCommand, "FiscalPrinter_MultipleCommand"),
    BINDING_SLOT(fnc_FiscalPrinter_Payment, "FiscalPrinter_Payment"),
    BINDING_SLOT(fnc_FiscalPrinter_PrintTotalsAndPayments, "FiscalPrinter_PrintTotalsAndPayments"),
    BINDING_SLOT(fnc_FiscalPrinter_PrintBeforeMF, "FiscalPrinter_PrintBeforeMF"),
    BINDING_SLOT(fnc_FiscalPrinter_PrintTMF, "FiscalPrinter_PrintTMF"),
    BINDING_SLOT(fnc_FiscalPrinter_PrintUserMessage, "FiscalPrinter_PrintUserMessage"),
    BINDING_SLOT(fjson_Echo, "Json_FiscalPrinter_Echo"),
    BINDING_SLOT(FJson_GMP_StartPairingInit, "Json_GMP_StartPairingInit"),
    BINDING_SLOT(fJson_FiscalPrinter_GetTaxRates, "Json_FiscalPrinter_GetTaxRates"),
    BINDING_SLOT(GMP_StartPairingInitEx, "GMP_StartPairingInit"),
    BINDING_SLOT(FiscalPrinter_GetHandle, "FiscalPrinter_GetHandle"),
    BINDING_SLOT(FiscalPrinter_Start, "FiscalPrinter_Start"),
    BINDING_SLOT(FiscalPrinter_TicketHeader, "FiscalPrinter_TicketHeader"),
    BINDING_SLOT(FiscalPrinter_OptionFlags, "FiscalPrinter_OptionFlags"),
    BINDING_SLOT(FiscalPrinter_Close, "FiscalPrinter_Close"),
    BINDING_SLOT(fnc_FiscalPrinter_ItemSale, "FiscalPrinter_ItemSale"),
    BINDING_SLOT(fnc_FiscalPrinter_Echo, "FiscalPrinter_Echo"),
    BINDING_SLOT(fnc_FiscalPrinter_VoidAll, "FiscalPrinter_VoidAll"),
    BINDING_SLOT(fnc_FiscalPrinter_GetTaxRates, "FiscalPrinter_GetTaxRates"),
    BINDING_SLOT(fnc_FiscalPrinter_GetDepartments, "FiscalPrinter_GetDepartments"),
};

#undef BINDING_SLOT

} // namespace

VendorLibraryBinding::VendorLibraryBinding(LogSink logSink) : m_logSink(std::move(logSink))
{
    m_library = platform::LoadSharedLibrary(connector_files::VendorLibrary);
    WriteLog(m_library ? QStringLiteral("DLL bağlantısı hazır") : QStringLiteral("DLL Yüklemede Hata !"));
    // Every lookup runs before any slot is reported, so all failure lines follow the library line
    // together, in table order and not in the order the members are declared.
    for (const Slot& slot : CheckedSlots)
        this->*slot.member = platform::FindLibraryExport(m_library, slot.exportName);
    // Each empty slot gets its own line, so a library that lacks three exports produces three
    // failure lines.
    for (const Slot& slot : CheckedSlots)
        if (!(this->*slot.member))
            WriteLog(QStringLiteral("Fonksiyon (%1) Yüklemede Hata !").arg(QLatin1String(slot.slotName)));
}

VendorLibraryBinding::~VendorLibraryBinding()
{
    platform::FreeSharedLibrary(m_library);
}

void VendorLibraryBinding::WriteLog(const QString& message)
{
    // Without a sink, the message is dropped rather than kept for later.
    if (m_logSink)
        m_logSink(TimeStampedLine(message));
}
