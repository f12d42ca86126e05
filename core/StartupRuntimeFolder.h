// Qt's application object looks into the session's runtime folder while it starts (for signs of
// a sandbox). Programs started from scripts, cron or a bare ssh login have no session, and Qt
// then warns and falls back on a shared folder under /tmp. Such a program gets a private folder
// of its own for the start alone: nothing of ours keeps anything there.
#pragma once

#include <QTemporaryDir>

#include <memory>

class StartupRuntimeFolder {
  public:
    // Names a fresh private folder as the runtime folder when the environment names none.
    StartupRuntimeFolder();
    // Removes it, and the name of it.
    ~StartupRuntimeFolder();
    StartupRuntimeFolder(const StartupRuntimeFolder &) = delete;
    StartupRuntimeFolder &operator=(const StartupRuntimeFolder &) = delete;

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// The application start makes, with the runtime folder above for the time of its constructor:
//   QGuiApplication application = startedWithRuntimeFolder([&] { return QGuiApplication(c, v); });
template <class Start> auto startedWithRuntimeFolder(Start start) {
    const StartupRuntimeFolder folder;
    return start();
}
