#include "ApplicationIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// Drawn from the same picture the desktop's menu shows, at a size when someone asks for it:
// many desktops never do, and a start need not draw seven sizes for nobody.
class SvgIconEngine final : public QIconEngine {
  public:
    explicit SvgIconEngine(QString file) : m_file(std::move(file)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer(m_file).render(painter, rect);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    // The sizes window managers ask for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            sizes << QSize(side, side);
        return sizes;
    }
    QIconEngine *clone() const override { return new SvgIconEngine(m_file); }

  private:
    QString m_file;
};

} // namespace

QIcon applicationIcon() {
    return QIcon(new SvgIconEngine(QStringLiteral(":/tarnwick-support.svg")));
}
