// purge: the pending jobs of the maker's print queues, or of one queue, taken out of the
// spooler as the window's purge does it.
#include "Commands.h"

#include "SystemServices.h"

#include <QJsonArray>

#include <stdexcept>

namespace {

// The window lists the queues whose names hold the maker's name.
const QString kMakerName = QStringLiteral("Tarnwick");

} // namespace

int runPurge(Session &session, const PurgeOptions &options) {
    SystemPrintQueues queues;
    QStringList purged;
    try {
        const QStringList names = queues.names();
        const QString asked = QString::fromStdString(options.queue);
        for (const QString &name : names) {
            const bool chosen = asked.isEmpty() ? name.contains(kMakerName, Qt::CaseSensitive)
                                                : name.compare(asked, Qt::CaseInsensitive) == 0;
            if (!chosen)
                continue;
            queues.purgeAllJobs(name);
            purged << name;
        }
        if (!asked.isEmpty() && purged.isEmpty()) {
            session.complain("no print queue \"" + options.queue + "\" is installed");
            return kFailed;
        }
    } catch (const std::exception &error) {
        session.complain(error.what());
        return kFailed;
    }
    if (session.json()) {
        session.printJson({{"purged", QJsonArray::fromStringList(purged)}});
        return kSuccess;
    }
    std::string text;
    for (const QString &name : purged)
        text += "purged " + name.toStdString() + "\n";
    session.print(text.empty() ? "no print queue of the maker's is installed\n" : text);
    return kSuccess;
}
