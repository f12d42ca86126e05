// The printer command layer: stateless operations, each one call of the printer I/O library.
// Texts are bytes in the ANSI code page, handed over exactly as built; no line end is added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Connection
int32_t PrnOpenPort(int32_t number);
int32_t PrnOpenUSB(const std::string &name);
int32_t PrnOpenNet(const std::string &address, const std::string &port);
int32_t PrnOpenDriver(const std::string &printerName);
void PrnSetBaudRate(int32_t rate);
int32_t PrnClosePort();

// Transport
int32_t PrnSendCommand(const std::string &command);
// The most bytes the library's one call carries: its count is a 32-bit integer.
inline constexpr std::uint64_t kMaxBufferSize = INT32_MAX;
// 0, and nothing asked of the library, for more than kMaxBufferSize bytes.
int32_t PrnSendBuffer(std::string_view bytes);
std::string PrnReceive();
int32_t PrnLabelStart();
int32_t PrnLabelEnd();
int32_t PrnAutoSense();
std::string PrnGetDllVersion();

// Label setup commands
int32_t PrnSetLabelHeightGap(int32_t paperType, long double height, long double gap,
                             long double extra);
int32_t PrnSetLabelWidth(int32_t n);
int32_t PrnSetDarkness(int32_t n);
int32_t PrnSetSpeed(int32_t n);
int32_t PrnSetPageCount(int32_t n);
int32_t PrnSetCopyCount(int32_t n);
int32_t PrnSetOffsetX(int32_t n);
int32_t PrnSetOffsetY(int32_t n);
int32_t PrnSetRightOffset(int32_t n);
int32_t PrnSetStartOffset(int32_t n);
int32_t PrnSetStopPosition(int32_t n);

// Text in a computer font
int32_t PrnTextOut(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                   const std::string &text);
int32_t PrnTextOutR(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                    const std::string &text, int32_t width, int32_t weight, int32_t angle);
int32_t PrnTextOutFine(int32_t x, int32_t y, int32_t height, const std::string &fontName,
                       const std::string &text, int32_t width, int32_t weight, int32_t italic,
                       int32_t underline, int32_t strikeout, int32_t angle, int32_t smooth);

// Barcodes and two-dimensional symbols
int32_t PrnBarcodeS(const std::string &symbology, int32_t x, int32_t y, const std::string &data);
int32_t PrnBarcode(const std::string &symbology, int32_t x, int32_t y, int32_t narrow, int32_t wide,
                   int32_t height, int32_t rotation, int32_t humanReadable,
                   const std::string &data);
int32_t PrnQRCodeS(int32_t x, int32_t y, const std::string &data);
// reserved1 and reserved2 go out in the command's reserved fields, as given.
int32_t PrnQRCode(int32_t x, int32_t y, int32_t reserved1, int32_t model, const std::string &level,
                  int32_t reserved2, int32_t moduleSize, int32_t mask, const std::string &data);
int32_t PrnPDF417S(int32_t x, int32_t y, const std::string &data);
int32_t PrnAztecS(int32_t x, int32_t y, const std::string &data);
int32_t PrnDataMatrixS(int32_t x, int32_t y, const std::string &data);
int32_t PrnMaxicodeS(int32_t x, int32_t y, const std::string &countryCode,
                     const std::string &postalCode, const std::string &serviceClass,
                     const std::string &message);

// Shapes
int32_t PrnDrawHorLine(int32_t x, int32_t y, int32_t length, int32_t thickness);
int32_t PrnDrawVerLine(int32_t x, int32_t y, int32_t length, int32_t thickness);
int32_t PrnDrawOblique(int32_t x1, int32_t y1, int32_t thickness, int32_t x2, int32_t y2);
int32_t PrnFillRec(int32_t x, int32_t y, int32_t width, int32_t height);
int32_t PrnDrawRec(int32_t x, int32_t y, int32_t width, int32_t height, int32_t border1,
                   int32_t border2);
int32_t PrnDrawEllipse(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness);
int32_t PrnDrawRoundRec(int32_t x, int32_t y, int32_t width, int32_t height, int32_t rounding1,
                        int32_t rounding2, int32_t thickness);
int32_t PrnDrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                        int32_t thickness);
int32_t PrnDrawDiamond(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness);

// Text in a printer font
int32_t PrnInternalFontTextOut(const std::string &font, int32_t x, int32_t y,
                               int32_t magnificationX, int32_t magnificationY, int32_t reserved,
                               const std::string &direction, const std::string &text);
int32_t PrnInternalFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text);
int32_t PrnDownloadFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text);
int32_t PrnTrueTypeFontTextOutS(const std::string &font, int32_t x, int32_t y,
                                const std::string &text);

// Graphic storage and image output
int32_t PrnIntLoadImage(const std::string &fileName, const std::string &graphicName,
                        int32_t imageKind);
int32_t PrnDownloadImage(const std::string &fileName, const std::string &graphicName,
                         int32_t option);
int32_t PrnTextDownload(int32_t height, const std::string &fontName, const std::string &text,
                        int32_t width, int32_t weight, int32_t italic,
                        const std::string &graphicName);
int32_t PrnPlaceImage(const std::string &graphicName, int32_t x, int32_t y);
int32_t PrnPutImage(int32_t x, int32_t y, const std::string &fileName, int32_t option);
int32_t PrnPutImageHalftone(int32_t x, int32_t y, const std::string &fileName, int32_t option,
                            int32_t variant);
