#include "imaging/FontTextRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStringDecoder>

#include <algorithm>

namespace pelcom {
namespace {

constexpr const char *kAnsiCodePage = "GBK";

QString fromAnsi(std::string_view bytes) {
    QStringDecoder decoder(kAnsiCodePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QFont fontFor(const FontText &request) {
    QFont font(QString::fromLocal8Bit(request.fontName.c_str()));
    font.setPixelSize(request.height);
    int weight = request.weight <= 0 ? QFont::Normal : std::clamp(request.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeout);
    font.setStyleStrategy(request.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    if (request.width > 0) {
        int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(request.width * 100 / natural, 1, 4000));
    }
    return font;
}

class QtFontTextRenderer final : public FontTextRenderer {
  public:
    explicit QtFontTextRenderer(const FontText &request)
        : m_text(fromAnsi(request.ansiText)), m_font(fontFor(request)), m_metrics(m_font),
          m_smooth(request.smooth) {}

    bool empty() const override { return m_text.isEmpty(); }

    LineMetrics metrics() const override {
        QRectF line(0, 0, m_metrics.horizontalAdvance(m_text), m_metrics.height());
        return {line.width(), line.height(),
                QRectF(m_metrics.boundingRect(m_text)).translated(0, m_metrics.ascent())};
    }

    void draw(QImage &canvas, const QTransform &lineToCanvas) const override {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, m_smooth);
        painter.setRenderHint(QPainter::TextAntialiasing, m_smooth);
        painter.setTransform(lineToCanvas);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, m_metrics.ascent()), m_text);
    }

  private:
    QString m_text;
    QFont m_font;
    QFontMetrics m_metrics;
    bool m_smooth;
};

} // namespace

std::unique_ptr<FontTextRenderer> FontTextRenderer::create(const FontText &request) {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return std::make_unique<QtFontTextRenderer>(request);
}

} // namespace pelcom
