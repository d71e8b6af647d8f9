/* A stand-in for the register vendor's library: every entry point that the wizard binds, doing
   nothing. Built with OMIT_PAIRING_INIT or OMIT_JSON_ECHO it lacks that one export. */
#if defined(_WIN32)
#define GMP_EXPORT __declspec(dllexport)
#else
/* Default visibility keeps each entry exported even when the build hides symbols by default. */
#define GMP_EXPORT __attribute__((visibility("default")))
#endif

/* Declares each entry with GMP_EXPORT, then defines it to take no arguments and return 0. The
   declaration before the definition is what carries the export attribute on both platforms. */
#define GMP_ENTRY(name)                                                                                                \
    GMP_EXPORT int name(void);                                                                                         \
    int name(void)                                                                                                     \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }

/* Every entry returns 0 whatever the caller expects. Only GMP_StartPairingInit and
   Json_FiscalPrinter_Echo can be left out; all the others are always built. */
GMP_ENTRY(FiscalPrinter_Echo)
#ifndef OMIT_PAIRING_INIT
GMP_ENTRY(GMP_StartPairingInit)
#endif
GMP_ENTRY(prepare_Start)
GMP_ENTRY(prepare_TicketHeader)
GMP_ENTRY(prepare_OptionFlags)
GMP_ENTRY(FiscalPrinter_MultipleCommand)
GMP_ENTRY(FiscalPrinter_GetHandle)
GMP_ENTRY(FiscalPrinter_Start)
GMP_ENTRY(FiscalPrinter_TicketHeader)
GMP_ENTRY(FiscalPrinter_OptionFlags)
GMP_ENTRY(FiscalPrinter_Close)
GMP_ENTRY(FiscalPrinter_ItemSale)
GMP_ENTRY(FiscalPrinter_Payment)
GMP_ENTRY(FiscalPrinter_PrintTotalsAndPayments)
GMP_ENTRY(FiscalPrinter_PrintBeforeMF)
GMP_ENTRY(FiscalPrinter_PrintTMF)
GMP_ENTRY(FiscalPrinter_VoidAll)
GMP_ENTRY(FiscalPrinter_GetTaxRates)
GMP_ENTRY(FiscalPrinter_GetDepartments)
GMP_ENTRY(FiscalPrinter_PrintUserMessage)
#ifndef OMIT_JSON_ECHO
GMP_ENTRY(Json_FiscalPrinter_Echo)
#endif
GMP_ENTRY(Json_GMP_StartPairingInit)
GMP_ENTRY(Json_FiscalPrinter_GetTaxRates)
