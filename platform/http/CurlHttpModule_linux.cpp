// The HTTP module's entry point (HttpModule.h).
#include "http/CurlHttpClient_linux.h"
#include "http/HttpModule.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) HttpClient *tarnwick_new_http_client() {
    return new CurlHttpClient();
}

static_assert(std::is_same_v<decltype(&tarnwick_new_http_client), NewHttpClient>);
