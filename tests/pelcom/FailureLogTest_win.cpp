// Where a Windows user finds why an open failed: the line the library reports, in the log under
// the user's local application data.
#include "FailureLogTest.h"

#include "system/OpenFailure.h"

#include <cstdlib>

namespace {

TEST_F(FailureLogTest, AReportedFailureIsKeptInTheUsersLocalApplicationData) {
    const std::wstring saved = ::_wgetenv(L"LOCALAPPDATA") ? ::_wgetenv(L"LOCALAPPDATA") : L"";
    ::_wputenv_s(L"LOCALAPPDATA", folder.wstring().c_str());
    pelcom::reportOpenFailure(
        pelcom::addressFailureLine("192.0.2.7", "9100", "No connection could be made"));
    ::_wputenv_s(L"LOCALAPPDATA", saved.c_str());
    EXPECT_TRUE(contentsOf(log).ends_with(
        " Pelcom32: cannot connect to 192.0.2.7:9100: No connection could be made\n"))
        << contentsOf(log);
}

} // namespace
