#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"

#include <QUrl>

void TFrmSample::openDownload(const QString &path) {
    const QUrl address(m_services.endpoints.downloadBase + '/' + path, QUrl::TolerantMode);
    m_services.urlOpener->open(this, QStringLiteral("open"), address);
}

void TFrmSample::Tarnwikc1Click() {
    openDownload(QStringLiteral("g.php?f=drvf"));
}

void TFrmSample::WINXP1Click() {
    openDownload(QStringLiteral("g.php?f=drvfxp"));
}

void TFrmSample::N4Click() {
    openDownload(QStringLiteral("g.php?f=um4"));
}

void TFrmSample::N5Click() {
    openDownload(QStringLiteral("g.php?f=um8"));
}

void TFrmSample::TarnwickLabelDesinger1Click() {
    openDownload(QStringLiteral("g.php?f=ldsw"));
}

void TFrmSample::N6Click() {
    openDownload(QStringLiteral("appforxp.rar"));
}

// The site's root exactly as configured: the browser asks for "/" itself. No window owns
// this one; the desktop's default action decides what opens it.
void TFrmSample::GoTarnwickClick() {
    m_services.urlOpener->open(nullptr, QString(), QUrl(m_services.endpoints.homeBase));
}

void TFrmSample::Btn_httpClick() {
    const QByteArray body = m_services.httpClient->get(
        QUrl(m_services.endpoints.downloadBase + QStringLiteral("/tarnwick/ip138.php")));
    // The box takes the page as a zero-terminated string, as it does the printer's replies.
    ui->Rich_Reply->setPlainText(fromAnsi(std::string(body.constData())));
}
