// The quick operations: one fixed command each between open and close, from button or menu.
#include "WindowFixture.h"

#include <QLineEdit>

using Log = std::vector<std::string>;

namespace {

// The twelve commands the label page sends at its design values: width 54 gives ^W54, height 40
// and gap 3 give ^Q40.0,3.0. Order counts, because the logs are compared whole.
const Log kDesignSetup = {"^Q40.0,3.0",   "^W54",         "^H10", "^S3", "^P1", "^C1",
                          "~S,OFFSETX,0", "~S,OFFSETY,0", "^R0",  "~Q0", "^E0", "^AT"};

struct Operation {
    const char *button;
    const char *menuEntry;
    Log commands;
    // The leading space follows the model name, which is empty until a read; the two restart texts
    // take no model and so have no such space.
    const char *statusBeforeStamp; // with no model read yet
};

Log withSetup(const Log &commands) {
    Log all = kDesignSetup;
    all.insert(all.end(), commands.begin(), commands.end());
    return all;
}

const Operation kOperations[] = {
    {"Btn_Cancel", "N1", {"~S,CANCEL"}, " Cancel Time : "},
    {"Btn_AutoSensing", "N3", withSetup({"~S,SENSOR,0"}), " AutoSensor Time : "},
    {"Btn_resetup", "RestoretoDefaulut1", {"^Z"}, "Reset Printer Time: "},
    {"Button2", "About1", {"~Z"}, "RePower Printer Time: "},
};

} // namespace

class MaintenanceTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        createForm();
    }
};

TEST_F(MaintenanceTest, ButtonAndMenuEntrySendOneCommandAndClose) {
    {
        for (const Operation &operation : kOperations) {
            SCOPED_TRACE(operation.button);
            Log expected{"openport(6)"};
            // All commands share one open and close, so sensing expects 15 calls: openport, 12 of
            // setup, the sensing command and closeport.
            for (const std::string &command : operation.commands)
                expected.push_back("sendcommand(" + command + ")");
            expected.push_back("closeport()");

            forgetCalls();
            click(operation.button);
            EXPECT_EQ(fake_pelcom::log(), expected);
            EXPECT_EQ(status(), operation.statusBeforeStamp + stamp());

            // Without this the text left by the button could satisfy the menu check when both
            // stamps agree.
            find<QLabel>("Mesinfo")->clear();
            forgetCalls();
            trigger(operation.menuEntry);
            EXPECT_EQ(fake_pelcom::log(), expected);
            EXPECT_EQ(status(), operation.statusBeforeStamp + stamp());
        }
    }
}

TEST_F(MaintenanceTest, ClearingAndSensingNameTheModelOfTheLastRead) {
    // The second line of this reply supplies the model, TW-3412, which is its text up to the first
    // space.
    fake_pelcom::queueReply("SP4;DA12;WD104;3;4;ST2;6;7;8;9;10;11;12;13;^AT;^Q2,40.0,3.0,0;16\r\n"
                            "TW-3412 V1.05 build 2207\r\n");
    click("Btn_Read");
    click("Btn_Cancel");
    EXPECT_EQ(status(), "TW-3412 Cancel Time : " + stamp());
    click("Btn_AutoSensing");
    EXPECT_EQ(status(), "TW-3412 AutoSensor Time : " + stamp());
    // The reset status stays without the model even though one has been read.
    click("Btn_resetup");
    EXPECT_EQ(status(), "Reset Printer Time: " + stamp());
}

TEST_F(MaintenanceTest, SensingSendsThePageAsItStandsThenTheSensingCommand) {
    // No setup button is pressed after this edit, so ^W80 in the log shows that sensing reads the
    // page at the click.
    find<QLineEdit>("Ed_Label_W")->setText("80");
    forgetCalls();
    click("Btn_AutoSensing");
    const Log sent = fake_pelcom::sentCommands();
    // Twelve setup commands and the sensing command; the assertion also guards the index below.
    ASSERT_EQ(sent.size(), 13u);
    EXPECT_EQ(sent[1], "^W80");
    EXPECT_EQ(sent.back(), "~S,SENSOR,0");
}
