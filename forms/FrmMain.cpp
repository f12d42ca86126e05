#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "AnsiCodePage.h"
#include "DesignFonts.h"
#include "FPrinter.h"
#include "HandlerGuard.h"

#include <QAction>
#include <QPalette>

#include <exception>

namespace {
constexpr const char *kMakerName = "Tarnwick";
} // namespace

TFrmSample::TFrmSample(PlatformServices services, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::FrmMain>()), m_services(std::move(services)) {
    loadDesignFonts();
    ui->setupUi(this);

    QPalette readPalette = ui->Btn_Read->palette();
    readPalette.setColor(QPalette::ButtonText, readPalette.color(QPalette::Highlight));
    ui->Btn_Read->setPalette(readPalette);
    QPalette replyPalette = ui->Rich_Reply->palette();
    replyPalette.setColor(QPalette::Base, replyPalette.color(QPalette::ToolTipBase));
    ui->Rich_Reply->setPalette(replyPalette);

    // Port names are taken exactly as typed: no completion that could change their case, and
    // typing adds nothing to the lists.
    for (QComboBox *portBox : {ui->Cbo_COM, ui->Cbo_LPT}) {
        portBox->setCompleter(nullptr);
        portBox->setInsertPolicy(QComboBox::NoInsert);
    }

    ui->centralwidget->setFixedSize(522, 426);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    initHandlerConnections();
    runHandler(&TFrmSample::FormCreate);
}

TFrmSample::~TFrmSample() = default;

void TFrmSample::initHandlerConnections() {
    const std::pair<QAbstractButton *, Handler> buttons[] = {
        {ui->Btn_Test, &TFrmSample::Btn_TestClick},
        {ui->Btn_Read, &TFrmSample::Btn_ReadClick},
        {ui->Btn_Setup, &TFrmSample::Btn_SetupClick},
        {ui->Btn_myFile, &TFrmSample::Btn_myFileClick},
        {ui->Btn_Execute, &TFrmSample::Btn_ExecuteClick},
        {ui->Button1, &TFrmSample::Button1Click},
        {ui->Btn_PrintImage, &TFrmSample::Btn_PrintImageClick},
        {ui->Btn_PDF417, &TFrmSample::Btn_PDF417Click},
        {ui->Btn_Aztec, &TFrmSample::Btn_AztecClick},
        {ui->Btn_GetVersion, &TFrmSample::Btn_GetVersionClick},
        {ui->Btn_SendByte, &TFrmSample::Btn_SendByteClick},
        {ui->Btn_UploadTextImage, &TFrmSample::Btn_UploadTextImageClick},
        {ui->Btn_PrintCode39, &TFrmSample::Btn_PrintCode39Click},
        {ui->Btn_QRCode, &TFrmSample::Btn_QRCodeClick},
        {ui->Btn_DataMatrix, &TFrmSample::Btn_DataMatrixClick},
        {ui->Btn_Maxicode, &TFrmSample::Btn_MaxicodeClick},
        {ui->Btn_PrintHalftoneImg, &TFrmSample::Btn_PrintHalftoneImgClick},
        {ui->Btn_PrintText, &TFrmSample::Btn_PrintTextClick},
        {ui->Btn_PrintShape, &TFrmSample::Btn_PrintShapeClick},
        {ui->Btn_InternalFont, &TFrmSample::Btn_InternalFontClick},
        {ui->Btn_AsiaFont, &TFrmSample::Btn_AsiaFontClick},
        {ui->Btn_BitmappedFont, &TFrmSample::Btn_BitmappedFontClick},
        {ui->Btn_TrueTypeFont, &TFrmSample::Btn_TrueTypeFontClick},
        {ui->GoTarnwick, &TFrmSample::GoTarnwickClick},
        {ui->Btn_Upload_Ext, &TFrmSample::Btn_Upload_ExtClick},
        {ui->Btn_Upload_Int, &TFrmSample::Btn_Upload_IntClick},
        {ui->Btn_HalfToneImage, &TFrmSample::Btn_HalfToneImageClick},
        {ui->Btn_http, &TFrmSample::Btn_httpClick},
        {ui->Btn_spools_cls, &TFrmSample::Btn_spools_clsClick},
        {ui->Btn_Cancel, &TFrmSample::Btn_CancelClick},
        {ui->Button2, &TFrmSample::Button2Click},
        {ui->Btn_resetup, &TFrmSample::Btn_resetupClick},
        {ui->Btn_AutoSensing, &TFrmSample::Btn_AutoSensingClick},
    };
    for (const auto &[button, handler] : buttons)
        bind(button, handler);

    const std::pair<QAction *, Handler> menuEntries[] = {
        {ui->About1, &TFrmSample::Button2Click},
        {ui->RestoretoDefaulut1, &TFrmSample::Btn_resetupClick},
        {ui->N1, &TFrmSample::Btn_CancelClick},
        {ui->N2, &TFrmSample::Btn_spools_clsClick},
        {ui->N3, &TFrmSample::Btn_AutoSensingClick},
        {ui->Tarnwikc1, &TFrmSample::Tarnwikc1Click},
        {ui->WINXP1, &TFrmSample::WINXP1Click},
        {ui->N4, &TFrmSample::N4Click},
        {ui->N5, &TFrmSample::N5Click},
        {ui->TarnwickLabelDesinger1, &TFrmSample::TarnwickLabelDesinger1Click},
        {ui->N6, &TFrmSample::N6Click},
    };
    for (const auto &[action, handler] : menuEntries)
        bind(action, handler);

    // Only the operator's own picks count as a change; selections made by the program do not.
    connect(ui->Cbo_PaperType, &QComboBox::activated, this,
            [this] { runHandler(&TFrmSample::PaperTypeChange); });
    connect(ui->Cbo_Cmd, &QComboBox::activated, this,
            [this] { runHandler(&TFrmSample::Cbo_CmdChange); });
}

