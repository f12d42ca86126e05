#include "transport/DeviceTransport.h"

#include "system/AnsiPath_win.h"
#include "system/Deadline.h"
#include "system/OpenFailure.h"
#include "system/QueueWatch.h"
#include "system/WinError_win.h"
#include "transport/SerialRates.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace pelcom {
namespace {

// Some drivers answer a read at once with nothing; this pause keeps such a wait from spinning.
constexpr int kNotReadyPauseMs = 5;
constexpr int kQueuePollMs = 10;
// A write is handed over in pieces, so a printer that takes part of one shows progress.
constexpr std::size_t kWritePieceBytes = 4096;

void pauseWithin(int waitMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, kNotReadyPauseMs)));
}

bool isPipePath(const std::string &path) {
    constexpr std::string_view kPipePrefix = "\\\\.\\pipe\\";
    return path.size() > kPipePrefix.size() &&
           ::_strnicmp(path.c_str(), kPipePrefix.data(), kPipePrefix.size()) == 0;
}

// A port is the program's alone while it is open (communications devices take nothing else); a
// file may be read by others meanwhile.
bool isDeviceNamespace(const std::string &path) {
    return path.starts_with("\\\\.\\") || path.starts_with("\\\\?\\");
}

struct Transfer {
    DWORD bytes = 0;
    DWORD error = 0; // ERROR_OPERATION_ABORTED when the wait ran out
};

class HandleStream final : public ByteStream {
  public:
    enum class Kind { Device, SerialLine, Pipe, File };

    HandleStream(HANDLE handle, Kind kind)
        : m_handle(handle), m_kind(kind), m_event(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~HandleStream() override {
        ::CloseHandle(m_handle);
        if (m_event != nullptr)
            ::CloseHandle(m_event);
    }
    HandleStream(const HandleStream &) = delete;
    HandleStream &operator=(const HandleStream &) = delete;

    bool usable() const { return m_event != nullptr; }

    ReadOutcome readWithin(char *buffer, std::size_t size, int waitMs) override {
        Transfer read = transfer(false, buffer, size, waitMs);
        if (read.bytes > 0)
            return {read.bytes, false};
        switch (read.error) {
        case 0:
            pauseWithin(waitMs);
            return {};
        case ERROR_OPERATION_ABORTED:
            return {};
        case ERROR_HANDLE_EOF:
        case ERROR_BROKEN_PIPE:
            return {0, true, 0};
        default:
            return {0, true, static_cast<int>(read.error)};
        }
    }

    bool writeAll(std::string_view bytes, int timeoutMs) override {
        Deadline deadline(timeoutMs);
        std::size_t written = 0;
        while (written < bytes.size()) {
            Transfer write = transfer(true, const_cast<char *>(bytes.data()) + written,
                                      std::min(bytes.size() - written, kWritePieceBytes),
                                      deadline.remainingMs());
            if (write.bytes > 0) {
                written += write.bytes;
                // A slow printer that keeps taking data is not stuck, however long the job takes.
                deadline = Deadline(timeoutMs);
            } else if (write.error != 0 && write.error != ERROR_OPERATION_ABORTED) {
                return failedWith(write.error);
            } else if (deadline.passed()) {
                errno = ETIMEDOUT;
                return false;
            } else {
                pauseWithin(deadline.remainingMs());
            }
        }
        return true;
    }

    bool setBaudRate(int rate) override {
        if (m_kind != Kind::SerialLine || !isSerialRate(rate))
            return false;
        DCB settings{};
        settings.DCBlength = sizeof settings;
        if (!::GetCommState(m_handle, &settings))
            return false;
        settings.BaudRate = static_cast<DWORD>(rate);
        return ::SetCommState(m_handle, &settings) != 0;
    }

    // A serial line: waits until the port has sent what its driver still holds, or until
    // nothing left it for a write time-out. FlushFileBuffers would wait without a bound.
    bool finish(const Timing &timing) override {
        if (m_kind != Kind::SerialLine)
            return true;
        QueueWatch queue([this] { return unsentBytes(); }, timing.writeTimeoutMs);
        while (queue.queued() > 0 && !queue.stalled().passed())
            std::this_thread::sleep_for(std::chrono::milliseconds(kQueuePollMs));
        if (queue.queued() == 0)
            return true;
        errno = ETIMEDOUT;
        return false;
    }

    bool carriesReplies() const override { return m_kind != Kind::Pipe && m_kind != Kind::File; }

  private:
    int unsentBytes() {
        DWORD errors = 0;
        COMSTAT status{};
        if (!::ClearCommError(m_handle, &errors, &status))
            return 0;
        return static_cast<int>(status.cbOutQue);
    }

    // One overlapped read or write, waited for up to waitMs and cancelled after.
    Transfer transfer(bool writing, char *buffer, std::size_t size, int waitMs) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = m_event;
        if (m_kind == Kind::File && writing) {
            // At the end of the file, whatever its length now.
            overlapped.Offset = 0xFFFFFFFF;
            overlapped.OffsetHigh = 0xFFFFFFFF;
        }
        ::ResetEvent(m_event);
        auto count = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        BOOL done = writing ? ::WriteFile(m_handle, buffer, count, nullptr, &overlapped)
                            : ::ReadFile(m_handle, buffer, count, nullptr, &overlapped);
        if (!done && ::GetLastError() != ERROR_IO_PENDING)
            return {0, ::GetLastError()};
        if (!done && ::WaitForSingleObject(m_event, static_cast<DWORD>(waitMs)) != WAIT_OBJECT_0)
            ::CancelIoEx(m_handle, &overlapped);
        Transfer result;
        if (!::GetOverlappedResult(m_handle, &overlapped, &result.bytes, TRUE))
            result.error = ::GetLastError();
        return result;
    }

