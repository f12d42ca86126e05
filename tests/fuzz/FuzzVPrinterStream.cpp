// The virtual printer reads whatever arrives, in any split, and only ever warns.
#include "FuzzInput.h"
#include "protocol/VirtualPrinter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t piece = 1 + input.byte() % 97;
    vprinter::Identity identity;
    vprinter::VirtualPrinter printer(identity, [](const std::string &) {});
    auto session = printer.openSession();
    while (!input.empty())
        (void)session->receive(input.take(piece));
    session->end();
    return 0;
}
