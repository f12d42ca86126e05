// The web query's HTTP client as a module that the program loads when the first query needs
// it, so no start pays for libcurl and the libraries it brings.
#pragma once

#include "PlatformServices.h"

#include <QString>

#include <memory>

// The module's one entry point: a client with the default time limits, owned by the caller.
using NewHttpClient = HttpClient *(*)();
inline constexpr char kNewHttpClientEntryPoint[] = "tarnwick_new_http_client";

// A client that loads the module at modulePath (relative to the program's folder unless
// absolute) at its first request. When the module cannot be loaded, every request throws
// std::runtime_error naming the file and the reason.
std::shared_ptr<HttpClient> moduleHttpClient(const QString &modulePath);
