#include "PrintQueueJob.h"

#include "OpenFailure.h"
#include "WinError_win.h"

#include <windows.h>

#include <winspool.h>

#include <algorithm>

namespace pelcom {
namespace {

char kJobTitle[] = "Pelcom32";
// The spooler hands the bytes to the port as they are, no driver rendering them.
char kRawData[] = "RAW";

// A raw job has no pages: the spooler needs no StartPagePrinter for it, and a page would make
// some drivers add their own page bytes around ours.
class SpoolerJobConnection final : public Connection {
  public:
    explicit SpoolerJobConnection(HANDLE printer) : printer_(printer) {}

    ~SpoolerJobConnection() override {
        // A job that received nothing, or only part of what was meant for it, is withdrawn.
        if (!(written_ && !broken_ && ::EndDocPrinter(printer_)))
            ::AbortPrinter(printer_);
        ::ClosePrinter(printer_);
    }
    SpoolerJobConnection(const SpoolerJobConnection &) = delete;
    SpoolerJobConnection &operator=(const SpoolerJobConnection &) = delete;

    // The spooler keeps the job on disk until the port takes it, so a write does not wait for
    // the printer.
    bool write(std::string_view bytes) override {
        if (broken_)
            return false;
        while (!bytes.empty()) {
            DWORD written = 0;
            auto count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            if (!::WritePrinter(printer_, const_cast<char *>(bytes.data()), count, &written) ||
                written == 0) {
                broken_ = true;
                return failedWith(::GetLastError());
            }
            written_ = true;
            bytes.remove_prefix(written);
        }
        return true;
    }

    // A print queue carries nothing back from the printer.
    std::size_t read(char *, std::size_t) override { return 0; }

    bool setBaudRate(int) override { return false; }

  private:
    HANDLE printer_;
    bool written_ = false;
    bool broken_ = false;
};

} // namespace

std::unique_ptr<Connection> openQueueJob(const std::string &queueName, const Timing &) {
    HANDLE printer = nullptr;
    if (!::OpenPrinterA(const_cast<char *>(queueName.c_str()), &printer, nullptr)) {
        reportOpenFailure(
            queueFailureLine(queueName, systemErrorText(static_cast<int>(::GetLastError()))));
        return nullptr;
    }
    DOC_INFO_1A document{kJobTitle, nullptr, kRawData};
    if (::StartDocPrinterA(printer, 1, reinterpret_cast<BYTE *>(&document)) == 0) {
        auto error = static_cast<int>(::GetLastError());
        ::ClosePrinter(printer);
        reportOpenFailure(queueFailureLine(queueName, systemErrorText(error)));
        return nullptr;
    }
    return std::make_unique<SpoolerJobConnection>(printer);
}

} // namespace pelcom
