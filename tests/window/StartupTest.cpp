// The window as it opens: pages, captions, design values, menu and the start-up steps.
#include "WindowFixture.h"

#include "Presets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Copies the entries in index order and keeps empty ones, so one comparison with a list checks the
// count, the order and each text together.
QStringList itemsOf(const QComboBox *box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// A hidden tab still counts in QTabWidget, so the page count stays 5 and index 2 is the hidden
// page; titles and visibility are checked by the same indexes.
TEST_F(WindowTest, OpensOnQuickOperationsWithTheDemonstrationTabHidden) {
    createForm();
    auto *pages = find<QTabWidget>("PageControl1");
    ASSERT_EQ(pages->count(), 5);
    const QStringList titles{"标签参数", "机器指令", "打印测试", "通讯端口", "快捷操作"};
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->tabText(i), titles[i]);
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheet5");
    EXPECT_FALSE(pages->isTabVisible(2));
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(pages->isTabVisible(i)) << i;
    EXPECT_EQ(form->windowTitle(), "Tarnwick Printer Support App S-22.6.18");
}

TEST_F(WindowTest, ButtonsCarryTheirCaptions) {
    createForm();
    const std::pair<const char *, const char *> captions[] = {
        {"Btn_Test", "打印测试"},
        {"Btn_Read", "读取参数"},
        {"Btn_Setup", "设置参数"},
        {"Btn_myFile", "文件"},
        {"Btn_Execute", "发  送"},
        {"Button1", "*"},
        {"Btn_PrintImage", "Print Image"},
        {"Btn_PDF417", "Print PDF417"},
        {"Btn_Aztec", "Print Aztec"},
        {"Btn_GetVersion", "Get Dll Version"},
        {"Btn_SendByte", "Send Byte Array"},
        {"Btn_UploadTextImage", "Upload Text Image"},
        {"Btn_PrintCode39", "Print 1D Barcode"},
        {"Btn_QRCode", "Print QRCode"},
        {"Btn_DataMatrix", "Print DataMatrix Code"},
        {"Btn_Maxicode", "Print Maxicode"},
        {"Btn_PrintHalftoneImg", "Print Halftone Image"},
        {"Btn_PrintText", "Print Text"},
        {"Btn_PrintShape", "Print Shape"},
        {"Btn_InternalFont", "Internal Font Print"},
        {"Btn_AsiaFont", "Asia Font Print"},
        {"Btn_BitmappedFont", "Download Font Print"},
        {"Btn_TrueTypeFont", "True Type Font Print"},
        {"GoTarnwick", "Tarnwick Web"},
        {"Btn_Upload_Ext", "Upload Image To External Memory"},
        {"Btn_Upload_Int", "Upload Image To Internal Memory"},
        {"Btn_HalfToneImage", "Upload Image And Do Halftoning"},
        {"Btn_http", "http"},
        {"Btn_spools_cls", "清空所有Tarnwick打印机驱动的未完成作业"},
        {"Btn_Cancel", "清除打印机报错及作业"},
        {"Button2", "重新启动打印机"},
        {"Btn_resetup", "恢复打印机默认参数"},
        {"Btn_AutoSensing", "自动测纸"},
    };
    for (const auto &[name, caption] : captions)
        if (auto *button = find<QAbstractButton>(name)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << name;
        }

    const std::pair<const char *, const char *> groups[] = {
        {"Grp_Label", " Label Setup "}, {"Grp_Command", " Terminal (Send And Receive) "},
        {"Grp_Demo", " Print Demo "},   {"GroupBox1", "Upload Image "},
        {"Grp_Port", "Port:"},
    };
    for (const auto &[name, title] : groups)
        if (auto *group = find<QGroupBox>(name)) {
            EXPECT_EQ(group->title(), QString::fromUtf8(title)) << name;
        }
}

// Read on through its elements, the array runs down the first column, then the second, then the
// third, although each source line holds three names. A button's place follows from its index i:
// row i % 6, column i / 6. Btn_QRCode at index 7 must stand in row 1, column 1.
TEST_F(WindowTest, DemonstrationButtonsStandThreeColumnsOfSixColumnByColumn) {
    createForm();
    const char *order[] = {
        "Btn_PrintImage",    "Btn_PDF417",           "Btn_Aztec",
        "Btn_GetVersion",    "Btn_SendByte",         "Btn_UploadTextImage",
        "Btn_PrintCode39",   "Btn_QRCode",           "Btn_DataMatrix",
        "Btn_Maxicode",      "Btn_PrintHalftoneImg", "Btn_PrintText",
        "Btn_PrintShape",    "Btn_InternalFont",     "Btn_AsiaFont",
        "Btn_BitmappedFont", "Btn_TrueTypeFont",     "GoTarnwick",
    };
    auto *grid = qobject_cast<QGridLayout *>(find<QGroupBox>("Grp_Demo")->layout());
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < 18; ++i) {
        // indexOf gives -1 for a widget outside the grid, and getItemPosition then writes nothing.
        // Starting row and column at -1 makes such a button fail both comparisons instead of
        // passing as row 0, column 0.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(find<QWidget>(order[i])), &row, &column, &rowSpan,
                              &columnSpan);
        EXPECT_EQ(row, i % 6) << order[i];
        EXPECT_EQ(column, i / 6) << order[i];
    }
}

