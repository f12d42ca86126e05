// purge: the pending jobs of the maker's print queues, or of one queue, taken out of the
// spooler as the window's purge does it.
#include "commands/Commands.h"

#include "SystemServices.h"

#include <QJsonArray>

#include <stdexcept>

namespace {

// The window lists the queues whose names hold the maker's name.
const QString kMakerName = QStringLiteral("Tarnwick");

// One line on standard error, or with --json one object on standard output, as scripts read a
// printer's failure; what was purged before it stays purged and is listed.
int purgeFailed(Session &session, const QStringList &purged, ErrorKind kind,
                const std::string &why) {
    if (session.json())
        session.printJson({{"ok", false},
                           {"purged", QJsonArray::fromStringList(purged)},
                           {"error", QString::fromStdString(why)},
                           {"errorKind", errorKindName(kind)}});
    else
        session.complain(why);
    return kFailed;
}

} // namespace

int runPurge(Session &session, const PurgeOptions &options) {
    SystemPrintQueues queues;
    QStringList names;
    QStringList purged;
    try {
        names = queues.names();
    } catch (const std::exception &error) {
        return purgeFailed(session, purged, ErrorKind::Unreachable,
                           std::string("the print scheduler cannot be reached (") + error.what() +
                               "); no queue was purged");
    }
    const QString asked = QString::fromStdString(options.queue);
    for (const QString &name : names) {
        const bool chosen = asked.isEmpty() ? name.contains(kMakerName, Qt::CaseSensitive)
                                            : name.compare(asked, Qt::CaseInsensitive) == 0;
        if (!chosen)
            continue;
        try {
            queues.purgeAllJobs(name);
        } catch (const std::exception &error) {
            return purgeFailed(session, purged, ErrorKind::WriteFailed,
                               "the jobs of " + name.toStdString() +
                                   " cannot be purged: " + error.what());
        }
        purged << name;
    }
    if (!asked.isEmpty() && purged.isEmpty())
        return purgeFailed(session, purged, ErrorKind::Unreachable,
                           "no print queue \"" + options.queue + "\" is installed");
    if (session.json()) {
        session.printJson({{"ok", true}, {"purged", QJsonArray::fromStringList(purged)}});
        return kSuccess;
    }
    std::string text;
    for (const QString &name : purged)
        text += "purged " + name.toStdString() + "\n";
    session.print(text.empty() ? "no print queue of the maker's is installed\n" : text);
    return kSuccess;
}
