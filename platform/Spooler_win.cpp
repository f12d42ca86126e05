#include "Spooler_win.h"

#include "AnsiCodePage.h"
#include "SystemError_win.h"

#include <vector>

QStringList installedPrinterNames(const SpoolerApi &spooler) {
    constexpr DWORD kWhich = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    std::vector<BYTE> buffer;
    DWORD needed = 0;
    DWORD count = 0;
    // A printer added between the two calls makes the second one ask for more room again.
    while (!spooler.enumPrinters(kWhich, nullptr, 4, buffer.data(), DWORD(buffer.size()), &needed,
                                 &count)) {
        const DWORD error = GetLastError();
        if (error != ERROR_INSUFFICIENT_BUFFER)
            throwSystemError(error);
        buffer.resize(needed);
    }
    QStringList names;
    const auto *printers = reinterpret_cast<const PRINTER_INFO_4A *>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        names << fromAnsi(printers[i].pPrinterName);
    return names;
}

void purgePrinterJobs(const SpoolerApi &spooler, const std::string &ansiPrinterName) {
    // Deleting another user's jobs needs the right to administer the printer.
    PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE};
    std::string name = ansiPrinterName; // the call takes a writable name
    HANDLE printer = nullptr;
    if (!spooler.openPrinter(name.data(), &printer, &access))
        throwSystemError(GetLastError());
    const bool purged = spooler.setPrinter(printer, 0, nullptr, PRINTER_CONTROL_PURGE);
    const DWORD error = GetLastError();
    spooler.closePrinter(printer);
    if (!purged)
        throwSystemError(error);
}
