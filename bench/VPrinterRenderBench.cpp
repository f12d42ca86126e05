// How long the virtual printer takes to draw a label, and to encode it as PNG, separately:
// the median of many runs for the test label at 8, 12 and 24 dots per mm and the shape labels.
#include "drawing/LabelFiles.h"
#include "drawing/LabelRenderer.h"
#include "protocol/VirtualPrinter.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace vprinter;

constexpr int kRuns = 300;

std::string line(const std::string &command) {
    return command + "\r\n";
}

std::string withData(const std::string &head, const std::string &bytes) {
    return head + std::to_string(bytes.size()) + ":" + bytes + "\r\n";
}

// A line of computer-font text as the library sends it: a 1-bit graphic, 40 mm by 3 mm.
std::string textGraphic(int x, int y, int d) {
    const int bytesPerRow = 40 * d / 8, rows = 3 * d;
    std::string bits(std::size_t(bytesPerRow * rows), '\0');
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = char((i * 37) & 0x5a);
    return withData("GW" + std::to_string(x) + "," + std::to_string(y) + "," +
                        std::to_string(bytesPerRow) + "," + std::to_string(rows) + ",",
                    bits);
}

std::string testLabel(int d) {
    auto n = [](int v) { return std::to_string(v); };
    return line("^Q40.0,3.0") + line("^W54") + line("%L") + textGraphic(4 * d, 5 * d, d) +
           textGraphic(4 * d, 9 * d, d) +
           withData("BB" + n(4 * d) + "," + n(13 * d) + ",Q," + n(d / 4) + "," + n(d / 2) + "," +
                        n(5 * d) + ",0,1,",
                    "USBID:TWV0001234") +
           line("Lo,0,0,2494," + n(4 * d)) +
           withData("BQ" + n(54 * d) + "," + n(6 * d) + ",5,2,L,1," + n(d / 2) + ",0,",
                    "http://sn.tarnwick.example/sn/?i=TWV0001234") +
           line("%E");
}

std::string shapeLabels() {
    return line("^Q40.0,3.0") + line("^W54") + line("%L") + line("DH10,10,200,5") +
           line("DV10,10,200,5") + line("DO10,10,5,200,200") + line("DF10,260,200,150") +
           line("DR300,260,200,150,5,5") + line("%E") + line("%L") + line("DE10,10,200,100,5") +
           line("DQ300,10,200,100,20,20,5") + line("DT50,150,200,180,150,250,5") +
           line("DD300,150,200,100,5") + line("%E");
}

std::vector<Label> labelsOf(const std::string &stream, int dpi) {
    std::vector<Label> labels;
    VirtualPrinter printer(
        {"TW", dpi, "TWV0001234", "127.0.0.1"}, [](const std::string &) {},
        [&](const Label &label, int) { labels.push_back(label); });
    printer.receive(stream);
    printer.endConnection();
    return labels;
}

template <typename Work> double medianMicroseconds(Work &&work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        work();
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

void report(const char *name, const Label &label) {
    const Warn quiet = [](const std::string &) {};
    QImage picture = renderLabel(label, quiet); // fonts and caches warm
    const double render = medianMicroseconds([&] { renderLabel(label, quiet); });
    const double png = medianMicroseconds([&] { encodePng(picture); });
    std::printf("%-22s %5d x %-5d  render %8.3f ms   png %8.3f ms\n", name, picture.width(),
                picture.height(), render / 1000.0, png / 1000.0);
}

} // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::printf("virtual printer, median of %d runs per label\n", kRuns);
    for (int dpi : {200, 300, 600}) {
        const std::string name = "test label " + std::to_string(dpi / 25) + " dots/mm";
        report(name.c_str(), labelsOf(testLabel(dpi / 25), dpi).front());
    }
    std::vector<Label> shapes = labelsOf(shapeLabels(), 200);
    report("shape label 1, 8/mm", shapes[0]);
    report("shape label 2, 8/mm", shapes[1]);
    return 0;
}
