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
        : text_(fromAnsi(request.ansiText)), font_(fontFor(request)), metrics_(font_),
          smooth_(request.smooth) {}

    bool empty() const override { return text_.isEmpty(); }

    LineMetrics metrics() const override {
        QRectF line(0, 0, metrics_.horizontalAdvance(text_), metrics_.height());
        return {line.width(), line.height(),
                QRectF(metrics_.boundingRect(text_)).translated(0, metrics_.ascent())};
    }

    void draw(QImage &canvas, const QTransform &lineToCanvas) const override {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, smooth_);
        painter.setRenderHint(QPainter::TextAntialiasing, smooth_);
        painter.setTransform(lineToCanvas);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, metrics_.ascent()), text_);
    }

  private:
    QString text_;
    QFont font_;
    QFontMetrics metrics_;
    bool smooth_;
};

} // namespace

std::unique_ptr<FontTextRenderer> FontTextRenderer::create(const FontText &request) {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return std::make_unique<QtFontTextRenderer>(request);
}

} // namespace pelcom
