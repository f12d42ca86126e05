// The printer side of a conversation: bytes in, commands split at CR LF, reply bytes out.
// Settings outlive a connection, as a real printer's do.
#pragma once

#include "ConfigurationReply.h"
#include "LabelSetup.h"

#include <string>
#include <string_view>

namespace vprinter {

class VirtualPrinter {
  public:
    explicit VirtualPrinter(Identity identity);

    // Takes the bytes as they arrive, in any split; returns what the printer answers.
    std::string receive(std::string_view bytes);

    // The peer hung up: a last command without its line end still takes effect.
    void endConnection();

    const LabelSetup &setup() const { return setup_; }

  private:
    std::string handleCommand(std::string_view command);

    Identity identity_;
    LabelSetup setup_;
    std::string pending_;
};

} // namespace vprinter
