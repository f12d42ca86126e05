// The printer I/O library's C interface: 39 operations, declared from their documented
// argument lists. Integers and results are 32-bit; texts are zero-terminated ANSI bytes.
#pragma once

#include <cstdint>

#if defined(_WIN32)
// On 32-bit Windows the called function clears the stack under this convention, so the library and
// its callers must both see it in the declaration. A mismatch there corrupts the stack or fails to
// link.
#define PELCOM_CALL __stdcall
#if defined(PELCOM32_BUILDING)
// PELCOM32_BUILDING has to be defined while the library itself is compiled, so that its functions
// are exported from the DLL.
#define PELCOM_API __declspec(dllexport)
#else
// Programs that use the library leave PELCOM32_BUILDING undefined and get the import form.
#define PELCOM_API __declspec(dllimport)
#endif
#else
#define PELCOM_CALL
// Keeps the functions visible to other modules even when the library is built with hidden symbols
// by default.
#define PELCOM_API __attribute__((visibility("default")))
#endif

extern "C" {

// Connection
PELCOM_API int32_t PELCOM_CALL openport(const char *number);
// C linkage leaves no room for overloads, so every way of connecting, and every variant of an
// operation below, needs a name of its own.
PELCOM_API int32_t PELCOM_CALL OpenUSB(const char *name);
// The port is text, like the address, not an integer.
PELCOM_API int32_t PELCOM_CALL OpenNet(const char *address, const char *port);
PELCOM_API int32_t PELCOM_CALL OpenDriver(const char *printerName);
// PrnSetBaudRate drops this result, so its callers cannot see a failure.
PELCOM_API int32_t PELCOM_CALL setbaudrate(int32_t rate);
// Takes no handle, so it cannot say which connection to close.
PELCOM_API int32_t PELCOM_CALL closeport(void);

// Transport
PELCOM_API int32_t PELCOM_CALL sendcommand(const char *command);
// The length is explicit, so the bytes may include zeros, which would end the text given to
// sendcommand. The two counts must agree: 100 bytes go as 99 and 100.
PELCOM_API int32_t PELCOM_CALL sendbuf(const char *bytes, int32_t countLessOne, int32_t count);
// The caller owns the buffer and passes its full size. PrnReceive takes a positive result as the
// number of bytes received and anything else as the end of the reply.
PELCOM_API int32_t PELCOM_CALL RcvBuf(char *buffer, int32_t size);
// Fills a buffer owned by the caller; PrnGetDllVersion takes the text up to the first zero byte
// and ignores the result.
PELCOM_API int32_t PELCOM_CALL GetDllVersion(char *buffer, int32_t size);

// Text in a computer font
PELCOM_API int32_t PELCOM_CALL ecTextOut(int32_t x, int32_t y, int32_t height, const char *fontName,
                                         const char *text);
// The first five arguments match ecTextOut; the three extra integers follow the text, with weight
// in the middle.
PELCOM_API int32_t PELCOM_CALL ecTextOutR(int32_t x, int32_t y, int32_t height,
                                          const char *fontName, const char *text, int32_t r1,
                                          int32_t weight, int32_t r3);
// Seven integers follow the text here. They share one type, so the compiler will not notice two of
// them swapped.
PELCOM_API int32_t PELCOM_CALL ecTextOutFine(int32_t x, int32_t y, int32_t height,
                                             const char *fontName, const char *text, int32_t f1,
                                             int32_t weight, int32_t f3, int32_t f4, int32_t f5,
                                             int32_t f6, int32_t f7);

// Text in a printer font
PELCOM_API int32_t PELCOM_CALL InternalFont_TextOut(const char *font, int32_t x, int32_t y,
                                                    int32_t magnification1, int32_t magnification2,
                                                    int32_t i6, const char *direction,
                                                    const char *text);
// The short form goes straight from the position to the text, without the magnifications, i6 and
// direction of InternalFont_TextOut.
PELCOM_API int32_t PELCOM_CALL InternalFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                                      const char *text);
PELCOM_API int32_t PELCOM_CALL DownloadFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                                      const char *text);
PELCOM_API int32_t PELCOM_CALL TrueTypeFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                                      const char *text);

