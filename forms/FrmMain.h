// The main window: its pages, menu and status line, and every action of the program as one
// published handler, run to its end on the window's thread.
#pragma once

#include "PlatformServices.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace Ui {
class FrmMain;
}
class QAbstractButton;
class QAction;
struct SetupFieldValue;

// What the last configuration read learnt of the printer; shared by all actions.
struct PrinterIdentity {
    std::string PrinterDescription; // bytes, ANSI code page
    std::string PrinterModel;
    std::string PrinterSerial;
    int32_t DotsPerMm = 12;
};

class TFrmSample : public QMainWindow {
    Q_OBJECT

  public:
    explicit TFrmSample(PlatformServices services = PlatformServices::system(),
                        QWidget *parent = nullptr);
    ~TFrmSample() override;

    const PrinterIdentity &identity() const { return m_identity; }

  public slots:
    // Label parameters
    void Btn_ReadClick();
    void Btn_SetupClick();
    void Btn_TestClick();
    void PaperTypeChange();
    // Terminal
    void Cbo_CmdChange();
    void Btn_myFileClick();
    void Btn_ExecuteClick();
    // Quick operations
    void Btn_spools_clsClick();
    void Btn_CancelClick();
    void Btn_AutoSensingClick();
    void Btn_resetupClick();
    void Button2Click();
    // Demonstrations
    void Button1Click();
    void Btn_GetVersionClick();
    void Btn_PrintCode39Click();
    void Btn_QRCodeClick();
    void Btn_PDF417Click();
    void Btn_AztecClick();
    void Btn_MaxicodeClick();
    void Btn_DataMatrixClick();
    void Btn_PrintTextClick();
    void Btn_InternalFontClick();
    void Btn_AsiaFontClick();
    void Btn_BitmappedFontClick();
    void Btn_TrueTypeFontClick();
    void Btn_PrintShapeClick();
    void Btn_PrintImageClick();
    void Btn_PrintHalftoneImgClick();
    void Btn_UploadTextImageClick();
    void Btn_Upload_ExtClick();
    void Btn_Upload_IntClick();
    void Btn_HalfToneImageClick();
    void Btn_SendByteClick();
    // Online resources
    void Tarnwikc1Click();
    void WINXP1Click();
    void N4Click();
    void N5Click();
    void TarnwickLabelDesinger1Click();
    void N6Click();
    void GoTarnwickClick();
    void Btn_httpClick();

  private:
    using Handler = void (TFrmSample::*)();

    // What an action does when the printer cannot be opened or a send fails.
    enum class OnFailure {
        Report, // ends the action with the error: which connection, what failed
        GoOn,   // the start-up read: a program started without a printer opens quietly
    };

    // The printer connection a handler holds: opened from the port page when made, closed on
    // every way out of the handler, by return or by error. The library keeps one connection,
    // so a handler holds at most one at a time.
    class [[nodiscard]] Connection {
      public:
        explicit Connection(TFrmSample &form, OnFailure onFailure = OnFailure::Report);
        ~Connection();
        Connection(const Connection &) = delete;
        Connection &operator=(const Connection &) = delete;

        // Closes now, where the handler is done with the printer; ends the action with the
        // error when the printer did not take everything.
        void close();

      private:
        friend class TFrmSample;
        TFrmSample &m_form;
        OnFailure m_onFailure;
        QString m_name; // the port page's choice, as a person would name it
        bool m_held = true;
    };

    void FormCreate();
    void LoadSerialPorts();
    int32_t OpenSelectedPort();
    QString selectedPortName() const;
    // A library result of a send: 0 or less ends the action with the reason, unless the
    // connection goes on after failures.
    void sent(int32_t result) const;
    void ReadPrinterConfig(OnFailure onFailure);
    void applySetupField(const SetupFieldValue &value);
    void ApplyPaperTypeCaptions();
    void SendLabelSetup();
    void SendCommandFile();
    void sendFileBlocks(const QString &path);

    void initHandlerConnections();
    void bind(QAbstractButton *button, Handler handler);
    void bind(QAction *action, Handler handler);
    void runHandler(Handler handler);
    void printLabel(const std::function<void()> &drawElements);
    // One connection and one label setup for all the labels of a demonstration.
    void printDemoLabels(std::initializer_list<std::function<void()>> labels);
    void uploadStoredImage(const std::string &graphicName);
    void openDownload(const QString &path);
    void setStatus(const QString &text);
    QString timeStamp() const;

    std::unique_ptr<Ui::FrmMain> ui;
    PlatformServices m_services;
    PrinterIdentity m_identity;
    const Connection *m_connection = nullptr;
};
