// The reference for start-up: an empty window with nothing behind it but Qt, showing the same
// Chinese captions as the program's window. Prints "shown <peak KiB>" once it is on screen.
#include "BenchProcess.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

const QString kCaptions[] = {QStringLiteral("标签参数"),
                             QStringLiteral("标签类型"),
                             QStringLiteral("继续/连续纸:Continue"),
                             QStringLiteral("有间距的标签:Gap"),
                             QStringLiteral("有标记的标签:Black Mark"),
                             QStringLiteral("打印方式"),
                             QStringLiteral("热转印方式"),
                             QStringLiteral("热敏方式"),
                             QStringLiteral("打印精度"),
                             QStringLiteral("打印速度 (\"/s)"),
                             QStringLiteral("打印温度 (级)"),
                             QStringLiteral("标签宽度 (mm)"),
                             QStringLiteral("标签间距 (mm)"),
                             QStringLiteral("标签高度 (mm)"),
                             QStringLiteral("额外进纸 (mm)"),
                             QStringLiteral("停止位置 (mm)"),
                             QStringLiteral("向右位置 (mm)"),
                             QStringLiteral("顶部位置 (mm)"),
                             QStringLiteral("水平偏移 (mm)"),
                             QStringLiteral("垂直偏移 (mm)"),
                             QStringLiteral("副本张数(pc)"),
                             QStringLiteral("打印张数 (pc)"),
                             QStringLiteral("打印测试"),
                             QStringLiteral("读取参数"),
                             QStringLiteral("设置参数"),
                             QStringLiteral("机器指令"),
                             QStringLiteral("查看固件信息"),
                             QStringLiteral("查看机器信息"),
                             QStringLiteral("查看机器状态"),
                             QStringLiteral("查看机器状态及未完成作业数"),
                             QStringLiteral("查看网络端口信息"),
                             QStringLiteral("查看标签信息"),
                             QStringLiteral("设置AUTO机器语言"),
                             QStringLiteral("设置TZPL机器语言"),
                             QStringLiteral("打印灰网测试"),
                             QStringLiteral("打印机器信息"),
                             QStringLiteral("恢复出厂参数"),
                             QStringLiteral("重启打印机"),
                             QStringLiteral("清除报错"),
                             QStringLiteral("自动测纸"),
                             QStringLiteral("文件"),
                             QStringLiteral("发  送"),
                             QStringLiteral("通讯端口"),
                             QStringLiteral("波特率："),
                             QStringLiteral("端口："),
                             QStringLiteral("快捷操作"),
                             QStringLiteral("清空所有Tarnwick打印机驱动的未完成作业"),
                             QStringLiteral("清除打印机报错及作业"),
                             QStringLiteral("重新启动打印机"),
                             QStringLiteral("恢复打印机默认参数"),
                             QStringLiteral("资源下载"),
                             QStringLiteral("重启动打印机"),
                             QStringLiteral("清除作业报错"),
                             QStringLiteral("清空驱动作业"),
                             QStringLiteral("WIN7/8/10以上系统驱动"),
                             QStringLiteral("WINXP系统打印机驱动"),
                             QStringLiteral("工业打印机用户手册"),
                             QStringLiteral("宽幅打印机用户手册"),
                             QStringLiteral("标签软件Tarnwick Label Desinger"),
                             QStringLiteral("最新工具软件")};

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarnwick Printer Support App S-22.6.18"));
    auto *pages = new QTabWidget;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int index = 0;
    for (const QString &caption : kCaptions) {
        grid->addWidget(new QLabel(caption), index / 4, index % 4);
        ++index;
    }
    pages->addTab(page, kCaptions[0]);
    window.setCentralWidget(pages);
    window.show();
    QTimer::singleShot(0, [] {
        std::printf("shown %ld\n", bench::statusKib("VmHWM"));
        std::fflush(stdout);
        QApplication::quit();
    });
    return QApplication::exec();
}
