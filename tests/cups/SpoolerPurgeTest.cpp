// The spooler purge of the window against real print queues of the private scheduler.
#include "PrivateCupsd.h"
#include "SchedulerAdmin.h"
#include "WindowFixture.h"

#include "SystemServices.h"

#include <QComboBox>

#include <functional>

namespace cups_test {
namespace {

// Queues of other makers and of the maker's name in capitals must keep their jobs.
const char *const kQueues[] = {"Tarnwick_TW3412", "Tarnwick_Back", "TARNWICK_UPPER", "Office"};
constexpr int kJobsEach = 2;
// The scheduler lists queues by name, ignoring case.
const std::vector<QString> kMakersQueuesInListOrder{"Tarnwick_Back", "Tarnwick_TW3412"};
// Jobs are held, so no queue ever reaches this device.
constexpr const char *kDevice = "socket://127.0.0.1:9";

// The real queues, with a record of what was purged and a hook right after the listing.
class ObservedQueues : public PrintQueues {
  public:
    std::vector<QString> purged;
    std::function<void()> afterNextListing;

    QStringList names() override {
        QStringList listed = real_.names();
        if (afterNextListing)
            std::exchange(afterNextListing, {})();
        return listed;
    }
    void purgeAllJobs(const QString &queueName) override {
        real_.purgeAllJobs(queueName);
        purged.push_back(queueName);
    }

  private:
    SystemPrintQueues real_;
};

class CupsSpoolerTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!privateCupsd().running())
            GTEST_SKIP() << "no private CUPS scheduler: " << privateCupsd().failure();
        admin = std::make_unique<SchedulerAdmin>(privateCupsd());
        for (const char *queue : kQueues) {
            admin->addQueue(queue, kDevice);
            for (int i = 0; i < kJobsEach; ++i)
                admin->addHeldJob(queue);
        }
    }
    void TearDown() override {
        WindowTest::TearDown();
        if (admin)
            for (const char *queue : kQueues)
                if (admin->keptJobs(queue) >= 0)
                    admin->deleteQueue(queue);
    }

    void createFormOnRealQueues() {
        PlatformServices services = platform.services();
        services.printQueues = queues;
        form = std::make_unique<TFrmSample>(services);
    }
    void purgeAnswering(MessageBoxAnswer answer) {
        platform.dialogs->answers.push_back(answer);
        click("Btn_spools_cls");
    }
    void expectPending(const std::vector<std::pair<const char *, int>> &expected) {
        for (const auto &[queue, jobs] : expected)
            EXPECT_EQ(admin->pendingJobs(queue), jobs) << queue;
    }
    QString purgeStatus() const { return "Clear Driver Jobs Time : " + stamp(); }

    std::unique_ptr<SchedulerAdmin> admin;
    std::shared_ptr<ObservedQueues> queues = std::make_shared<ObservedQueues>();
};

TEST_F(CupsSpoolerTest, ListsTheSchedulersQueuesInItsOrderAndNothingWithoutIt) {
    EXPECT_EQ(SystemPrintQueues().names(),
              QStringList({"Office", "Tarnwick_Back", "Tarnwick_TW3412", "TARNWICK_UPPER"}));

    cupsSetServer((privateCupsd().socketPath() + ".absent").c_str());
    EXPECT_THROW(SystemPrintQueues().names(), std::runtime_error);
    // At start-up that only leaves the driver list empty.
    createFormOnRealQueues();
    cupsSetServer(privateCupsd().socketPath().c_str());
    EXPECT_EQ(find<QComboBox>("Cbo_Driver")->count(), 0);
    EXPECT_TRUE(platform.dialogs->shown.empty());
}

// A purge that cannot reach the scheduler has not run: the error box, and the status line
// does not claim it.
TEST_F(CupsSpoolerTest, AnUnreachableSchedulerAtThePurgeIsAnError) {
    createFormOnRealQueues();
    find<QLabel>("Mesinfo")->setText("before");
    cupsSetServer((privateCupsd().socketPath() + ".absent").c_str());
    purgeAnswering(MessageBoxAnswer::Yes);
    cupsSetServer(privateCupsd().socketPath().c_str());
    EXPECT_TRUE(queues->purged.empty());
    ASSERT_EQ(platform.dialogs->shown.size(), 2u);
    EXPECT_EQ(platform.dialogs->shown[1].icon, MessageBoxRequest::Icon::Error);
    EXPECT_FALSE(platform.dialogs->shown[1].text.isEmpty());
    expectPending({{"Tarnwick_TW3412", kJobsEach}, {"Tarnwick_Back", kJobsEach}});
    EXPECT_EQ(status(), "before");
}

TEST_F(CupsSpoolerTest, YesEmptiesOnlyTheMakersQueuesFirstListedFirst) {
    createFormOnRealQueues();
    purgeAnswering(MessageBoxAnswer::Yes);
    EXPECT_EQ(queues->purged, kMakersQueuesInListOrder);
    expectPending({{"Tarnwick_TW3412", 0},
                   {"Tarnwick_Back", 0},
                   {"TARNWICK_UPPER", kJobsEach},
                   {"Office", kJobsEach}});
    EXPECT_EQ(platform.dialogs->shown.size(), 1u) << "only the question";
    EXPECT_EQ(status(), purgeStatus());
}

TEST_F(CupsSpoolerTest, NoKeepsEveryJobAndWritesTheStatus) {
    createFormOnRealQueues();
    purgeAnswering(MessageBoxAnswer::No);
    EXPECT_TRUE(queues->purged.empty());
    for (const char *queue : kQueues)
        EXPECT_EQ(admin->pendingJobs(queue), kJobsEach) << queue;
    EXPECT_EQ(status(), purgeStatus());
}

TEST_F(CupsSpoolerTest, AQueueRemovedSinceStartUpIsSkipped) {
    createFormOnRealQueues();
    admin->deleteQueue("Tarnwick_Back");
    purgeAnswering(MessageBoxAnswer::Yes);
    EXPECT_EQ(queues->purged, std::vector<QString>{"Tarnwick_TW3412"});
    expectPending({{"Tarnwick_TW3412", 0}, {"TARNWICK_UPPER", kJobsEach}});
    EXPECT_EQ(platform.dialogs->shown.size(), 1u) << "only the question";
    EXPECT_EQ(status(), purgeStatus());
}

TEST_F(CupsSpoolerTest, AFailedPurgeShowsTheSystemsMessageAndStopsThere) {
    createFormOnRealQueues();
    find<QLabel>("Mesinfo")->setText("before");
    // Listed at the click, gone by the time it is purged.
    queues->afterNextListing = [this] { admin->deleteQueue("Tarnwick_Back"); };
    purgeAnswering(MessageBoxAnswer::Yes);
    EXPECT_TRUE(queues->purged.empty());
    ASSERT_EQ(platform.dialogs->shown.size(), 2u);
    EXPECT_EQ(platform.dialogs->shown[1], errorReport("The printer or class does not exist."));
    expectPending({{"Tarnwick_TW3412", kJobsEach}});
    EXPECT_EQ(status(), "before");
}

} // namespace
} // namespace cups_test
