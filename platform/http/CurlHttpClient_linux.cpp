#include "http/CurlHttpClient_linux.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <array>

namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace http_failure;

// How often the transfer is moved on: short enough that nobody notices the step.
constexpr int kPollMs = 10;

struct Transfer {
    QByteArray body;
    QByteArray statusLine; // of the last response: an interim 100 comes before the real one
    SteadyClock::time_point lastData = SteadyClock::now();
    bool tooLarge = false;
};

size_t takeBody(char *data, size_t size, size_t count, void *target) {
    auto *transfer = static_cast<Transfer *>(target);
    const size_t bytes = size * count;
    transfer->lastData = SteadyClock::now();
    if (transfer->body.size() + static_cast<qint64>(bytes) > CurlHttpClient::kMaximumBodySize) {
        transfer->tooLarge = true;
        return 0; // ends the transfer
    }
    transfer->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

size_t takeHeader(char *data, size_t size, size_t count, void *target) {
    auto *transfer = static_cast<Transfer *>(target);
    const QByteArray line(data, static_cast<qsizetype>(size * count));
    transfer->lastData = SteadyClock::now();
    if (line.startsWith("HTTP/"))
        transfer->statusLine = line.trimmed();
    return size * count;
}

struct HeaderList {
    curl_slist *list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void add(const char *header) { list = curl_slist_append(list, header); }
};

// Anything but a 2xx reply that arrived whole is an error, told in the client's own words.
void checkStatus(CURL *easy, const QUrl &url, const QByteArray &statusLine) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 300)
        return;
    char *location = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (status < 400 && location != nullptr && *location != '\0')
        redirectNotFollowed(url, location);
    fail(QString::fromLatin1(statusLine));
}

[[noreturn]] void transferFailed(CURLcode code, const char *detail) {
    const QString text =
        QString::fromLocal8Bit(*detail != '\0' ? detail : curl_easy_strerror(code));
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        fail(QStringLiteral("Connection refused"));
    case CURLE_COULDNT_RESOLVE_HOST:
        fail(QStringLiteral("Host not found"));
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WEIRD_SERVER_REPLY:
        pageNotWhole(text);
    default:
        fail(text);
    }
}

} // namespace

// What outlives one request: the cookies of the run, shared by each request's own handle.
struct CurlHttpClient::Session {
    Session() : share(curl_share_init()), multi(curl_multi_init()) {
        if (share == nullptr || multi == nullptr)
            fail(QStringLiteral("The HTTP client could not start"));
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
    ~Session() {
        curl_multi_cleanup(multi);
        curl_share_cleanup(share);
    }
    CURLSH *share;
    CURLM *multi;
};

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds readTimeout,
                               std::chrono::milliseconds totalTimeout)
    : LimitedHttpClient(readTimeout, totalTimeout) {}

CurlHttpClient::~CurlHttpClient() = default;

QByteArray CurlHttpClient::get(const QUrl &url) {
    if (!m_session)
        m_session = std::make_unique<Session>();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(),
                                                                     curl_easy_cleanup);
    if (!handle)
        fail(QStringLiteral("The HTTP client could not start"));
    CURL *easy = handle.get();

    Transfer transfer;
    std::array<char, CURL_ERROR_SIZE> detail{};
    HeaderList headers;
    headers.add("Accept: text/html, */*");
    headers.add("Content-Type: text/html");
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SHARE, m_session->share);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

    CURLM *multi = m_session->multi;
    curl_multi_add_handle(multi, easy);
    const SteadyClock::time_point started = SteadyClock::now();
    CURLcode result = CURLE_OK;
    enum class TimedOut { No, Reading, Request } timedOut = TimedOut::No;
    QEventLoop loop;
    QTimer tick;
    // libcurl is driven from the window's own event loop, so the window keeps painting.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                loop.quit();
                return;
            }
        const SteadyClock::time_point now = SteadyClock::now();
        if (now - transfer.lastData >= m_readTimeout)
            timedOut = TimedOut::Reading;
        else if (now - started >= m_totalTimeout)
            timedOut = TimedOut::Request;
        if (timedOut != TimedOut::No)
            loop.quit();
    });
    tick.start(kPollMs);
    // The window waits as if blocked: a click now must not start a second action.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    curl_multi_remove_handle(multi, easy);

    if (timedOut == TimedOut::Reading)
        readTimedOut();
    if (timedOut == TimedOut::Request)
        requestTimedOut(m_totalTimeout);
    if (transfer.tooLarge)
        replyTooLarge();
    if (result != CURLE_OK)
        transferFailed(result, detail.data());
    checkStatus(easy, url, transfer.statusLine);
    return transfer.body;
}
