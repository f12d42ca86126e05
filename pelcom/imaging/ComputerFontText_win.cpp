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
    explicit FontContext(HFONT font) : m_dc(::CreateCompatibleDC(nullptr)), m_font(font) {
        if (m_dc != nullptr && m_font != nullptr)
            m_previous = ::SelectObject(m_dc, m_font);
    }
    ~FontContext() {
        if (m_previous != nullptr)
            ::SelectObject(m_dc, m_previous);
        if (m_font != nullptr)
            ::DeleteObject(m_font);
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
    }
    FontContext(const FontContext &) = delete;
    FontContext &operator=(const FontContext &) = delete;

    bool usable() const { return m_previous != nullptr; }
    HDC dc() const { return m_dc; }

  private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous = nullptr;
};

class GdiFontTextRenderer final : public FontTextRenderer {
  public:
    GdiFontTextRenderer(const FontText &request, std::wstring text)
        : m_text(std::move(text)), m_context(fontFor(request)) {}

    bool usable() const { return m_context.usable(); }

    bool empty() const override { return m_text.empty(); }

    LineMetrics metrics() const override {
        SIZE extent{};
        ::GetTextExtentPoint32W(m_context.dc(), m_text.data(), static_cast<int>(m_text.size()),
                                &extent);
        TEXTMETRICW font{};
        ::GetTextMetricsW(m_context.dc(), &font);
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
            ::CreateDIBSection(m_context.dc(), &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr)
            return;
        HGDIOBJ previous = ::SelectObject(m_context.dc(), bitmap);
        auto rowBytes = static_cast<std::size_t>(canvas.width()) * 4;
        for (int y = 0; y < canvas.height(); ++y)
            std::memcpy(static_cast<char *>(bits) + rowBytes * static_cast<std::size_t>(y),
                        canvas.constScanLine(y), rowBytes);

        int mode = ::SetGraphicsMode(m_context.dc(), GM_ADVANCED);
        XFORM transform{
            static_cast<FLOAT>(lineToCanvas.m11()), static_cast<FLOAT>(lineToCanvas.m12()),
            static_cast<FLOAT>(lineToCanvas.m21()), static_cast<FLOAT>(lineToCanvas.m22()),
            static_cast<FLOAT>(lineToCanvas.dx()),  static_cast<FLOAT>(lineToCanvas.dy())};
        ::SetWorldTransform(m_context.dc(), &transform);
        ::SetBkMode(m_context.dc(), TRANSPARENT);
        ::SetTextColor(m_context.dc(), RGB(0, 0, 0));
        ::SetTextAlign(m_context.dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
        ::TextOutW(m_context.dc(), 0, 0, m_text.data(), static_cast<int>(m_text.size()));
        ::GdiFlush();
        ::ModifyWorldTransform(m_context.dc(), nullptr, MWT_IDENTITY);
        ::SetGraphicsMode(m_context.dc(), mode);

        // The device's pixels are blue, green, red and a spare byte: QImage's 32-bit layout.
        for (int y = 0; y < canvas.height(); ++y)
            std::memcpy(canvas.scanLine(y),
                        static_cast<const char *>(bits) + rowBytes * static_cast<std::size_t>(y),
                        rowBytes);
        ::SelectObject(m_context.dc(), previous);
        ::DeleteObject(bitmap);
    }

  private:
    std::wstring m_text;
    FontContext m_context;
};

} // namespace

std::unique_ptr<FontTextRenderer> FontTextRenderer::create(const FontText &request) {
    auto renderer = std::make_unique<GdiFontTextRenderer>(request, fromAnsi(request.ansiText));
    if (!renderer->usable())
        return nullptr;
    return renderer;
}

} // namespace pelcom
