#include "FrmMain.h"
#include "ui_FrmMain.h"

// Built by a later step.
void TFrmSample::Tarnwikc1Click() {}
void TFrmSample::WINXP1Click() {}
void TFrmSample::N4Click() {}
void TFrmSample::N5Click() {}
void TFrmSample::TarnwickLabelDesinger1Click() {}
void TFrmSample::N6Click() {}
void TFrmSample::GoTarnwickClick() {}
void TFrmSample::Btn_httpClick() {}
