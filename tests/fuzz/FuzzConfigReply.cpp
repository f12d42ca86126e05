// The configuration-reply reader takes whatever a printer sends.
#include "ConfigReply.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const ConfigReplyRead read =
        ReadConfigReply(std::string(reinterpret_cast<const char *>(data), size));
    // A read that did not stop has every field of a complete record.
    if (!read.stopError && !read.setupFields.empty() && read.items.size() != 17)
        std::abort();
    for (SetupField field : {SetupField::LabelHeight, SetupField::Speed, SetupField::Rewind})
        (void)read.fieldText(field);
    return 0;
}
