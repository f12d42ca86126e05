#include "imaging/FontTextRenderer.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace pelcom {
namespace {

// Text and font names arrive in the ANSI code page, the system's own on Windows.
std::wstring fromAnsi(std::string_view bytes) {
    if (bytes.empty())
        return {};
    int length =
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                              length);
    return text;
}

HFONT fontFor(const FontText &request) {
    LOGFONTW font{};
    // Negative: the character height, as a pixel size is everywhere else.
    font.lfHeight = -request.height;
    font.lfWidth = std::max(request.width, 0);
    font.lfWeight = request.weight <= 0 ? FW_NORMAL : std::clamp(request.weight, 1, 1000);
    font.lfItalic = request.italic;
    font.lfUnderline = request.underline;
    font.lfStrikeOut = request.strikeout;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = request.smooth ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
    std::wstring face = fromAnsi(request.fontName);
    face.resize(std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return ::CreateFontIndirectW(&font);
}

// A memory device context with the font selected, given back with it.
class FontContext {
  public:
    explicit FontContext(HFONT font) : dc_(::CreateCompatibleDC(nullptr)), font_(font) {
        if (dc_ != nullptr && font_ != nullptr)
            previous_ = ::SelectObject(dc_, font_);
    }
    ~FontContext() {
        if (previous_ != nullptr)
            ::SelectObject(dc_, previous_);
        if (font_ != nullptr)
            ::DeleteObject(font_);
        if (dc_ != nullptr)
            ::DeleteDC(dc_);
    }
    FontContext(const FontContext &) = delete;
    FontContext &operator=(const FontContext &) = delete;

    bool usable() const { return previous_ != nullptr; }
    HDC dc() const { return dc_; }

  private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_ = nullptr;
};

class GdiFontTextRenderer final : public FontTextRenderer {
  public:
    GdiFontTextRenderer(const FontText &request, std::wstring text)
        : text_(std::move(text)), context_(fontFor(request)) {}

    bool usable() const { return context_.usable(); }

    bool empty() const override { return text_.empty(); }

    LineMetrics metrics() const override {
        SIZE extent{};
        ::GetTextExtentPoint32W(context_.dc(), text_.data(), static_cast<int>(text_.size()),
                                &extent);
        TEXTMETRICW font{};
        ::GetTextMetricsW(context_.dc(), &font);
        // Italic glyphs lean past their advance by up to the font's overhang.
        QRectF line(0, 0, extent.cx, font.tmHeight);
        return {line.width(), line.height(), line.adjusted(0, 0, font.tmOverhang, 0)};
    }

    void draw(QImage &canvas, const QTransform &lineToCanvas) const override {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = canvas.width();
        format.bmiHeader.biHeight = -canvas.height(); // rows top to bottom, as QImage has them
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        HBITMAP bitmap =
            ::CreateDIBSection(context_.dc(), &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr)
            return;
        HGDIOBJ previous = ::SelectObject(context_.dc(), bitmap);
        auto rowBytes = static_cast<std::size_t>(canvas.width()) * 4;
        for (int y = 0; y < canvas.height(); ++y)
            std::memcpy(static_cast<char *>(bits) + rowBytes * static_cast<std::size_t>(y),
                        canvas.constScanLine(y), rowBytes);

        int mode = ::SetGraphicsMode(context_.dc(), GM_ADVANCED);
        XFORM transform{
            static_cast<FLOAT>(lineToCanvas.m11()), static_cast<FLOAT>(lineToCanvas.m12()),
            static_cast<FLOAT>(lineToCanvas.m21()), static_cast<FLOAT>(lineToCanvas.m22()),
            static_cast<FLOAT>(lineToCanvas.dx()),  static_cast<FLOAT>(lineToCanvas.dy())};
        ::SetWorldTransform(context_.dc(), &transform);
        ::SetBkMode(context_.dc(), TRANSPARENT);
        ::SetTextColor(context_.dc(), RGB(0, 0, 0));
        ::SetTextAlign(context_.dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
        ::TextOutW(context_.dc(), 0, 0, text_.data(), static_cast<int>(text_.size()));
        ::GdiFlush();
        ::ModifyWorldTransform(context_.dc(), nullptr, MWT_IDENTITY);
        ::SetGraphicsMode(context_.dc(), mode);

        // The device's pixels are blue, green, red and a spare byte: QImage's 32-bit layout.
        for (int y = 0; y < canvas.height(); ++y)
            std::memcpy(canvas.scanLine(y),
                        static_cast<const char *>(bits) + rowBytes * static_cast<std::size_t>(y),
                        rowBytes);
        ::SelectObject(context_.dc(), previous);
        ::DeleteObject(bitmap);
    }

  private:
    std::wstring text_;
    FontContext context_;
};

} // namespace

std::unique_ptr<FontTextRenderer> FontTextRenderer::create(const FontText &request) {
    auto renderer = std::make_unique<GdiFontTextRenderer>(request, fromAnsi(request.ansiText));
    if (!renderer->usable())
        return nullptr;
    return renderer;
}

} // namespace pelcom
