#pragma once

#include <QString>
#include <functional>

// The binding of the register vendor's library GmpSmartDLL.dll, which writes what it finds to the diagnostic log.
//
// Construction loads the library by its bare name, looks up its entry points and logs whether the
// library and each entry point were found. No entry point is ever called: the connector program uses
// the library in a process of its own, so the binding only records whether a usable library is there.
// A missing library or entry point never stops the wizard.
class VendorLibraryBinding {
public:
    // Receives each finished log line; the wizard appends it to its diagnostic log. The sink must
    // stay callable for as long as WriteLog may be called.
    using LogSink = std::function<void(const QString& line)>;
    using EntryPoint = void*;

    explicit VendorLibraryBinding(LogSink logSink);
    ~VendorLibraryBinding(); // hands the library back to the loader
    VendorLibraryBinding(const VendorLibraryBinding&) = delete;
    VendorLibraryBinding& operator=(const VendorLibraryBinding&) = delete;

    // Appends the line "<time> : <message>", the time of day in the user's long time format.
    void WriteLog(const QString& message);

    bool IsLoaded() const { return m_library != nullptr; }

    // The entry slots, named as the log names them; each empty when its export is missing.
    EntryPoint fnc_FiscalPrinter_Echo = nullptr;
    EntryPoint GMP_StartPairingInitEx = nullptr;
    EntryPoint fnc_prepare_Start = nullptr;
    EntryPoint fnc_prepare_TicketHeader = nullptr;
    EntryPoint fnc_prepare_OptionFlags = nullptr;
    EntryPoint fnc_FiscalPrinter_MultipleCommand = nullptr;
    EntryPoint FiscalPrinter_GetHandle = nullptr;
    EntryPoint FiscalPrinter_Start = nullptr;
    EntryPoint FiscalPrinter_TicketHeader = nullptr;
    EntryPoint FiscalPrinter_OptionFlags = nullptr;
    EntryPoint FiscalPrinter_Close = nullptr;
    EntryPoint fnc_FiscalPrinter_ItemSale = nullptr;
    EntryPoint fnc_FiscalPrinter_Payment = nullptr;
    EntryPoint fnc_FiscalPrinter_PrintTotalsAndPayments = nullptr;
    EntryPoint fnc_FiscalPrinter_PrintBeforeMF = nullptr;
    EntryPoint fnc_FiscalPrinter_PrintTMF = nullptr;
    EntryPoint fnc_FiscalPrinter_VoidAll = nullptr;
    EntryPoint fnc_FiscalPrinter_GetTaxRates = nullptr;
    EntryPoint fnc_FiscalPrinter_GetDepartments = nullptr;
    EntryPoint fnc_FiscalPrinter_PrintUserMessage = nullptr;
    EntryPoint fjson_Echo = nullptr;
    EntryPoint FJson_GMP_StartPairingInit = nullptr;
    EntryPoint fJson_FiscalPrinter_GetTaxRates = nullptr;

private:
    void* m_library = nullptr;
    LogSink m_logSink;
};
