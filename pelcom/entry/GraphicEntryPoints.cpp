// Pictures from files and from drawn text, printed at a point or stored under a name.
#include "Pelcom32.h"

#include "commands/ElementCommands.h"
#include "connection/PrinterResolution.h"
#include "entry/ElementSend.h"
#include "entry/GuardedCall.h"
#include "imaging/ComputerFontText.h"
#include "imaging/ImageFiles.h"

#include <QByteArray>

#include <cerrno>

using namespace pelcom;

namespace {

std::optional<MonoBitmap> imageBitmap(const char *fileName,
                                      std::initializer_list<ImageKind> accepted, Halftone method) {
    std::optional<GreyImage> image =
        fileName ? loadImageForPrinter(fileName, accepted, printerDpi()) : std::nullopt;
    if (!image) {
        // Tells the caller the file was at fault, not the printer.
        errno = ENODATA;
        return std::nullopt;
    }
    return toMonochrome(*image, method);
}

int32_t storeImage(const char *fileName, const char *graphicName,
                   std::initializer_list<ImageKind> accepted, Halftone method) {
    if (!commands::usableName(graphicName))
        return 0;
    std::optional<MonoBitmap> bitmap = imageBitmap(fileName, accepted, method);
    return bitmap ? sendElement(commands::graphicStore(graphicName, *bitmap)) : 0;
}

int32_t printImage(int32_t x, int32_t y, const char *fileName, Halftone method) {
    std::optional<MonoBitmap> bitmap =
        imageBitmap(fileName, {ImageKind::Bmp, ImageKind::Pcx, ImageKind::Jpeg}, method);
    return bitmap ? sendElement(commands::graphicWrite(x, y, *bitmap)) : 0;
}

} // namespace

extern "C" {

int32_t PELCOM_CALL intloadimage(const char *fileName, const char *graphicName,
                                 const char *format) {
    return guardedCall(0, [&] {
        if (format == nullptr)
            return 0;
        ImageKind kind = QByteArray(format).compare("bmp", Qt::CaseInsensitive) == 0
                             ? ImageKind::Bmp
                             : ImageKind::Pcx;
        return storeImage(fileName, graphicName, {kind}, Halftone::Threshold);
    });
}

// The option has no meaning here.
int32_t PELCOM_CALL downloadimage(const char *fileName, int32_t, const char *graphicName) {
    return guardedCall(0, [&] {
        return storeImage(fileName, graphicName, {ImageKind::Bmp, ImageKind::Jpeg},
                          Halftone::FloydSteinberg);
    });
}

int32_t PELCOM_CALL ecTextDownLoad(int32_t height, const char *fontName, const char *text,
                                   int32_t width, int32_t weight, int32_t italic,
                                   const char *graphicName) {
    return guardedCall(0, [&] {
        if (!commands::usableName(graphicName) || fontName == nullptr || text == nullptr)
            return 0;
        FontText request;
        request.ansiText = text;
        request.fontName = fontName;
        request.height = height;
        request.width = width;
        request.weight = weight;
        request.italic = italic != 0;
        return sendDrawnText(request, [&](const PlacedBitmap &placed) {
            return commands::graphicStore(graphicName, placed.bitmap);
        });
    });
}

int32_t PELCOM_CALL putimage(int32_t x, int32_t y, const char *fileName, int32_t) {
    return guardedCall(0, [&] { return printImage(x, y, fileName, Halftone::Threshold); });
}

int32_t PELCOM_CALL putimage_Halftone(int32_t x, int32_t y, const char *fileName, int32_t,
                                      int32_t variant) {
    return guardedCall(0, [&] {
        if (variant < 1 || variant > 3)
            return 0;
        return printImage(x, y, fileName, static_cast<Halftone>(variant));
    });
}

} // extern "C"
