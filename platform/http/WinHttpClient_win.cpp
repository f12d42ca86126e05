#include "http/WinHttpClient_win.h"

#include "SystemError_win.h"
#include "SystemServices.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <windows.h>

#include <winhttp.h> // needs windows.h first

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

using namespace http_failure;

namespace {

using Handle = std::unique_ptr<void, decltype(&WinHttpCloseHandle)>;

Handle adopt(HINTERNET handle) {
    return Handle(handle, WinHttpCloseHandle);
}

std::wstring wide(const QString &text) {
    return text.toStdWString();
}

QString winHttpMessage(DWORD code) {
    return systemErrorMessage(code, GetModuleHandleA("winhttp.dll"));
}

// What the request's thread found, read by the caller once that thread has ended.
struct Transfer {
    QByteArray body;
    DWORD failedCall = 0;         // the error code, 0 when all went well
    bool responseStarted = false; // the server began to answer
    bool tooLarge = false;
    std::optional<qint64> contentLength; // as announced
    DWORD status = 0;
    QString statusLine;
    QByteArray location;
};

std::optional<QString> header(HINTERNET request, DWORD which) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return std::nullopt;
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    text.resize(size / sizeof(wchar_t));
    return QString::fromStdWString(text);
}

void readResponse(HINTERNET request, Transfer &transfer, const std::atomic<bool> &abandoned) {
    if (!WinHttpReceiveResponse(request, nullptr)) {
        transfer.failedCall = GetLastError();
        return;
    }
    transfer.responseStarted = true;
    transfer.status = header(request, WINHTTP_QUERY_STATUS_CODE).value_or(QString()).toUInt();
    transfer.statusLine = QStringLiteral("%1 %2 %3")
                              .arg(header(request, WINHTTP_QUERY_VERSION).value_or(QString()))
                              .arg(transfer.status)
                              .arg(header(request, WINHTTP_QUERY_STATUS_TEXT).value_or(QString()))
                              .trimmed();
    transfer.location = header(request, WINHTTP_QUERY_LOCATION).value_or(QString()).toUtf8();
    if (auto length = header(request, WINHTTP_QUERY_CONTENT_LENGTH)) {
        bool ok = false;
        qint64 value = length->toLongLong(&ok);
        if (ok)
            transfer.contentLength = value;
    }
    char chunk[16384];
    // Only what has arrived is read, so that each call returns soon and a request given up by
    // its caller stops between two of them.
    while (!abandoned) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) {
            transfer.failedCall = GetLastError();
            return;
        }
        if (available == 0)
            return;
        DWORD got = 0;
        if (!WinHttpReadData(request, chunk, std::min<DWORD>(available, sizeof chunk), &got)) {
            transfer.failedCall = GetLastError();
            return;
        }
        if (got == 0)
            return;
        if (transfer.body.size() + got > LimitedHttpClient::kMaximumBodySize) {
            transfer.tooLarge = true;
            return;
        }
        transfer.body.append(chunk, got);
    }
}

void runRequest(HINTERNET request, Transfer &transfer, const std::atomic<bool> &abandoned) {
    const wchar_t *headers = L"Accept: text/html, */*\r\nContent-Type: text/html\r\n";
    if (!WinHttpSendRequest(request, headers, DWORD(-1L), WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
        transfer.failedCall = GetLastError();
        return;
    }
    readResponse(request, transfer, abandoned);
}

[[noreturn]] void requestFailed(const Transfer &transfer) {
    switch (transfer.failedCall) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
        fail(QStringLiteral("Connection refused"));
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        fail(QStringLiteral("Host not found"));
    case ERROR_WINHTTP_TIMEOUT:
    case WSAETIMEDOUT: // Wine's WinHTTP passes the socket's own code on
        readTimedOut();
    default:
        if (transfer.responseStarted)
            pageNotWhole(winHttpMessage(transfer.failedCall));
        fail(winHttpMessage(transfer.failedCall));
    }
}

