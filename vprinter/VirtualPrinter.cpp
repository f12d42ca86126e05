#include "VirtualPrinter.h"

namespace vprinter {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kConfigurationQuery = "^XGET,CONFIG";

} // namespace

VirtualPrinter::VirtualPrinter(Identity identity)
    : identity_(std::move(identity)), setup_(factorySetup(dotsPerMm(identity_.dpi))) {}

std::string VirtualPrinter::receive(std::string_view bytes) {
    pending_.append(bytes);
    std::string reply;
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find(kLineEnd, start)) != std::string::npos;
         start = end + kLineEnd.size())
        reply += handleCommand(std::string_view(pending_).substr(start, end - start));
    pending_.erase(0, start);
    return reply;
}

void VirtualPrinter::endConnection() {
    handleCommand(pending_);
    pending_.clear();
}

std::string VirtualPrinter::handleCommand(std::string_view command) {
    if (command == kConfigurationQuery)
        return configurationReply(setup_, identity_);
    applySetupCommand(setup_, command);
    return {};
}

} // namespace vprinter
