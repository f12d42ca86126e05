// Purging the pending jobs of the maker's print queues.
#include "WindowFixture.h"

#include <QComboBox>

using Names = std::vector<QString>;

// Each test gives the fake spooler its queues, creates the form and runs the purge with a prepared
// answer. The purged names, the dialogs shown and the status line together tell how far the purge
// went.
class SpoolerTest : public WindowTest {
  protected:
    void purgeAnswering(MessageBoxAnswer answer) {
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        platform.dialogs->answers.push_back(answer);
        click("Btn_spools_cls");
    }
    // The same text is expected after Yes and after No; only an error leaves the status as it was.
    QString purgeStatus() const { return "Clear Driver Jobs Time : " + stamp(); }
};

TEST_F(SpoolerTest, AsksFirstThenPurgesTheMakersQueuesInListOrder) {
    // The maker's name is matched with its case, so TARNWICK_UPPER is passed over just like
    // Office.
    platform.printQueues->queues = {"Office", "Tarnwick_TW3412", "TARNWICK_UPPER", "Tarnwick_Back"};
    createForm();
    purgeAnswering(MessageBoxAnswer::Yes);
    EXPECT_EQ(platform.dialogs->shown,
              (std::vector<MessageBoxRequest>{{"全部Tarnwick打印机的未完成作业", "取消驱动打印任务",
                                               MessageBoxRequest::Buttons::YesNo,
                                               MessageBoxRequest::Icon::Question}}));
    EXPECT_EQ(platform.printQueues->purged, (Names{"Tarnwick_TW3412", "Tarnwick_Back"}));
    EXPECT_EQ(status(), purgeStatus());
}

TEST_F(SpoolerTest, NoPurgesNothingAndStillWritesTheStatus) {
    platform.printQueues->queues = {"Tarnwick_TW3412"};
    createForm();
    purgeAnswering(MessageBoxAnswer::No);
    EXPECT_TRUE(platform.printQueues->purged.empty());
    EXPECT_EQ(status(), purgeStatus());
}

// The purge takes the maker's queues known at start-up and looks each one up again in the list at
// the click, this time ignoring case.
TEST_F(SpoolerTest, QueuesChangedSinceStartUpAreFoundIgnoringCaseOrSkipped) {
    struct Case {
        const char *what;
        QStringList atStart;
        QStringList atClick;
        Names purged;
    };
    // In the second row Tarnwick_A matches TARNWICK_a first, so that queue is purged under its
    // present name and tarnwick_a is left alone. In the third row Tarnwick_B is gone and is
    // skipped without an error.
    const Case cases[] = {
        {"none of the maker's", {"Office"}, {"Office"}, {}},
        {"found in another case",
         {"Tarnwick_A"},
         {"Office", "TARNWICK_a", "tarnwick_a"},
         {"TARNWICK_a"}},
        {"vanished one skipped, the rest purged",
         {"Tarnwick_A", "Tarnwick_B", "Tarnwick_C"},
         {"Tarnwick_A", "Tarnwick_C"},
         {"Tarnwick_A", "Tarnwick_C"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform.printQueues->queues = c.atStart;
        platform.printQueues->purged.clear();
        platform.dialogs->shown.clear();
        // The form must be created between the two assignments: it picks up the start-up list, and
        // the click then meets the changed one.
        createForm();
        platform.printQueues->queues = c.atClick;
        purgeAnswering(MessageBoxAnswer::Yes);
        EXPECT_EQ(platform.printQueues->purged, c.purged);
        EXPECT_EQ(platform.dialogs->shown.size(), 1u) << "only the question";
        EXPECT_EQ(status(), purgeStatus());
    }
}

TEST_F(SpoolerTest, AFailedPurgeStopsThereAndShowsTheSystemsMessage) {
    platform.printQueues->queues = {"Tarnwick_A", "Tarnwick_B", "Tarnwick_C"};
    // The failure in the middle shows both effects: Tarnwick_A stays purged and Tarnwick_C is
    // never reached.
    platform.printQueues->failing = {"Tarnwick_B"};
    createForm();
    // A marker text makes it visible that the error path writes no status.
    find<QLabel>("Mesinfo")->setText("before");
    purgeAnswering(MessageBoxAnswer::Yes);
    EXPECT_EQ(platform.printQueues->purged, Names{"Tarnwick_A"});
    // The question comes first and the error second; the assertion guards the index below.
    ASSERT_EQ(platform.dialogs->shown.size(), 2u);
    EXPECT_EQ(platform.dialogs->shown[1], errorReport("The printer name is invalid."));
    EXPECT_EQ(status(), "before");
}

TEST_F(SpoolerTest, AnUnreachableSpoolerIsAnErrorOfThePurgeNotOfTheStart) {
    platform.printQueues->queues = {"Tarnwick_A"};
    platform.printQueues->unreachable = true;
    createForm();
    // At start-up the failure only leaves the driver list empty. The purge asks the spooler again
    // even so, and reports the error then.
    EXPECT_EQ(find<QComboBox>("Cbo_Driver")->count(), 0);
    EXPECT_TRUE(platform.dialogs->shown.empty());

    find<QLabel>("Mesinfo")->setText("before");
    purgeAnswering(MessageBoxAnswer::Yes);
    ASSERT_EQ(platform.dialogs->shown.size(), 2u);
    EXPECT_EQ(platform.dialogs->shown[1], errorReport("The spooler cannot be reached."));
    EXPECT_EQ(status(), "before");
}

TEST_F(SpoolerTest, MenuEntryRunsTheSamePurge) {
    platform.printQueues->queues = {"Tarnwick_A"};
    createForm();
    // Queued by hand, since purgeAnswering would press the button instead of the menu entry.
    platform.dialogs->answers.push_back(MessageBoxAnswer::Yes);
    trigger("N2");
    EXPECT_EQ(platform.printQueues->purged, Names{"Tarnwick_A"});
    EXPECT_EQ(status(), purgeStatus());
}
