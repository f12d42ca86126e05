#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"

// No reply is read and no result looked at: the status line says the command was issued.

void TFrmSample::Btn_CancelClick() {
    OpenSelectedPort();
    PrnSendCommand("~S,CANCEL");
    CloseSelectedPort();
    setStatus(fromAnsi(m_identity.PrinterModel) + " Cancel Time : " + timeStamp());
}

void TFrmSample::Btn_AutoSensingClick() {
    OpenSelectedPort();
    SendLabelSetup();
    PrnAutoSense();
    CloseSelectedPort();
    setStatus(fromAnsi(m_identity.PrinterModel) + " AutoSensor Time : " + timeStamp());
}

void TFrmSample::Btn_resetupClick() {
    OpenSelectedPort();
    PrnSendCommand("^Z");
    CloseSelectedPort();
    setStatus("Reset Printer Time: " + timeStamp());
}

void TFrmSample::Button2Click() {
    OpenSelectedPort();
    PrnSendCommand("~Z");
    CloseSelectedPort();
    setStatus("RePower Printer Time: " + timeStamp());
}
