// The spooler calls behind the print queues, as a table a test can fill with its own stand-ins:
// the purge's order of calls matters and cannot be watched on a real spooler.
#pragma once

#include <QStringList>

#include <string>

#include <windows.h>

#include <winspool.h> // needs windows.h first

struct SpoolerApi {
    decltype(&EnumPrintersA) enumPrinters = &EnumPrintersA;
    decltype(&OpenPrinterA) openPrinter = &OpenPrinterA;
    decltype(&SetPrinterA) setPrinter = &SetPrinterA;
    decltype(&ClosePrinter) closePrinter = &ClosePrinter;
};

// Local printers and printer connections, in the order the spooler lists them.
QStringList installedPrinterNames(const SpoolerApi &spooler);

// Deletes every job of the printer; throws std::runtime_error with the system's message.
void purgePrinterJobs(const SpoolerApi &spooler, const std::string &ansiPrinterName);