// Barcodes and two-dimensional symbols
PELCOM_API int32_t PELCOM_CALL Bar_S(const char *symbology, int32_t x, int32_t y, const char *data);
// The data comes last, after the sizes, whereas Bar_S has it right after the position.
PELCOM_API int32_t PELCOM_CALL Bar(const char *symbology, int32_t x, int32_t y, int32_t narrow,
                                   int32_t wide, int32_t height, int32_t b7, int32_t b8,
                                   const char *data);
// The four short two-dimensional calls share one argument list, so only the function name selects
// the symbol.
PELCOM_API int32_t PELCOM_CALL Bar_QRcode_S(int32_t x, int32_t y, int32_t length, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_PDF417_S(int32_t x, int32_t y, int32_t length, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_Aztec_S(int32_t x, int32_t y, int32_t length, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_DataMatrix_S(int32_t x, int32_t y, int32_t length,
                                                const char *data);
// The length stands eighth here but third in Bar_QRcode_S, so arguments cannot be carried over by
// position.
PELCOM_API int32_t PELCOM_CALL Bar_QRcode(int32_t x, int32_t y, int32_t q3, int32_t q4,
                                          const char *level, int32_t q6, int32_t moduleSize,
                                          int32_t length, int32_t q9, const char *data);
// Country, postal code and service class are texts, which lets leading zeros through.
PELCOM_API int32_t PELCOM_CALL Bar_Maxicode_S(int32_t x, int32_t y, const char *countryCode,
                                              const char *postalCode, const char *serviceClass,
                                              int32_t zero, const char *message);

// Shapes
PELCOM_API int32_t PELCOM_CALL DrawHorLine(int32_t x, int32_t y, int32_t length, int32_t thickness);
PELCOM_API int32_t PELCOM_CALL DrawVerLine(int32_t x, int32_t y, int32_t length, int32_t thickness);
PELCOM_API int32_t PELCOM_CALL FillRec(int32_t x, int32_t y, int32_t width, int32_t height);
// The thickness sits between the two end points, not at the end as in DrawTriangle.
PELCOM_API int32_t PELCOM_CALL DrawOblique(int32_t x1, int32_t y1, int32_t thickness, int32_t x2,
                                           int32_t y2);
PELCOM_API int32_t PELCOM_CALL DrawEllipse(int32_t x, int32_t y, int32_t width, int32_t height,
                                           int32_t thickness);
PELCOM_API int32_t PELCOM_CALL DrawDiamond(int32_t x, int32_t y, int32_t width, int32_t height,
                                           int32_t thickness);
// Takes two border values where the ellipse and the diamond take a single thickness.
PELCOM_API int32_t PELCOM_CALL DrawRec(int32_t x, int32_t y, int32_t width, int32_t height,
                                       int32_t border1, int32_t border2);
PELCOM_API int32_t PELCOM_CALL DrawRoundRec(int32_t x, int32_t y, int32_t width, int32_t height,
                                            int32_t rounding1, int32_t rounding2,
                                            int32_t thickness);
PELCOM_API int32_t PELCOM_CALL DrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                            int32_t x3, int32_t y3, int32_t thickness);

// Graphics
PELCOM_API int32_t PELCOM_CALL intloadimage(const char *fileName, const char *graphicName,
                                            const char *format);
// The option stands between the two names, while intloadimage has the names side by side and a
// textual format last.
PELCOM_API int32_t PELCOM_CALL downloadimage(const char *fileName, int32_t option,
                                             const char *graphicName);
// No position is given: the call takes a graphic name instead, as the two image loaders above do.
PELCOM_API int32_t PELCOM_CALL ecTextDownLoad(int32_t height, const char *fontName,
                                              const char *text, int32_t t4, int32_t t5, int32_t t6,
                                              const char *graphicName);
PELCOM_API int32_t PELCOM_CALL putimage(int32_t x, int32_t y, const char *fileName, int32_t option);
// Same arguments as putimage with one more integer at the end.
PELCOM_API int32_t PELCOM_CALL putimage_Halftone(int32_t x, int32_t y, const char *fileName,
                                                 int32_t option, int32_t variant);
}