void TFrmSample::bind(QAbstractButton *button, Handler handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { runHandler(handler); });
}

void TFrmSample::bind(QAction *action, Handler handler) {
    connect(action, &QAction::triggered, this, [this, handler] { runHandler(handler); });
}

void TFrmSample::runHandler(Handler handler) {
    runGuarded(*m_services.dialogs, this, [this, handler] { (this->*handler)(); });
}

void TFrmSample::FormCreate() {
    QStringList queues;
    try {
        queues = m_services.printQueues->names();
    } catch (const std::exception &) {
        // A spooler out of reach at start-up only leaves the driver list empty.
    }
    for (const QString &name : queues)
        if (name.contains(kMakerName, Qt::CaseSensitive))
            ui->Cbo_Driver->addItem(name);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet3), false);
    ui->Cbo_COM->setCurrentIndex(0);
    ui->Cbo_LPT->setCurrentIndex(0);
    ui->Cbo_Driver->setCurrentIndex(ui->Cbo_Driver->count() > 0 ? 0 : -1);
    ui->Cbo_PaperType->setCurrentIndex(1);
    ReadPrinterConfig(OnFailure::GoOn);
    LoadSerialPorts();
}

void TFrmSample::LoadSerialPorts() {
    const QString shown = ui->Cbo_COM->currentText();
    ui->Cbo_COM->clear();
    ui->Cbo_COM->setEditText(shown);
    const QList<SerialPort> ports = m_services.serialPorts->ports();
    for (const SerialPort &port : ports) {
        ui->Cbo_COM->addItem(port.comName);
        // The operator recognises the port by the system's own name for it.
        if (!port.device.isEmpty())
            ui->Cbo_COM->setItemData(ui->Cbo_COM->count() - 1, port.device, Qt::ToolTipRole);
    }
    if (!ports.isEmpty())
        ui->Cbo_COM->setCurrentIndex(ports.size() - 1);
}

// The group's own flag, not whether it is on screen: its page is never shown.
void TFrmSample::Button1Click() {
    ui->Grp_Demo->setHidden(!ui->Grp_Demo->isHidden());
}

void TFrmSample::Btn_GetVersionClick() {
    m_services.dialogs->messageBox(this, {fromAnsi(PrnGetDllVersion()), QStringLiteral("Test"),
                                          MessageBoxRequest::Buttons::OkCancel,
                                          MessageBoxRequest::Icon::None});
}

void TFrmSample::setStatus(const QString &text) {
    ui->Mesinfo->setText(text);
}

QString TFrmSample::timeStamp() const {
    return statusTimeStamp(m_services.clock->now());
}
