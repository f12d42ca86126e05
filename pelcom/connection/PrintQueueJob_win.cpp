#include "connection/PrintQueueJob.h"

#include "connection/BoundedCall.h"
#include "system/AnsiPath_win.h"
#include "system/OpenFailure.h"
#include "system/WinError_win.h"

#include <windows.h>

#include <winspool.h>

#include <algorithm>
#include <cerrno>

namespace pelcom {
namespace {

wchar_t kJobTitle[] = L"Pelcom32";
// The spooler hands the bytes to the port as they are, no driver rendering them.
wchar_t kRawData[] = L"RAW";

// The spooler's handle, closed when the last call using it has returned: a call given up on
// after its time-out may still be inside the spooler with it.
using Printer = std::shared_ptr<void>;

struct Answer {
    bool done;
    DWORD error;
};

Answer answer(bool done) {
    return {done, done ? 0 : ::GetLastError()};
}

// Every spooler call may wait on a printer server or a port for good; each is bounded by the
// library's time-outs, as the scheduler's calls are on Linux.
class SpoolerJobConnection final : public Connection {
  public:
    SpoolerJobConnection(Printer printer, std::string queueName, const Timing &timing)
        : m_printer(std::move(printer)), m_queueName(std::move(queueName)), m_timing(timing) {}

    ~SpoolerJobConnection() override {
        if (!m_finished)
            finish();
    }
    SpoolerJobConnection(const SpoolerJobConnection &) = delete;
    SpoolerJobConnection &operator=(const SpoolerJobConnection &) = delete;

    // The spooler keeps the job on disk until the port takes it, so a write does not wait for
    // the printer, only for the spooler.
    bool write(std::string_view bytes) override {
        if (m_broken)
            return false;
        while (!bytes.empty()) {
            // A copy: the call may outlive this write.
            std::string block(bytes.substr(0, std::min<std::size_t>(bytes.size(), 1u << 30)));
            auto written = callWithin(
                m_timing.writeTimeoutMs, [printer = m_printer, block = std::move(block)]() mutable {
                    DWORD count = 0;
                    Answer result =
                        answer(::WritePrinter(printer.get(), block.data(),
                                              static_cast<DWORD>(block.size()), &count) != 0);
                    return std::make_pair(result.done ? count : 0, result.error);
                });
            if (!written || written->first == 0) {
                m_broken = true;
                return failedWith(written ? written->second : WAIT_TIMEOUT);
            }
            m_written = true;
            bytes.remove_prefix(written->first);
        }
        return true;
    }

    // A print queue carries nothing back from the printer.
    std::size_t read(char *, std::size_t) override { return 0; }

    bool setBaudRate(int) override { return false; }

    // The job reaches the queue only when its end is taken; a job that received nothing, or only
    // part of what was meant for it, is withdrawn.
    bool finish() override {
        m_finished = true;
        if (!m_written || m_broken) {
            withdraw();
            if (m_broken)
                errno = EIO;
            return !m_broken;
        }
        auto ended = callWithin(m_timing.writeTimeoutMs, [printer = m_printer] {
            return answer(::EndDocPrinter(printer.get()) != 0);
        });
        if (ended && ended->done)
            return true;
        DWORD error = ended ? ended->error : WAIT_TIMEOUT;
        reportOpenFailure(
            queueJobFailureLine(m_queueName, systemErrorText(static_cast<int>(error))));
        withdraw();
        errno = ended ? EIO : ETIMEDOUT;
        return false;
    }

  private:
    void withdraw() {
        callWithin(m_timing.writeTimeoutMs,
                   [printer = m_printer] { return ::AbortPrinter(printer.get()) != 0; });
    }

    Printer m_printer;
    std::string m_queueName;
    Timing m_timing;
    bool m_written = false;
    bool m_broken = false;
    bool m_finished = false;
};

} // namespace

std::unique_ptr<Connection> openQueueJob(const std::string &queueName, const Timing &timing) {
    auto fail = [&](DWORD error) -> std::unique_ptr<Connection> {
        reportOpenFailure(queueFailureLine(queueName, systemErrorText(static_cast<int>(error))));
        return nullptr;
    };
    auto opened = callWithin(timing.connectTimeoutMs, [name = wideFromAnsi(queueName)]() mutable {
        HANDLE printer = nullptr;
        Answer result = answer(::OpenPrinterW(name.data(), &printer, nullptr) != 0);
        return std::make_pair(
            result.done ? Printer(printer, [](HANDLE opened) { ::ClosePrinter(opened); }) : nullptr,
            result.error);
    });
    if (!opened || !opened->first)
        return fail(opened ? opened->second : WAIT_TIMEOUT);
    Printer printer = std::move(opened->first);
    // A raw job has no pages: the spooler needs no StartPagePrinter for it, and a page would make
    // some drivers add their own page bytes around ours.
    auto started = callWithin(timing.writeTimeoutMs, [printer] {
        DOC_INFO_1W document{kJobTitle, nullptr, kRawData};
        return answer(::StartDocPrinterW(printer.get(), 1, reinterpret_cast<BYTE *>(&document)) !=
                      0);
    });
    if (!started || !started->done)
        return fail(started ? started->error : WAIT_TIMEOUT);
    return std::make_unique<SpoolerJobConnection>(std::move(printer), queueName, timing);
}

} // namespace pelcom
