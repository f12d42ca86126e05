// The window and the command line send the same bytes for the same setup: the label page filled
// by a read and its setup button, against what the built program's apply puts on the wire for a
// configuration read from a printer that gives the same reply.
#include "FixedReplyPrinter.h"
#include "Replies.h"
#include "RowName.h"
#include "TarnwickProgram.h"
#include "WindowFixture.h"

#include <QTemporaryDir>

namespace {

using namespace cli_test;

class SetupBytesWindowTest : public WindowTest, public ::testing::WithParamInterface<NamedReply> {};

TEST_P(SetupBytesWindowTest, TheSetupButtonSendsWhatApplySends) {
    const std::string &reply = GetParam().reply;
    QTemporaryDir folder;
    FixedReplyPrinter printer(reply);
    const std::string name = "127.0.0.1:" + printer.port();
    const Finished read =
        runTarnwick({"read", name, "--save", "printer.json"}, folder.path().toStdString());
    ASSERT_EQ(read.status, 0) << read.err;
    const Finished applied =
        runTarnwick({"apply", "--no-backup", "printer.json", name}, folder.path().toStdString());
    ASSERT_EQ(applied.status, 0) << applied.err;
    // The read's query, then apply's: its query, the setup, and the query that reads it back.
    std::string setup = printer.received();
    const std::string reads = kConfigurationQueryBytes + kConfigurationQueryBytes;
    ASSERT_TRUE(setup.starts_with(reads) && setup.ends_with(kConfigurationQueryBytes)) << setup;
    setup =
        setup.substr(reads.size(), setup.size() - reads.size() - kConfigurationQueryBytes.size());

    // The start-up read fills the page.
    fake_pelcom::queueReply(reply);
    createForm();
    forgetCalls();
    click("Btn_Setup");
    std::string sent;
    for (const std::string &command : fake_pelcom::sentCommands())
        sent += command + "\r\n";

    EXPECT_EQ(sent, setup);
}

INSTANTIATE_TEST_SUITE_P(Replies, SetupBytesWindowTest, ::testing::ValuesIn(kSetupReplies),
                         RowName());

} // namespace
