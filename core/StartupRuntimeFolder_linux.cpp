#include "StartupRuntimeFolder.h"

#include <QDir>

namespace {

constexpr const char *kRuntimeFolderVariable = "XDG_RUNTIME_DIR";

} // namespace

StartupRuntimeFolder::StartupRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty(kRuntimeFolderVariable))
        return;
    // Made by mkdtemp: its name unguessed, readable by its owner alone, as Qt demands.
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tarnwick-runtime-XXXXXX");
    if (m_folder->isValid())
        qputenv(kRuntimeFolderVariable, QFile::encodeName(m_folder->path()));
    else
        m_folder.reset();
}

StartupRuntimeFolder::~StartupRuntimeFolder() {
    if (m_folder)
        qunsetenv(kRuntimeFolderVariable);
}
