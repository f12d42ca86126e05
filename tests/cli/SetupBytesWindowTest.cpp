// The window and the command line send the same bytes for the same setup: the label page filled
// by a read and its setup button, against what the built program's apply puts on the wire for a
// configuration read from a printer that gives the same reply. Applied to that same printer,
// apply keeps an offset it does not change in the printer's own dots, and a saved file keeps
// them too, so the file goes without its dots to a printer that holds other offsets, where both
// convert the page's millimetres alike.
#include "FixedReplyPrinter.h"
#include "Replies.h"
#include "RowName.h"
#include "TarnwickProgram.h"
#include "WindowFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <regex>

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
    const QString file = folder.filePath("printer.json");
    QJsonObject saved =
        QJsonDocument::fromJson(QByteArray::fromStdString(fileBytes(file.toStdString()))).object();
    QJsonObject identity = saved["printer"].toObject();
    identity.remove("offsetDots");
    saved["printer"] = identity;
    writeFile(file.toStdString(), QJsonDocument(saved).toJson().toStdString());
    FixedReplyPrinter other(
        std::regex_replace(reply, std::regex("(Offset  )-?[0-9]+"), std::string("$01") + "0"));
    const Finished applied =
        runTarnwick({"apply", "--no-backup", "printer.json", "127.0.0.1:" + other.port()},
                    folder.path().toStdString());
    // The other printer keeps no setup, so apply finds its offsets did not take.
    ASSERT_TRUE(applied.ended) << applied.err;
    // Apply's query, the setup, and the query that reads it back.
    std::string setup = other.received();
    const std::string reads = kConfigurationQueryBytes;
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
