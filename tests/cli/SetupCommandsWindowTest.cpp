// The window and the command layer in one program: the label page filled by a read and its
// setup button send the commands the command layer builds from the same reply.
#include "CliSetupCommands.h"
#include "Replies.h"
#include "RowName.h"
#include "WindowFixture.h"

namespace {

class SetupCommandsWindowTest : public WindowTest,
                                public ::testing::WithParamInterface<cli_test::NamedReply> {};

// The window and the command layer in one program: two classes of one name would run each
// other's constructors and destructors, so none of theirs may share a name.
TEST_P(SetupCommandsWindowTest, TheSetupButtonSendsWhatTheCommandLayerBuilds) {
    const std::string &reply = GetParam().reply;
    const std::optional<cli_test::CliSetup> cli = cli_test::cliSetupFor(reply);
    ASSERT_TRUE(cli);

    // The start-up read fills the page.
    fake_pelcom::queueReply(reply);
    createForm();
    ASSERT_EQ(form->identity().DotsPerMm, cli->dotsPerMm);
    forgetCalls();
    click("Btn_Setup");

    EXPECT_EQ(fake_pelcom::sentCommands(), cli->commands);
}

INSTANTIATE_TEST_SUITE_P(Replies, SetupCommandsWindowTest,
                         ::testing::ValuesIn(cli_test::kSetupReplies), RowName());

} // namespace
