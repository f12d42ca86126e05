// Graphics stored in the printer under a name, placed on a label, or printed from a file.
#include "FPrinter.h"
#include "Pelcom32.h"

namespace {

// Storing never adds to an older graphic of the same name: it replaces it. A printer that did
// not take the delete is not sent the graphic.
int32_t deleteStoredGraphic(const std::string &graphicName) {
    return PrnSendCommand("~MDELG," + graphicName);
}

const char *imageFormat(int32_t imageKind) {
    return imageKind == 0 ? "bmp" : "pcx";
}

} // namespace

int32_t PrnIntLoadImage(const std::string &fileName, const std::string &graphicName,
                        int32_t imageKind) {
    if (int32_t deleted = deleteStoredGraphic(graphicName); deleted <= 0)
        return deleted;
    return intloadimage(fileName.c_str(), graphicName.c_str(), imageFormat(imageKind));
}

int32_t PrnDownloadImage(const std::string &fileName, const std::string &graphicName,
                         int32_t option) {
    if (int32_t deleted = deleteStoredGraphic(graphicName); deleted <= 0)
        return deleted;
    return downloadimage(fileName.c_str(), option, graphicName.c_str());
}

int32_t PrnTextDownload(int32_t height, const std::string &fontName, const std::string &text,
                        int32_t width, int32_t weight, int32_t italic,
                        const std::string &graphicName) {
    if (int32_t deleted = deleteStoredGraphic(graphicName); deleted <= 0)
        return deleted;
    return ecTextDownLoad(height, fontName.c_str(), text.c_str(), width, weight, italic,
                          graphicName.c_str());
}

int32_t PrnPlaceImage(const std::string &graphicName, int32_t x, int32_t y) {
    return PrnSendCommand("Y" + std::to_string(x) + "," + std::to_string(y) + "," + graphicName);
}

int32_t PrnPutImage(int32_t x, int32_t y, const std::string &fileName, int32_t option) {
    return putimage(x, y, fileName.c_str(), option);
}

int32_t PrnPutImageHalftone(int32_t x, int32_t y, const std::string &fileName, int32_t option,
                            int32_t variant) {
    return putimage_Halftone(x, y, fileName.c_str(), option, variant);
}
