#pragma once

#include "PlatformServices.h"

// Real message boxes and file dialogs.
class QtDialogs : public Dialogs {
  public:
    MessageBoxAnswer messageBox(QWidget *owner, const MessageBoxRequest &request) override;
    std::optional<QString> openFileName(QWidget *owner, const QString &filter) override;
};

// "选择指令文件|*.prn;*.txt" -> "选择指令文件 (*.prn *.txt)"; pairs joined with ";;".
QString qtFileFilter(const QString &pipeFilter);
