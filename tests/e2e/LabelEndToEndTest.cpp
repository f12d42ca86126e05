// The label page against the virtual printer through the real library: what the page shows
// comes from the printer, and what it sends the printer keeps.
#include "WindowOverVPrinter.h"

#include <QComboBox>

namespace {

const std::string kQueryOnTheWire = "^XSET,NETCONFIG\r\n^XGET,CONFIG\r\n";

} // namespace

TEST_F(WindowOverVPrinter, ReadOverTheNetworkFillsThePageFromThePrinter) {
    ASSERT_NO_FATAL_FAILURE(startPrinter({"--dpi", "600", "--serial", "E2E-600"}));
    createForm();
    chooseNetworkToPrinter();
    click("Btn_Read");

    // A factory-fresh 600-dpi printer.
    const std::pair<const char *, const char *> fields[] = {
        {"Ed_Speed", "4"},      {"Ed_Dark", "8"},      {"Ed_Label_W", "60"}, {"Ed_Rewind", "2"},
        {"Ed_Label_H", "50.0"}, {"Ed_GapFeed", "2.0"}, {"Ed_GapOut", "0"},   {"Ed_X", "0.5"},
        {"Ed_Y", "-0.3"},       {"Ed_Sx", "0.0"},      {"Ed_Sy", "1.0"},     {"Ed_IP", "127.0.0.1"},
    };
    for (const auto &[name, shown] : fields)
        EXPECT_EQ(text(name), shown) << name;
    EXPECT_EQ(find<QComboBox>("Cbo_PaperType")->currentIndex(), 1);
    EXPECT_EQ(find<QComboBox>("Cbo_PrintType")->currentIndex(), 1);
    EXPECT_EQ(find<QComboBox>("Cbo_Dpi")->currentText(), "600");

    const PrinterIdentity &identity = form->identity();
    EXPECT_EQ(identity.PrinterDescription, "TW-6024 V1.06 build 2026");
    EXPECT_EQ(identity.PrinterModel, "TW-6024");
    EXPECT_EQ(identity.PrinterSerial, "E2E-600");
    EXPECT_EQ(identity.DotsPerMm, 24);
    EXPECT_EQ(status(),
              "Read Time: " + stamp() + " (17)  Printer: TW-6024 V1.06 build 2026  USBID: E2E-600");
    EXPECT_EQ(printerLog(), kQueryOnTheWire);
}

TEST_F(WindowOverVPrinter, SetupComesBackOnTheNextReadAndReachesThePrinterInOrder) {
    ASSERT_NO_FATAL_FAILURE(startPrinter({"--dpi", "300"}));
    createForm();
    chooseNetworkToPrinter();

    find<QComboBox>("Cbo_PaperType")->setCurrentIndex(2);
    find<QComboBox>("Cbo_PrintType")->setCurrentIndex(0);
    const std::pair<const char *, const char *> page[] = {
        {"Ed_Label_H", "45.5"}, {"Ed_GapFeed", "2.5"}, {"Ed_GapOut", "1.5"}, {"Ed_Label_W", "80"},
        {"Ed_Dark", "12"},      {"Ed_Speed", "5"},     {"Ed_PageNo", "2"},   {"Ed_CopyNo", "3"},
        {"Ed_X", "1.5"},        {"Ed_Y", "-0.5"},      {"Ed_Sx", "0.5"},     {"Ed_Sy", "2.0"},
        {"Ed_Rewind", "3"},
    };
    for (const auto &[name, value] : page)
        setText(name, value);
    click("Btn_Setup");
    EXPECT_EQ(status(), "Setup Time: " + stamp());

    // Clear what the read must bring back, so nothing passes by staying put.
    for (const auto &[name, value] : page)
        setText(name, "");
    find<QComboBox>("Cbo_PaperType")->setCurrentIndex(0);
    find<QComboBox>("Cbo_PrintType")->setCurrentIndex(1);
    click("Btn_Read");

    for (const auto &[name, value] : page) {
        const bool readBack =
            std::string_view(name) != "Ed_PageNo" && std::string_view(name) != "Ed_CopyNo";
        EXPECT_EQ(text(name), readBack ? value : "") << name;
    }
    EXPECT_EQ(find<QComboBox>("Cbo_PaperType")->currentIndex(), 2);
    EXPECT_EQ(find<QComboBox>("Cbo_PrintType")->currentIndex(), 0);

    EXPECT_EQ(printerLog(), "^Q45.5,2.5,1.5\r\n^W80\r\n^H12\r\n^S5\r\n^P2\r\n^C3\r\n"
                            "~S,OFFSETX,18\r\n~S,OFFSETY,-6\r\n^R6\r\n~Q24\r\n^E3\r\n^AT\r\n" +
                                kQueryOnTheWire);
}

TEST_F(WindowOverVPrinter, StartUpReadOverUsbFillsThePageAndStartUpGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startPrinter({"--dpi", "200", "--serial", "E2E-200"}));
    routeUsbToPrinter();
    platform.serialPorts->listed = {{"COM1", ""}, {"COM2", ""}};
    createForm();

    EXPECT_EQ(find<QComboBox>("Cbo_Dpi")->currentText(), "200");
    EXPECT_EQ(text("Ed_Label_W"), "60");
    EXPECT_EQ(text("Ed_Label_H"), "50.0");
    EXPECT_EQ(text("Ed_X"), "0.5");
    EXPECT_EQ(find<QComboBox>("Cbo_PrintType")->currentIndex(), 1);
    EXPECT_EQ(form->identity().DotsPerMm, 8);
    EXPECT_EQ(status(),
              "Read Time: " + stamp() + " (17)  Printer: TW-2408 V1.06 build 2026  USBID: E2E-200");
    EXPECT_EQ(find<QComboBox>("Cbo_COM")->currentText(), "COM2");
    EXPECT_EQ(printerLog(), kQueryOnTheWire);
}
