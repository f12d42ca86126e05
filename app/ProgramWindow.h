// The main window as the program opens it: with the program's icon, at its own size, centred on
// the screen. The start-up benchmark opens it the same way.
#pragma once

class QWidget;

void openProgramWindow(QWidget &window);
