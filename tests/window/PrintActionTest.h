// Window tests of printing actions. Expected call logs take the label setup from the window
// itself, so they hold whatever the label page currently sends.
#pragma once

#include "WindowFixture.h"

#include <initializer_list>

using Log = std::vector<std::string>;

class PrintActionTest : public WindowTest {
  protected:
    // The calls of one label setup, as the setup button sends them between open and close.
    // Like any setup, it also sets the resolution from the resolution box.
    Log recordSetupBlock() {
        forgetCalls();
        click("Btn_Setup");
        Log block = fake_pelcom::log();
        forgetCalls();
        if (block.size() < 2 || block.front() != "openport(6)" || block.back() != "closeport()") {
            ADD_FAILURE() << "the setup button should open, send and close";
            return {};
        }
        return Log(block.begin() + 1, block.end() - 1);
    }
};

inline Log joined(std::initializer_list<Log> parts) {
    Log all;
    for (const Log &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Log framedLabel(const Log &elements) {
    return joined({{"sendcommand(%L)"}, elements, {"sendcommand(%E)"}});
}