    HANDLE m_handle;
    Kind m_kind;
    HANDLE m_event;
};

// Raw 8N1, no flow control, no character replaced; a read returns as soon as a byte is there,
// else after a reply time-out, and a write the line does not take is ended after a write time-out.
bool setUpSerialLine(HANDLE handle, const Timing &timing) {
    DCB settings{};
    settings.DCBlength = sizeof settings;
    if (!::GetCommState(handle, &settings))
        return false;
    settings.BaudRate = kInitialSerialRate;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    settings.fBinary = TRUE;
    settings.fParity = FALSE;
    settings.fOutxCtsFlow = FALSE;
    settings.fOutxDsrFlow = FALSE;
    settings.fDtrControl = DTR_CONTROL_ENABLE;
    settings.fDsrSensitivity = FALSE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    settings.fErrorChar = FALSE;
    settings.fNull = FALSE;
    settings.fRtsControl = RTS_CONTROL_ENABLE;
    settings.fAbortOnError = FALSE;
    if (!::SetCommState(handle, &settings))
        return false;
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(std::max(1, timing.replyTimeoutMs));
    timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(timing.writeTimeoutMs);
    return ::SetCommTimeouts(handle, &timeouts) != 0;
}

bool isCommDevice(HANDLE handle) {
    DCB settings{};
    settings.DCBlength = sizeof settings;
    return ::GetCommState(handle, &settings) != 0;
}

} // namespace

std::unique_ptr<ByteStream> openDevice(const std::string &path, LineSetup lineSetup,
                                       const Timing &timing) {
    // Opened for reading too, a pipe would hand the library its own commands back as the
    // printer's answer.
    bool pipe = isPipePath(path);
    DWORD access = pipe ? GENERIC_WRITE : GENERIC_READ | GENERIC_WRITE;
    HANDLE handle = ::CreateFileW(wideFromAnsi(path).c_str(), access,
                                  isDeviceNamespace(path) ? 0 : FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        auto error = static_cast<int>(::GetLastError());
        reportOpenFailure(deviceFailureLine(path, error, deviceAccessGroup(path, error)));
        return nullptr;
    }
    auto kind = HandleStream::Kind::Device;
    DWORD type = ::GetFileType(handle);
    if (pipe || type == FILE_TYPE_PIPE)
        kind = HandleStream::Kind::Pipe;
    else if (type == FILE_TYPE_DISK)
        kind = HandleStream::Kind::File;
    else if (lineSetup == LineSetup::Serial && isCommDevice(handle)) {
        if (!setUpSerialLine(handle, timing)) {
            auto error = static_cast<int>(::GetLastError());
            ::CloseHandle(handle);
            reportOpenFailure(serialSetupFailureLine(path, error));
            return nullptr;
        }
        kind = HandleStream::Kind::SerialLine;
    }
    auto stream = std::make_unique<HandleStream>(handle, kind);
    if (!stream->usable())
        return nullptr;
    return stream;
}

} // namespace pelcom
