#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "BoxText.h"

#include <QUrl>

#include <string_view>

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
    // Shown as the printer's replies are: up to the first zero byte, and of a large page or a
    // long line only the beginning. The page itself is not copied.
    const std::string_view page(body.constData(), static_cast<std::size_t>(body.size()));
    ui->Rich_Reply->setPlainText(BoxText(page, page.size()));
}
