/*
 * Sends a short control command for each button and notes the time on the status line. Auto
 * sensing alone sends the label setup first. The explicit close matters, because the destructor
 * would discard a failed result and the status line would then report success.
 */
#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "FPrinter.h"

// No reply is read: the status line says the command was taken.

void TFrmSample::Btn_CancelClick() {
    Connection connection(*this);
    sent(PrnSendCommand("~S,CANCEL"));
    connection.close();
    // The model comes from the last configuration read and is empty before one.
    setStatus(fromAnsi(m_identity.PrinterModel) + " Cancel Time : " + timeStamp());
}

void TFrmSample::Btn_AutoSensingClick() {
    Connection connection(*this);
    SendLabelSetup();
    sent(PrnAutoSense());
    connection.close();
    setStatus(fromAnsi(m_identity.PrinterModel) + " AutoSensor Time : " + timeStamp());
}

void TFrmSample::Btn_resetupClick() {
    Connection connection(*this);
    sent(PrnSendCommand("^Z"));
    connection.close();
    setStatus("Reset Printer Time: " + timeStamp());
}

void TFrmSample::Button2Click() {
    Connection connection(*this);
    sent(PrnSendCommand("~Z"));
    connection.close();
    setStatus("RePower Printer Time: " + timeStamp());
}
