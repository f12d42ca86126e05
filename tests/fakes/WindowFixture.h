// A window built against the recording library and fake platform services.
#pragma once

#include "FakePelcom32.h"
#include "FakePlatform.h"
#include "FrmMain.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

// A configuration reply as a printer sends it to the start-up read: the setup record and the
// detail lines, with a model line and a serial of real length.
extern const std::string kPrinterConfigReply;

class WindowTest : public ::testing::Test {
  protected:
    FakePlatform platform;
    std::unique_ptr<TFrmSample> form;

    void SetUp() override;
    void TearDown() override;

    // Builds the window; replies queued before this feed its start-up read.
    TFrmSample &createForm();

    template <typename T> T *find(const char *objectName) const {
        T *widget = form->findChild<T *>(QString::fromLatin1(objectName));
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }
    void click(const char *buttonName) const;
    void trigger(const char *actionName) const;
    // Key by key, as typed on the keyboard; Return as Qt::Key_Return.
    static void type(QWidget *widget, const QString &keys);
    static void pressReturn(QWidget *widget);
    QString status() const;
    // The status-line time stamp of the fixed clock.
    QString stamp() const;
    // Forget the calls made so far (the start-up read's, say), keep the script.
    static void forgetCalls();
};
