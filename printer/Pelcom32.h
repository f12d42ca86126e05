// The printer I/O library's C interface: 39 operations, declared from their documented
// argument lists. Integers and results are 32-bit; texts are zero-terminated ANSI bytes.
//
// Two things pass outside the argument lists, on purpose: the C interface has no other room for
// them and callers already rely on both.
//
// Why a call failed is left in errno, for a caller that clears it before the call. Opens give
// their reasons on standard error (on Windows also in the failure log) instead; they, setbaudrate,
// RcvBuf, GetDllVersion and every call refused for its arguments (a null or unusable text or
// name, a negative length) or for text that cannot be drawn set no errno of their own.
// - Any call that sends (sendcommand, sendbuf, the text, barcode, shape and graphic calls):
//   ENOTCONN with no connection open; ETIMEDOUT when the printer took nothing for the write
//   time-out; ECONNRESET or EPIPE when the connection broke; EIO for any other failed write (on
//   Linux the system's own errno from the write stays, one of these three as a rule).
// - intloadimage, downloadimage, putimage, putimage_Halftone: also ENODATA when the file is
//   missing, unreadable, of a kind the call does not take, undecodable or too large.
// - closeport: 0 when what was sent may not have reached the printer: ECONNRESET (it reset or
//   hung up before taking everything), ETIMEDOUT (it took nothing for a write time-out), EIO (a
//   print queue did not take the job's end; on Windows ETIMEDOUT when the spooler did not answer).
//
// The printer's resolution, which image files are scaled to, is learned from the configuration
// reply as it passes through RcvBuf: the last line "Resolution  <n> dpi" (50 to 2400) read since
// the last send, however the reads cut it. Until one has been read it is 203 dpi; the window's
// printers report 300.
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
// countLessOne is ignored: count alone says how many bytes go.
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
PELCOM_API int32_t PELCOM_CALL ecTextOutR(int32_t x, int32_t y, int32_t height,
                                          const char *fontName, const char *text, int32_t width,
                                          int32_t weight, int32_t angle);
PELCOM_API int32_t PELCOM_CALL ecTextOutFine(int32_t x, int32_t y, int32_t height,
                                             const char *fontName, const char *text, int32_t width,
                                             int32_t weight, int32_t italic, int32_t underline,
                                             int32_t strikeout, int32_t angle, int32_t smooth);

// Text in a printer font
// reserved goes out in the command's reserved field, as given.
PELCOM_API int32_t PELCOM_CALL InternalFont_TextOut(const char *font, int32_t x, int32_t y,
                                                    int32_t magnificationX, int32_t magnificationY,
                                                    int32_t reserved, const char *direction,
                                                    const char *text);
PELCOM_API int32_t PELCOM_CALL InternalFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                                      const char *text);
PELCOM_API int32_t PELCOM_CALL DownloadFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                                      const char *text);
PELCOM_API int32_t PELCOM_CALL TrueTypeFont_TextOut_S(const char *font, int32_t x, int32_t y,
                                                      const char *text);

// Barcodes and two-dimensional symbols
PELCOM_API int32_t PELCOM_CALL Bar_S(const char *symbology, int32_t x, int32_t y, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar(const char *symbology, int32_t x, int32_t y, int32_t narrow,
                                   int32_t wide, int32_t height, int32_t rotation,
                                   int32_t humanReadable, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_QRcode_S(int32_t x, int32_t y, int32_t length, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_PDF417_S(int32_t x, int32_t y, int32_t length, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_Aztec_S(int32_t x, int32_t y, int32_t length, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_DataMatrix_S(int32_t x, int32_t y, int32_t length,
                                                const char *data);
// reserved1 and reserved2 go out in the command's reserved fields, as given.
PELCOM_API int32_t PELCOM_CALL Bar_QRcode(int32_t x, int32_t y, int32_t reserved1, int32_t model,
                                          const char *level, int32_t reserved2, int32_t moduleSize,
                                          int32_t length, int32_t mask, const char *data);
PELCOM_API int32_t PELCOM_CALL Bar_Maxicode_S(int32_t x, int32_t y, const char *countryCode,
                                              const char *postalCode, const char *serviceClass,
                                              int32_t mode, const char *message);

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
// option is ignored.
PELCOM_API int32_t PELCOM_CALL downloadimage(const char *fileName, int32_t option,
                                             const char *graphicName);
PELCOM_API int32_t PELCOM_CALL ecTextDownLoad(int32_t height, const char *fontName,
                                              const char *text, int32_t width, int32_t weight,
                                              int32_t italic, const char *graphicName);
// option is ignored.
PELCOM_API int32_t PELCOM_CALL putimage(int32_t x, int32_t y, const char *fileName, int32_t option);
// option is ignored; variant is the halftone, 1 to 3.
PELCOM_API int32_t PELCOM_CALL putimage_Halftone(int32_t x, int32_t y, const char *fileName,
                                                 int32_t option, int32_t variant);
}
