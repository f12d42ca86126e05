// What the test helpers need from the system, one file for each (TestIo_linux.cpp,
// TestIo_win.cpp). Handles are ints; -1 is none.
#pragma once

#include <cstddef>

namespace pelcom_test::os {

// Waits up to timeoutMs until the handle can be read or has ended; false on time-out.
bool waitReadable(int handle, int timeoutMs);

constexpr long kTryAgain = -2;
// Bytes read; 0 at the end of the stream, -1 on an error, kTryAgain when nothing was there
// after all or the call was interrupted.
long readSome(int handle, char *buffer, std::size_t size);
// Bytes written, or -1 once the peer is gone or the handle failed; retries interruptions.
long writeSome(int handle, const char *bytes, std::size_t size);

// A TCP socket bound to 127.0.0.1 at port (0: any free one); throws when it cannot be.
int boundLoopbackSocket(int port);
int localPort(int socket);
void startListening(int socket);
// The next connection; -1 when none comes within timeoutMs.
int acceptWithin(int listener, int timeoutMs);
// A socket connected to 127.0.0.1 at port, or -1.
int connectLoopback(int port);
void closeHandle(int handle);

} // namespace pelcom_test::os
