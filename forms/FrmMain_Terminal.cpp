#include "FrmMain.h"
#include "ui_FrmMain.h"

// Built by a later step.
void TFrmSample::Cbo_CmdChange() {}
void TFrmSample::Btn_myFileClick() {}
void TFrmSample::Btn_ExecuteClick() {}
void TFrmSample::SendCommandFile() {}
