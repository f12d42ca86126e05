#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"

// No reply is read and no result looked at: the status line says the command was issued.

void TFrmSample::Btn_CancelClick() {
    Connection connection(*this);
    PrnSendCommand("~S,CANCEL");
    connection.close();
    setStatus(fromAnsi(m_identity.PrinterModel) + " Cancel Time : " + timeStamp());
}

void TFrmSample::Btn_AutoSensingClick() {
    Connection connection(*this);
    SendLabelSetup();
    PrnAutoSense();
    connection.close();
    setStatus(fromAnsi(m_identity.PrinterModel) + " AutoSensor Time : " + timeStamp());
}

void TFrmSample::Btn_resetupClick() {
    Connection connection(*this);
    PrnSendCommand("^Z");
    connection.close();
    setStatus("Reset Printer Time: " + timeStamp());
}

void TFrmSample::Button2Click() {
    Connection connection(*this);
    PrnSendCommand("~Z");
    connection.close();
    setStatus("RePower Printer Time: " + timeStamp());
}
