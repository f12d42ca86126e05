// The real window and the real library, talking over loopback to a virtual printer that this
// fixture starts. Platform services are fakes: no dialogs, fixed clock, no OS printers.
#pragma once

#include "FakePlatform.h"
#include "FrmMain.h"
#include "VPrinterProcess.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class WindowOverVPrinter : public ::testing::Test {
  protected:
    FakePlatform platform;
    std::unique_ptr<pelcom_test::VPrinterProcess> printer;
    std::unique_ptr<TFrmSample> form;
    const std::filesystem::path logPath;
    // Label pictures and image files of the test; removed with it.
    QTemporaryDir work;

    WindowOverVPrinter();
    void SetUp() override;
    void TearDown() override;

    // Starts the virtual printer with these arguments plus --port 0 and --log.
    void startPrinter(const std::vector<std::string> &arguments);
    // The USB connection of the start-up read reaches the virtual printer.
    void routeUsbToPrinter();
    TFrmSample &createForm();
    // Chooses the network connection to the virtual printer on the port page.
    void chooseNetworkToPrinter();
    // A printer at dpi that draws its labels into the work folder, and the window whose start-up
    // read over USB has filled its page (and told the library the resolution) from it.
    void startWindowOnDrawingPrinter(int dpi, const std::string &serial);
    // Clicks the button and reads back the pictures of the labels it printed, as the printer
    // announces them; fails the test when fewer come within a few seconds.
    std::vector<QImage> printedBy(const char *buttonName, std::size_t labels);

    template <typename T> T *find(const char *objectName) const {
        T *widget = form->findChild<T *>(QString::fromLatin1(objectName));
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }
    QString text(const char *lineEdit) const;
    void setText(const char *lineEdit, const QString &text) const;
    void click(const char *buttonName) const;
    QString status() const;
    QString stamp() const;
    // What the printer logged from this byte on.
    std::string printerLog(std::size_t from = 0) const;
};
