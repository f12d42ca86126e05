// The program's side of the terminal and start-up benchmarks, one measurement per run; the
// driver (terminal_bench.py) runs it several times and sets the printer's address.
//   terminal_bench preview FILE   seconds from the click to FILE painted in the reply box, and
//                                 the peak KiB above idle
//   terminal_bench send FILE      seconds to send FILE (handler), and the peak KiB above idle
//   terminal_bench query RUNS     median seconds of RUNS "^XGET,CONFIG" queries
//   terminal_bench startup        "shown <peak KiB>" once the window is on screen, opened as the
//                                 program opens it
#include "BenchProcess.h"
#include "FrmMain.h"
#include "ProgramWindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// Chooses the benchmark's file and fails loudly on any message: a benchmark of a failure is
// worthless.
class ScriptedDialogs : public Dialogs {
  public:
    QString file;
    MessageBoxAnswer messageBox(QWidget *, const MessageBoxRequest &request) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        std::exit(1);
    }
    std::optional<QString> openFileName(QWidget *, const QString &) override { return file; }
};

// Notes that a widget was painted. The paint runs within the same event processing as the
// note, so once processEvents returns with `seen` set, the text is on screen.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
    bool seen = false;
};

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

template <typename Action> void timed(Action action) {
    bench::resetPeak();
    const long idle = bench::statusKib("VmRSS");
    const Steady::time_point start = Steady::now();
    action();
    const double seconds = secondsSince(start);
    std::printf("%.6f %ld\n", seconds, bench::statusKib("VmHWM") - idle);
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const std::string mode = argv[1];
    if (mode == "startup") {
        TFrmSample form;
        openProgramWindow(form);
        QTimer::singleShot(0, [] {
            std::printf("shown %ld\n", bench::statusKib("VmHWM"));
            std::fflush(stdout);
            QApplication::quit();
        });
        return QApplication::exec();
    }
    if (argc < 3)
        return 2;
    auto dialogs = std::make_shared<ScriptedDialogs>();
    PlatformServices services = PlatformServices::system();
    services.dialogs = dialogs;
    TFrmSample form(services);
    form.show();
    QApplication::processEvents();
    auto *command = form.findChild<QPlainTextEdit *>(QStringLiteral("Rich_Cmd"));
    if (mode == "preview") {
        dialogs->file = QString::fromLocal8Bit(argv[2]);
        auto *reply = form.findChild<QPlainTextEdit *>(QStringLiteral("Rich_Reply"));
        auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        // The operator clicks on the terminal's page, where the box is on screen.
        pages->setCurrentWidget(form.findChild<QWidget *>(QStringLiteral("TabSheet2")));
        QApplication::processEvents();
        PaintWatch painted(reply->viewport());
        timed([&] {
            form.findChild<QPushButton *>(QStringLiteral("Btn_myFile"))->click();
            while (!painted.seen)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
        });
    } else if (mode == "send") {
        dialogs->file = QString::fromLocal8Bit(argv[2]);
        form.Btn_myFileClick();
        timed([&] { form.Btn_ExecuteClick(); });
    } else if (mode == "query") {
        command->setPlainText(QStringLiteral("^XGET,CONFIG"));
        std::vector<double> runs;
        for (int run = 0; run < std::atoi(argv[2]); ++run) {
            const Steady::time_point start = Steady::now();
            form.Btn_ExecuteClick();
            runs.push_back(secondsSince(start));
        }
        std::sort(runs.begin(), runs.end());
        std::printf("%.6f\n", runs[runs.size() / 2]);
    } else {
        return 2;
    }
    return 0;
}
