// A serial line's speed, set when it opens and again when the caller asks.
#pragma once

namespace pelcom {

// Standard rates from 300 to 921600 baud; false for any other rate or a refusing device.
bool setSerialSpeed(int fd, int rate);

} // namespace pelcom
