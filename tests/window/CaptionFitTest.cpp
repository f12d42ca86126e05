// The window keeps its design size: every caption and the status line must fit the space that
// size gives them, in the fonts the design names.
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

namespace {

// Two-digit month, day and hour: the longest time stamp a locale writes.
const QDateTime kWideTime{QDate(2026, 12, 28), QTime(22, 58, 58)};

// How wide a caption is and how wide its place, in pixels; the place is where its style draws it.
struct Fit {
    QString caption;
    int needed = 0;
    int given = 0;
};

Fit fitOf(const QWidget *widget) {
    const QFontMetrics metrics(widget->font());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return {label->text(), metrics.horizontalAdvance(label->text()),
                label->contentsRect().width()};
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents = qobject_cast<const QRadioButton *>(button)
                                                ? QStyle::SE_RadioButtonContents
                                                : QStyle::SE_PushButtonContents;
        return {button->text(), metrics.horizontalAdvance(button->text()),
                button->style()->subElementRect(contents, &option, button).width()};
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // The style sizes the title's place to the title; it is cut where it leaves the box.
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        return {group->title(), title.right() + 1, group->width()};
    }
    return {};
}

} // namespace

class CaptionFitTest : public WindowTest {
  protected:
    void openAsTheProgramDoes() {
        platform.clock->when = kWideTime;
        fake_pelcom::queueReply(kPrinterConfigReply);
        createForm();
        form->show();
    }
};

TEST_F(CaptionFitTest, StartupStatusLineShowsTheWholeSerial) {
    const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::Chinese, QLocale::China),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::German, QLocale::Germany),
    };
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        openAsTheProgramDoes();
        const QLabel *line = find<QLabel>("Mesinfo");
        ASSERT_TRUE(line->text().endsWith("USBID: TWV0001234")) << line->text().toStdString();
        const Fit fit = fitOf(line);
        EXPECT_LE(fit.needed, fit.given)
            << locale.name().toStdString() << ": " << fit.caption.toStdString();
    }
}

// Every caption of every page, the hidden demonstration page too, in each state that changes
// the captions: the label page names its gap fields after the paper type.
TEST_F(CaptionFitTest, EveryCaptionFitsItsWidget) {
    const struct {
        const char *state;
        int paperType; // -1: as the start-up read left it
    } states[] = {
        {"after the start-up read", -1},
        {"continuous paper", 0},
        {"gap labels", 1},
        {"black mark labels", 2},
    };
    openAsTheProgramDoes();
    auto *pages = find<QTabWidget>("PageControl1");
    for (const auto &[state, paperType] : states) {
        if (paperType >= 0) {
            auto *paper = find<QComboBox>("Cbo_PaperType");
            paper->setCurrentIndex(paperType);
            emit paper->activated(paperType);
        }
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            for (const QWidget *widget : pages->widget(page)->findChildren<QWidget *>()) {
                if (!widget->isVisible())
                    continue;
                const Fit fit = fitOf(widget);
                EXPECT_LE(fit.needed, fit.given)
                    << state << ", " << widget->objectName().toStdString() << ": "
                    << fit.caption.toStdString();
            }
        }
    }
}
