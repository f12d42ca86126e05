#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "FPrinter.h"

// One printed label: its elements between the label start and the label end.
void TFrmSample::printLabel(const std::function<void()> &drawElements) {
    sent(PrnLabelStart());
    drawElements();
    sent(PrnLabelEnd());
}

void TFrmSample::printDemoLabels(std::initializer_list<std::function<void()>> labels) {
    Connection connection(*this);
    SendLabelSetup();
    for (const auto &drawElements : labels)
        printLabel(drawElements);
    connection.close();
}