// Anything but a 2xx reply that arrived whole is an error, told in the client's own words.
void checkStatus(const QUrl &url, const Transfer &transfer) {
    if (transfer.status < 300)
        return;
    if (transfer.status < 400 && !transfer.location.isEmpty())
        redirectNotFollowed(url, transfer.location);
    fail(transfer.statusLine);
}

} // namespace

// What outlives one request: WinHTTP keeps the cookies of the run in its session.
struct WinHttpClient::Session {
    Session()
        : handle(adopt(WinHttpOpen(L"Mozilla/3.0 (compatible; Indy Library)",
                                   WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0))) {
        if (!handle)
            fail(QStringLiteral("The HTTP client could not start"));
        DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
        WinHttpSetOption(handle.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    }
    Handle handle;
};

WinHttpClient::WinHttpClient(std::chrono::milliseconds readTimeout,
                             std::chrono::milliseconds totalTimeout)
    : LimitedHttpClient(readTimeout, totalTimeout) {}

WinHttpClient::~WinHttpClient() = default;

QByteArray WinHttpClient::get(const QUrl &url) {
    const bool secure = url.scheme() == QLatin1String("https");
    if (!secure && url.scheme() != QLatin1String("http"))
        fail(QStringLiteral("Protocol \"%1\" not supported").arg(url.scheme()));
    if (!m_session)
        m_session = std::make_unique<Session>();

    const Handle connection = adopt(WinHttpConnect(
        m_session->handle.get(), wide(url.host(QUrl::FullyEncoded)).c_str(),
        INTERNET_PORT(url.port(secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT)),
        0));
    if (!connection)
        fail(winHttpMessage(GetLastError()));
    QString target = url.path(QUrl::FullyEncoded);
    if (target.isEmpty())
        target = QStringLiteral("/");
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded);
    Handle request = adopt(WinHttpOpenRequest(
        connection.get(), L"GET", wide(target).c_str(), L"HTTP/1.1", WINHTTP_NO_REFERER,
        WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request)
        fail(winHttpMessage(GetLastError()));
    // Every wait for the network, the name lookup included, is bounded by the read time-out.
    const int waitMs = int(m_readTimeout.count());
    WinHttpSetTimeouts(request.get(), waitMs, waitMs, waitMs, waitMs);
    DWORD responseWaitMs = waitMs; // the wait for the reply's head, which not every WinHTTP
                                   // bounds by the receive time-out
    WinHttpSetOption(request.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseWaitMs,
                     sizeof responseWaitMs);

    // WinHTTP blocks its caller, so the request runs on a thread of its own while the window
    // goes on painting.
    Transfer transfer;
    std::atomic<bool> finished = false;
    std::atomic<bool> abandoned = false;
    QEventLoop loop;
    std::thread worker([&] {
        runRequest(request.get(), transfer, abandoned);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer::singleShot(m_totalTimeout, &loop, &QEventLoop::quit);
    // The window waits as if blocked: a click now must not start a second action.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool gaveUp = !finished;
    if (gaveUp) {
        abandoned = true;
        // Cancels the call the thread is in where the system can; elsewhere that call ends
        // within the read time-out.
        request.reset();
    }
    worker.join();
    if (gaveUp)
        requestTimedOut(m_totalTimeout);

    if (transfer.tooLarge)
        replyTooLarge();
    if (transfer.failedCall != 0)
        requestFailed(transfer);
    if (transfer.contentLength && transfer.body.size() < *transfer.contentLength)
        pageNotWhole(QStringLiteral("transfer closed with %1 bytes remaining to read")
                         .arg(*transfer.contentLength - transfer.body.size()));
    checkStatus(url, transfer);
    return transfer.body;
}

std::shared_ptr<HttpClient> systemHttpClient() {
    return std::make_shared<WinHttpClient>();
}
