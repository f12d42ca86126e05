#include "SystemServices.h"

#include "AnsiCodePage.h"
#include "Spooler_win.h"

QStringList SystemPrintQueues::names() {
    return installedPrinterNames(SpoolerApi{});
}

void SystemPrintQueues::purgeAllJobs(const QString &queueName) {
    purgePrinterJobs(SpoolerApi{}, toAnsi(queueName));
}
