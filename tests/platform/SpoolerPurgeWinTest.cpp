// The spooler purge's calls, watched at the table of spooler functions: Wine's spooler does not
// purge (SetPrinterA fails there), so the order of calls is proved with stand-ins, and the real
// spooler only for a printer that does not exist.
#include "AnsiCodePage.h"
#include "Spooler_win.h"
#include "SystemError_win.h"
#include "SystemServices.h"
#include "WindowFixture.h"

#include <QString>

#include <string>
#include <vector>

namespace {

// What the stand-ins were called with, one line per call.
std::vector<std::string> calls;
// Zero lets openPrinter succeed; any other value becomes the last error and the open fails.
// failSetWith does the same for setPrinter.
DWORD failOpenWith = 0;
DWORD failSetWith = 0;
HANDLE const kHandle = reinterpret_cast<HANDLE>(0x4711);

// Fills the listing slot of the table and reports success with no printers.
BOOL WINAPI enumPrinters(DWORD, LPSTR, DWORD, LPBYTE, DWORD, LPDWORD needed, LPDWORD count) {
    *needed = 0;
    *count = 0;
    return TRUE;
}

BOOL WINAPI openPrinter(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults) {
    // DesiredAccess is read without a check, so the caller has to pass defaults. A data type or
    // device mode in them would add " with defaults" and break the expected line.
    calls.push_back("open " + std::string(name) + " access " +
                    std::to_string(defaults->DesiredAccess) +
                    (defaults->pDatatype || defaults->pDevMode ? " with defaults" : ""));
    if (failOpenWith) {
        SetLastError(failOpenWith);
        return FALSE;
    }
    *printer = kHandle;
    return TRUE;
}

BOOL WINAPI setPrinter(HANDLE printer, DWORD level, LPBYTE info, DWORD command) {
    // The handle is reduced to a word and the info pointer to its presence, so the expected text
    // holds no addresses.
    calls.push_back("set " + std::string(printer == kHandle ? "handle" : "other") + " level " +
                    std::to_string(level) + (info ? " with info" : "") + " command " +
                    std::to_string(command));
    if (failSetWith) {
        SetLastError(failSetWith);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI closePrinter(HANDLE printer) {
    // The close must not hide the purge's error from the caller.
    SetLastError(ERROR_SUCCESS);
    calls.push_back(printer == kHandle ? "close handle" : "close other");
    return TRUE;
}

const SpoolerApi kStandIns{enumPrinters, openPrinter, setPrinter, closePrinter};

class SpoolerPurge : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log and the failure codes are globals that outlive a test, so leftovers would show
        // up in the next test's calls.
        calls.clear();
        failOpenWith = failSetWith = 0;
    }
};

// Turns the outcome into text to compare: the exception's message, or "no error" when the purge
// returns. An exception of another type passes through and fails the test.
std::string purgeError(const std::string &printer) {
    try {
        purgePrinterJobs(kStandIns, printer);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST_F(SpoolerPurge, OpensForAdministrationPurgesAndCloses) {
    purgePrinterJobs(kStandIns, "Tarnwick_TW3412");
    // Access 12 is PRINTER_ACCESS_ADMINISTER (4) with PRINTER_ACCESS_USE (8), and command 3 is
    // PRINTER_CONTROL_PURGE.
    EXPECT_EQ(calls, (std::vector<std::string>{"open Tarnwick_TW3412 access 12",
                                               "set handle level 0 command 3", "close handle"}));
}

TEST_F(SpoolerPurge, AFailedPurgeStillClosesAndTellsTheSystemsMessage) {
    failSetWith = ERROR_ACCESS_DENIED;
    // closePrinter resets the last error to success, so this text can match only if the code was
    // read before the handle was closed.
    EXPECT_EQ(purgeError("Tarnwick_A"), systemErrorMessage(ERROR_ACCESS_DENIED).toStdString());
    EXPECT_EQ(calls, (std::vector<std::string>{"open Tarnwick_A access 12",
                                               "set handle level 0 command 3", "close handle"}));
}

TEST_F(SpoolerPurge, APrinterThatDoesNotOpenIsNeitherPurgedNorClosed) {
    failOpenWith = ERROR_INVALID_PRINTER_NAME;
    EXPECT_EQ(purgeError("Tarnwick_A"),
              systemErrorMessage(ERROR_INVALID_PRINTER_NAME).toStdString());
    // A failed open yields no handle, so there is nothing to set or give back.
    EXPECT_EQ(calls, std::vector<std::string>{"open Tarnwick_A access 12"});
}

TEST(SystemPrintQueues, TheRealSpoolerRefusesAnUnknownPrinterWithItsOwnMessage) {
    const std::string expected = systemErrorMessage(ERROR_INVALID_PRINTER_NAME).toStdString();
    EXPECT_NE(expected, "System error 1801") << "the system has a text for it";
    try {
        SystemPrintQueues().purgeAllJobs(QStringLiteral("Tarnwick no such printer"));
        ADD_FAILURE() << "purged a printer that does not exist";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(error.what(), expected);
    }
}

// The window over the real purge with stand-in spooler calls: the failing purge ends the handler
// with the system's message, and the status line keeps what it showed.
class StandInPrintQueues : public PrintQueues {
  public:
    // Two queues, so a loop that went on after the first failure would log a second open.
    QStringList names() override { return {"Tarnwick_A", "Tarnwick_B"}; }
    void purgeAllJobs(const QString &queueName) override {
        purgePrinterJobs(kStandIns, toAnsi(queueName));
    }
};

class SpoolerPurgeWindowTest : public WindowTest {};

TEST_F(SpoolerPurgeWindowTest, AFailedPurgeShowsTheSystemsMessageAndWritesNoStatus) {
    // This fixture does not derive from SpoolerPurge, so the shared log and failure codes are set
    // here by hand.
    calls.clear();
    failOpenWith = 0;
    failSetWith = ERROR_ACCESS_DENIED;
    PlatformServices services = platform.services();
    services.printQueues = std::make_shared<StandInPrintQueues>();
    form = std::make_unique<TFrmSample>(services);
    find<QLabel>("Mesinfo")->setText("before");
    // Queued before the click because the handler's question comes first: that box is shown[0],
    // and the error box is shown[1].
    platform.dialogs->answers.push_back(MessageBoxAnswer::Yes);
    click("Btn_spools_cls");

    ASSERT_EQ(platform.dialogs->shown.size(), 2u);
    EXPECT_EQ(platform.dialogs->shown[1], errorReport(systemErrorMessage(ERROR_ACCESS_DENIED)));
    EXPECT_EQ(status(), "before");
    EXPECT_EQ(calls, (std::vector<std::string>{"open Tarnwick_A access 12",
                                               "set handle level 0 command 3", "close handle"}))
        << "the second printer is not reached";
}
