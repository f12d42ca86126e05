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
        {ui->Btn_Test, &TFrmSample::Btn_TestClick},                       // "打印测试"
        {ui->Btn_Read, &TFrmSample::Btn_ReadClick},                       // "读取参数"
        {ui->Btn_Setup, &TFrmSample::Btn_SetupClick},                     // "设置参数"
        {ui->Btn_myFile, &TFrmSample::Btn_myFileClick},                   // "文件"
        {ui->Btn_Execute, &TFrmSample::Btn_ExecuteClick},                 // "发  送"
        {ui->Button1, &TFrmSample::Button1Click},                         // "*"
        {ui->Btn_PrintImage, &TFrmSample::Btn_PrintImageClick},           // "Print Image"
        {ui->Btn_PDF417, &TFrmSample::Btn_PDF417Click},                   // "Print PDF417"
        {ui->Btn_Aztec, &TFrmSample::Btn_AztecClick},                     // "Print Aztec"
        {ui->Btn_GetVersion, &TFrmSample::Btn_GetVersionClick},           // "Get Dll Version"
        {ui->Btn_SendByte, &TFrmSample::Btn_SendByteClick},               // "Send Byte Array"
        {ui->Btn_UploadTextImage, &TFrmSample::Btn_UploadTextImageClick}, // "Upload Text Image"
        {ui->Btn_PrintCode39, &TFrmSample::Btn_PrintCode39Click},         // "Print 1D Barcode"
        {ui->Btn_QRCode, &TFrmSample::Btn_QRCodeClick},                   // "Print QRCode"
        {ui->Btn_DataMatrix, &TFrmSample::Btn_DataMatrixClick},           // "Print DataMatrix Code"
        {ui->Btn_Maxicode, &TFrmSample::Btn_MaxicodeClick},               // "Print Maxicode"
        {ui->Btn_PrintHalftoneImg,
         &TFrmSample::Btn_PrintHalftoneImgClick},                     // "Print Halftone Image"
        {ui->Btn_PrintText, &TFrmSample::Btn_PrintTextClick},         // "Print Text"
        {ui->Btn_PrintShape, &TFrmSample::Btn_PrintShapeClick},       // "Print Shape"
        {ui->Btn_InternalFont, &TFrmSample::Btn_InternalFontClick},   // "Internal Font Print"
        {ui->Btn_AsiaFont, &TFrmSample::Btn_AsiaFontClick},           // "Asia Font Print"
        {ui->Btn_BitmappedFont, &TFrmSample::Btn_BitmappedFontClick}, // "Download Font Print"
        {ui->Btn_TrueTypeFont, &TFrmSample::Btn_TrueTypeFontClick},   // "True Type Font Print"
        {ui->GoTarnwick, &TFrmSample::GoTarnwickClick},               // "Tarnwick Web"
        {ui->Btn_Upload_Ext, &TFrmSample::Btn_Upload_ExtClick}, // "Upload Image To External Memory"
        {ui->Btn_Upload_Int, &TFrmSample::Btn_Upload_IntClick}, // "Upload Image To Internal Memory"
        {ui->Btn_HalfToneImage,
         &TFrmSample::Btn_HalfToneImageClick},      // "Upload Image And Do Halftoning"
        {ui->Btn_http, &TFrmSample::Btn_httpClick}, // "http"
        {ui->Btn_spools_cls,
         &TFrmSample::Btn_spools_clsClick}, // "清空所有Tarnwick打印机驱动的未完成作业"
        {ui->Btn_Cancel, &TFrmSample::Btn_CancelClick},   // "清除打印机报错及作业"
        {ui->Button2, &TFrmSample::Button2Click},         // "重新启动打印机"
        {ui->Btn_resetup, &TFrmSample::Btn_resetupClick}, // "恢复打印机默认参数"
        {ui->Btn_AutoSensing, &TFrmSample::Btn_AutoSensingClick}, // "自动测纸"
    };
    for (const auto &[button, handler] : buttons)
        bind(button, handler);

    const std::pair<QAction *, Handler> menuEntries[] = {
        {ui->About1, &TFrmSample::Button2Click},                 // "重启动打印机"
        {ui->RestoretoDefaulut1, &TFrmSample::Btn_resetupClick}, // "恢复出厂参数"
        {ui->N1, &TFrmSample::Btn_CancelClick},                  // "清除作业报错"
        {ui->N2, &TFrmSample::Btn_spools_clsClick},              // "清空驱动作业"
        {ui->N3, &TFrmSample::Btn_AutoSensingClick},             // "自动测纸"
        {ui->Tarnwikc1, &TFrmSample::Tarnwikc1Click},            // "WIN7/8/10以上系统驱动"
        {ui->WINXP1, &TFrmSample::WINXP1Click},                  // "WINXP系统打印机驱动"
        {ui->N4, &TFrmSample::N4Click},                          // "工业打印机用户手册"
        {ui->N5, &TFrmSample::N5Click},                          // "宽幅打印机用户手册"
        {ui->TarnwickLabelDesinger1,
         &TFrmSample::TarnwickLabelDesinger1Click}, // "标签软件Tarnwick Label Desinger"
        {ui->N6, &TFrmSample::N6Click},             // "最新工具软件"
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
