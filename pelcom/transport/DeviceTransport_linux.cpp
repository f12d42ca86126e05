/*
 * Opens a device path and wraps the descriptor in an FdStream whose kind follows from what was
 * really opened: a FIFO, a serial line or any other device. A serial line is made raw and given
 * its first speed before the stream exists. Failures are reported here, and the caller gets null.
 */
#include "transport/DeviceTransport.h"

#include "system/OpenFailure.h"
#include "transport/DeviceTransport_linux.h"
#include "transport/FdStream_linux.h"
#include "transport/SerialRates.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace pelcom {
namespace {

// Every one of kSerialRates, with the system's code for it.
constexpr std::array<std::pair<int, speed_t>, kSerialRates.size()> kRates{{
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {921600, B921600},
}};

} // namespace

// Reads the current settings and changes only the speed, so the raw mode set at opening survives.
// A rate not in the table returns false without touching the device.
bool setSerialSpeed(int fd, int rate) {
    for (const auto &[baud, code] : kRates) {
        if (baud != rate)
            continue;
        termios settings{};
        return ::tcgetattr(fd, &settings) == 0 && ::cfsetspeed(&settings, code) == 0 &&
               ::tcsetattr(fd, TCSANOW, &settings) == 0;
    }
    return false;
}

namespace {

UniqueFd openDeviceFile(const std::string &path) {
    // Opened for reading too, a FIFO would hand the library its own commands back as the
    // printer's answer.
    struct stat status {};
    // If stat fails, the access stays O_RDWR and the open below meets and reports the error.
    int access = ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode) ? O_WRONLY : O_RDWR;
    // O_APPEND: a plain file named in place of a device collects what is sent instead of
    // being overwritten from its start.
    UniqueFd fd(::open(path.c_str(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_APPEND));
    if (!fd.valid()) {
        // Saved first, because the stat and group lookup in deviceAccessGroup can overwrite errno.
        int error = errno;
        reportOpenFailure(deviceFailureLine(path, error, deviceAccessGroup(path, error)));
    }
    return fd;
}

// Asks the open descriptor, not the path, which might name something else by now.
bool isFifo(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
}

bool setUpSerialLine(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    // CSIZE is a mask over all the size bits, so it is cleared before CS8 is set. CLOCAL below
    // makes the line ignore the modem's carrier signal.
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CREAD | CLOCAL;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with whatever has arrived, even nothing.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    // The speed comes last: setSerialSpeed reads the settings back from the device, so the raw
    // mode must already be in force there.
    return ::tcsetattr(fd, TCSANOW, &settings) == 0 && setSerialSpeed(fd, kInitialSerialRate);
}

} // namespace

std::unique_ptr<ByteStream> openDevice(const std::string &path, LineSetup lineSetup,
                                       const Timing &) {
    UniqueFd fd = openDeviceFile(path);
    if (!fd.valid())
        return nullptr;
    if (isFifo(fd.get()))
        return std::make_unique<FdStream>(std::move(fd), FdStream::Kind::Fifo);
    auto kind = FdStream::Kind::Device;
    if (lineSetup == LineSetup::Serial && ::isatty(fd.get())) {
        if (!setUpSerialLine(fd.get())) {
            reportOpenFailure(serialSetupFailureLine(path, errno));
            return nullptr;
        }
        kind = FdStream::Kind::SerialLine;
    }
    return std::make_unique<FdStream>(std::move(fd), kind);
}

} // namespace pelcom
