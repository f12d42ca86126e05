#include "FrmMain.h"
#include "ui_FrmMain.h"

// Built by a later step.
void TFrmSample::ReadPrinterConfig() {}
void TFrmSample::ApplyPaperTypeCaptions() {}
void TFrmSample::PaperTypeChange() {}
void TFrmSample::Btn_ReadClick() {}
void TFrmSample::SendLabelSetup() {}
void TFrmSample::Btn_SetupClick() {}
