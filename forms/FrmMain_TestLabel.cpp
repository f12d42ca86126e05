#include "FrmMain.h"
#include "ui_FrmMain.h"

// Built by a later step.
void TFrmSample::Btn_TestClick() {}
