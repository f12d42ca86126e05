// Printing through an OS print queue: each connection is one raw job on the queue.
#pragma once

#include "connection/Connection.h"

#include <memory>
#include <string>

namespace pelcom {

// A connection whose writes become the document of a new raw job on the named queue: of the
// CUPS scheduler (the one CUPS_SERVER names, when set) on Linux, of the spooler on Windows.
// Finishing it hands the job to the queue, which sends it to its device, and fails (errno EIO,
// the scheduler's reason on standard error) when the queue does not take the job's end; a job
// that received nothing is withdrawn. Every call to the scheduler or spooler is bounded by the
// connect and write time-outs. Null, reported on standard error, when the scheduler cannot be
// reached or the queue takes no job (unknown name, not accepting).
std::unique_ptr<Connection> openQueueJob(const std::string &queueName, const Timing &timing);

} // namespace pelcom
