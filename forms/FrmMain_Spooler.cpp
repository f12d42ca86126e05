#include "FrmMain.h"
#include "ui_FrmMain.h"

#include <stdexcept>

namespace {

// The queue at index of the list the caller looked it up in; indexes are only good for the
// list they came from, so a later, shifted listing can never point a purge at another queue.
QString OpenPrinterByIndex(const QStringList &printers, qsizetype index) {
    if (index < 0 || index >= printers.size())
        throw std::runtime_error("The printer name is invalid.");
    return printers[index];
}

void PurgePrinterByIndex(PrintQueues &queues, const QStringList &printers, qsizetype index) {
    queues.purgeAllJobs(OpenPrinterByIndex(printers, index));
}

qsizetype indexIgnoringCase(const QStringList &printers, const QString &name) {
    for (qsizetype i = 0; i < printers.size(); ++i)
        if (printers[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

void TFrmSample::Btn_spools_clsClick() {
    const MessageBoxAnswer answer = m_services.dialogs->messageBox(
        this, {QStringLiteral("全部Tarnwick打印机的未完成作业"), QStringLiteral("取消驱动打印任务"),
               MessageBoxRequest::Buttons::YesNo, MessageBoxRequest::Icon::Question});
    if (answer == MessageBoxAnswer::Yes) {
        PrintQueues &queues = *m_services.printQueues;
        const QStringList printers = queues.names();
        for (int item = 0; item < ui->Cbo_Driver->count(); ++item) {
            qsizetype index = indexIgnoringCase(printers, ui->Cbo_Driver->itemText(item));
            if (index >= 0)
                PurgePrinterByIndex(queues, printers, index);
        }
    }
    setStatus("Clear Driver Jobs Time : " + timeStamp());
}