// No printer reply is queued before createForm, so the fields keep the values they were designed
// with. A default changed in the window has to be changed here as well.
TEST_F(WindowTest, LabelPageShowsDesignValuesAfterAStartWithoutReply) {
    createForm();
    const std::pair<const char *, const char *> fields[] = {
        {"Ed_Speed", "3"},   {"Ed_Dark", "10"},    {"Ed_Label_W", "54"},
        {"Ed_GapFeed", "3"}, {"Ed_Label_H", "40"}, {"Ed_Rewind", "0"},
        {"Ed_CopyNo", "1"},  {"Ed_PageNo", "1"},   {"Ed_NetPort", "9100"},
    };
    for (const auto &[name, text] : fields)
        if (auto *edit = find<QLineEdit>(name)) {
            EXPECT_EQ(edit->text(), text) << name;
        }

    // The fourth, empty paper type is a real entry, and the list comparison fails without it.
    // Index 1, the gap label, is the one selected.
    EXPECT_EQ(
        itemsOf(find<QComboBox>("Cbo_PaperType")),
        QStringList({"继续/连续纸:Continue", "有间距的标签:Gap", "有标记的标签:Black Mark", ""}));
    EXPECT_EQ(find<QComboBox>("Cbo_PaperType")->currentIndex(), 1);
    EXPECT_EQ(itemsOf(find<QComboBox>("Cbo_PrintType")), QStringList({"热转印方式", "热敏方式"}));
    EXPECT_EQ(find<QComboBox>("Cbo_PrintType")->currentText(), "热转印方式");
    EXPECT_EQ(itemsOf(find<QComboBox>("Cbo_Dpi")), QStringList({"200", "300", "600"}));
    EXPECT_EQ(find<QComboBox>("Cbo_Dpi")->currentText(), "300");
    EXPECT_EQ(itemsOf(find<QComboBox>("Cbo_Baud")),
              QStringList({"4800", "9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(find<QComboBox>("Cbo_Baud")->currentText(), "9600");
    EXPECT_EQ(itemsOf(find<QComboBox>("Cbo_LPT")), QStringList({"LPT1", "LPT2"}));
    EXPECT_EQ(find<QComboBox>("Cbo_LPT")->currentText(), "LPT1");
    EXPECT_TRUE(find<QRadioButton>("RBtn_USB")->isChecked());
    // This count is fixed by itself, while the loop below runs to PresetCount(), so a new preset
    // needs this number changed too. An index past the end of the box gives an empty text, which
    // fails against the preset's caption.
    EXPECT_EQ(find<QComboBox>("Cbo_Cmd")->count(), 14);
    // The command line names the presets by these captions.
    for (int index = 0; index < PresetCount(); ++index)
        EXPECT_EQ(find<QComboBox>("Cbo_Cmd")->itemText(index).toStdString(), PresetCaption(index));
    EXPECT_EQ(find<QComboBox>("Cbo_Cmd")->currentText(), "查看机器信息");
    EXPECT_EQ(find<QPlainTextEdit>("Rich_Cmd")->toPlainText(), "^XGET,CONFIG");
    EXPECT_TRUE(find<QPlainTextEdit>("Rich_Reply")->isReadOnly());
}

// Right-to-left layout puts the first action at the right edge, so menus[0] is the rightmost
// title; the index order is still the order of the action list.
TEST_F(WindowTest, MenuBarReadsRightToLeftWithEveryEntryOnItsHandler) {
    createForm();
    auto *menuBar = form->menuBar();
    EXPECT_EQ(menuBar->layoutDirection(), Qt::RightToLeft);
    const QList<QAction *> menus = menuBar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "快捷操作");
    EXPECT_EQ(menus[1]->text(), "资源下载");

    const std::pair<const char *, QStringList> entries[] = {
        {"Send1", {"重启动打印机", "恢复出厂参数", "清除作业报错", "清空驱动作业", "自动测纸"}},
        {"Help1",
         {"WIN7/8/10以上系统驱动", "WINXP系统打印机驱动", "工业打印机用户手册",
          "宽幅打印机用户手册", "标签软件Tarnwick Label Desinger", "最新工具软件"}},
    };
    for (const auto &[menuName, captions] : entries) {
        QStringList shown;
        for (QAction *action : find<QMenu>(menuName)->actions())
            shown << action->text();
        EXPECT_EQ(shown, captions) << menuName;
    }

    // A menu entry runs the same handler as its button: the restart entry sends what the
    // restart button sends.
    forgetCalls();
    trigger("About1");
    // auto makes a copy of the log, so it survives clearCalls. Clearing in between leaves just the
    // button's calls for the comparison.
    auto fromMenu = fake_pelcom::log();
    fake_pelcom::clearCalls();
    click("Button2");
    EXPECT_EQ(fake_pelcom::log(), fromMenu);
}

// The list is set before createForm because the window fills the box as it opens. The last of the
// three ports, COM101, becomes the current one.
TEST_F(WindowTest, SerialPortFieldShowsTheLastListedPort) {
    // Each system names its ports its own way; one it cannot name shows no tip.
    platform.serialPorts->listed = {
        {"COM1", "/dev/ttyS0"}, {"COM3", "\\Device\\Serial2"}, {"COM101", ""}};
    createForm();
    auto *com = find<QComboBox>("Cbo_COM");
    EXPECT_EQ(itemsOf(com), QStringList({"COM1", "COM3", "COM101"}));
    EXPECT_EQ(com->currentText(), "COM101");
    QStringList tips;
    // An entry with no tool tip data reads as an empty string here, so the third item passes with
    // either an empty tip or none.
    for (int i = 0; i < com->count(); ++i)
        tips << com->itemData(i, Qt::ToolTipRole).toString();
    EXPECT_EQ(tips, QStringList({"/dev/ttyS0", "\\Device\\Serial2", ""}));
}

// With no items, only an editable combo box can have a current text, so COM1 is text in its edit
// field and not a list entry; count() must stay 0.
TEST_F(WindowTest, SerialPortFieldKeepsCom1WhenThereAreNoPorts) {
    createForm();
    auto *com = find<QComboBox>("Cbo_COM");
    EXPECT_EQ(com->count(), 0);
    EXPECT_EQ(com->currentText(), "COM1");
}

// The match is case-sensitive and may sit anywhere in the queue name: Lab_Tarnwick_TW6024 is kept,
// while TARNWICK_Upper and tarnwick_lower are left out. Kept queues stay in the order given, which
// decides the selected one.
TEST_F(WindowTest, DriverListHoldsOnlyTheMakersQueuesFirstSelected) {
    platform.printQueues->queues = {"Office_Laser", "Tarnwick_TW3412", "TARNWICK_Upper",
                                    "tarnwick_lower", "Lab_Tarnwick_TW6024"};
    createForm();
    auto *drivers = find<QComboBox>("Cbo_Driver");
    EXPECT_EQ(itemsOf(drivers), QStringList({"Tarnwick_TW3412", "Lab_Tarnwick_TW6024"}));
    EXPECT_EQ(drivers->currentIndex(), 0);
}

TEST_F(WindowTest, DriverListStaysEmptyWithoutTheMakersQueues) {
    platform.printQueues->queues = {"Office_Laser"};
    createForm();
    EXPECT_EQ(find<QComboBox>("Cbo_Driver")->count(), 0);
    // An empty combo box has the current index -1, so code that reads the selected driver has to
    // allow for no selection.
    EXPECT_EQ(find<QComboBox>("Cbo_Driver")->currentIndex(), -1);
}

// isHidden reads the group's own flag; isVisible would also depend on whether the window itself is
// on screen.
TEST_F(WindowTest, StarButtonTogglesThePrintDemoGroup) {
    createForm();
    auto *group = find<QGroupBox>("Grp_Demo");
    EXPECT_FALSE(group->isHidden());
    click("Button1");
    EXPECT_TRUE(group->isHidden());
    click("Button1");
    EXPECT_FALSE(group->isHidden());
}

TEST_F(WindowTest, VersionBoxShowsTheLibraryTextUpToItsZeroByte) {
    createForm();
    // The length 18 counts 10 characters, the zero byte and 7 more characters. Without it the
    // string would end at the zero, and there would be nothing to cut off.
    fake_pelcom::setVersion(std::string("Pelcom 7.2\0garbage", 18));
    fake_pelcom::clearCalls();
    click("Btn_GetVersion");
    EXPECT_EQ(fake_pelcom::log(), std::vector<std::string>{"GetDllVersion(256)"});
    EXPECT_EQ(
        platform.dialogs->shown,
        (std::vector<MessageBoxRequest>{{"Pelcom 7.2", "Test", MessageBoxRequest::Buttons::OkCancel,
                                         MessageBoxRequest::Icon::None}}));
}
