#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "LabelJob.h"

void TFrmSample::printDemoLabels(std::initializer_list<std::function<void()>> labels) {
    Connection connection(*this);
    SendLabelSetup();
    for (const auto &drawElements : labels)
        printLabel(drawElements);
    connection.close();
}
