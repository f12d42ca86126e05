#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "LabelJob.h"

void TFrmSample::printDemoLabels(std::initializer_list<std::function<void()>> labels) {
    OpenSelectedPort();
    SendLabelSetup();
    for (const auto &drawElements : labels)
        printLabel(drawElements);
    CloseSelectedPort();
}
