// The library's PCX reader takes any file: a picture it returns matches its header.
#include "imaging/PcxImage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    QImage image = pelcom::decodePcx(bytes);
    if (!image.isNull() && pelcom::pcxPictureSize(bytes) != image.size())
        std::abort();
    return 0;
}
