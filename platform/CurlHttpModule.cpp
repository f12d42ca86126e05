// The HTTP module's entry point (HttpModule.h).
#include "CurlHttpClient.h"
#include "HttpModule.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) HttpClient *tarnwick_new_http_client() {
    return new CurlHttpClient();
}

static_assert(std::is_same_v<decltype(&tarnwick_new_http_client), NewHttpClient>);
