// The printer's resolution as the library last heard it: images are scaled to it. Learned from
// the configuration reply line "Resolution  <n> dpi" in whatever the caller reads back.
#pragma once

#include <optional>
#include <string_view>

namespace pelcom {

constexpr int kDefaultPrinterDpi = 203;

// The value of the last complete resolution line in text, if any is plausible.
std::optional<int> resolutionInReply(std::string_view text);

// What was read since the last write is one reply; a chunked read is gathered before it is
// searched, so a line cut between two reads still counts.
void noteWrite();
void noteReplyBytes(std::string_view bytes);

// The last resolution read in this process, kDefaultPrinterDpi before any.
int printerDpi();

} // namespace pelcom
