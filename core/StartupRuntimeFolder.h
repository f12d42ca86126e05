// Qt's application object looks into the session's runtime folder while it starts (for signs of
// a sandbox). Programs started from scripts, cron or a bare ssh login have no session, and Qt
// then warns and falls back on a shared folder under /tmp. Such a program gets a private folder
// of its own for the start alone: nothing of ours keeps anything there.
#pragma once

#include <QTemporaryDir>

#include <memory>

// Held around the application object's constructor alone:
//   auto runtime = std::make_unique<StartupRuntimeFolder>();
//   QGuiApplication application(argc, argv);
//   runtime.reset();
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
