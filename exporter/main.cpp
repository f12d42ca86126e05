// tarnwick-exporter: a fleet of label printers watched by Prometheus.
#include "Exporter.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
    // Qt Core only: files, JSON and the code page.
    QCoreApplication application(argc, argv);
    return runExporter(argc, argv);
}
