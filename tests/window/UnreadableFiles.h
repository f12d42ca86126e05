// Paths a file dialog can hand over that name no file the window may read: each system has its
// own ways for a file to exist and refuse reading.
#pragma once

#include <QString>

#include <memory>
#include <vector>

struct PathCase {
    const char *what;
    QString path;
};

class UnreadableFiles {
  public:
    // Made in folder, kept unreadable for the object's life.
    explicit UnreadableFiles(const QString &folder);
    ~UnreadableFiles();
    UnreadableFiles(const UnreadableFiles &) = delete;
    UnreadableFiles &operator=(const UnreadableFiles &) = delete;

    // Files that open and fail every read, cannot be opened at all, or would block a reader
    // for good (a pipe nobody writes into).
    const std::vector<PathCase> &cases() const { return m_cases; }

  private:
    struct Held;
    std::unique_ptr<Held> m_held;
    std::vector<PathCase> m_cases;
};
