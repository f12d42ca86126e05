// The real window and the real library, talking over loopback to a virtual printer that this
// fixture starts. Platform services are fakes: no dialogs, fixed clock, no OS printers.
#pragma once

#include "FakePlatform.h"
#include "FrmMain.h"
#include "VPrinterProcess.h"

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
    std::string printerLog() const;
};
