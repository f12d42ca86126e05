#include "FrmMain.h"
#include "ui_FrmMain.h"

// Built by a later step.
void TFrmSample::Btn_PrintCode39Click() {}
void TFrmSample::Btn_QRCodeClick() {}
void TFrmSample::Btn_PDF417Click() {}
void TFrmSample::Btn_AztecClick() {}
void TFrmSample::Btn_MaxicodeClick() {}
void TFrmSample::Btn_DataMatrixClick() {}
void TFrmSample::Btn_PrintTextClick() {}
void TFrmSample::Btn_InternalFontClick() {}
void TFrmSample::Btn_AsiaFontClick() {}
void TFrmSample::Btn_BitmappedFontClick() {}
void TFrmSample::Btn_TrueTypeFontClick() {}
void TFrmSample::Btn_PrintShapeClick() {}
void TFrmSample::Btn_PrintImageClick() {}
void TFrmSample::Btn_PrintHalftoneImgClick() {}
void TFrmSample::Btn_UploadTextImageClick() {}
void TFrmSample::Btn_Upload_ExtClick() {}
void TFrmSample::Btn_Upload_IntClick() {}
void TFrmSample::Btn_HalfToneImageClick() {}
void TFrmSample::Btn_SendByteClick() {}
