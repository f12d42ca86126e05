#include "QtDialogs.h"

#include "AppTitle.h"
#include "OverrideCursor.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::StandardButtons standardButtons(MessageBoxRequest::Buttons buttons) {
    switch (buttons) {
    case MessageBoxRequest::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxRequest::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxRequest::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MessageBoxRequest::Icon icon) {
    switch (icon) {
    case MessageBoxRequest::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxRequest::Icon::Error:
        return QMessageBox::Critical;
    case MessageBoxRequest::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

MessageBoxAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MessageBoxAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageBoxAnswer::Yes;
    case QMessageBox::No:
        return MessageBoxAnswer::No;
    default:
        return MessageBoxAnswer::Ok;
    }
}

} // namespace

MessageBoxAnswer QtDialogs::messageBox(QWidget *owner, const MessageBoxRequest &request) {
    QMessageBox box(standardIcon(request.icon), request.caption, request.text,
                    standardButtons(request.buttons), owner);
    // Replies and system messages are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    // Handlers run under the busy cursor; a dialog waiting for the operator shows the arrow.
    OverrideCursor arrow(Qt::ArrowCursor);
    return answerOf(box.exec());
}

std::optional<QString> QtDialogs::openFileName(QWidget *owner, const QString &filter) {
    OverrideCursor arrow(Qt::ArrowCursor);
    QString chosen = QFileDialog::getOpenFileName(owner, {}, {}, qtFileFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

QString qtFileFilter(const QString &pipeFilter) {
    QStringList parts = pipeFilter.split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        entries << parts[i] + " (" + patterns + ")";
    }
    return entries.join(";;");
}

void showErrorReport(Dialogs &dialogs, QWidget *owner, const QString &message) {
    dialogs.messageBox(owner, {message, kApplicationTitle, MessageBoxRequest::Buttons::Ok,
                               MessageBoxRequest::Icon::Error});
}
