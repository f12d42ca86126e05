#include "SystemServices.h"
#include "http/HttpModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <stdexcept>

namespace {

class ModuleHttpClient final : public HttpClient {
  public:
    explicit ModuleHttpClient(const QString &modulePath) : m_modulePath(modulePath) {}

    QByteArray get(const QUrl &url) override {
        if (!m_client)
            m_client = load();
        return m_client->get(url);
    }

  private:
    std::unique_ptr<HttpClient> load() {
        // Resolved only now: the program's folder is known once the application object exists.
        QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(m_modulePath));
        auto create = reinterpret_cast<NewHttpClient>(module.resolve(kNewHttpClientEntryPoint));
        if (create == nullptr)
            throw std::runtime_error(
                QStringLiteral("The web query's HTTP module could not be loaded: %1")
                    .arg(module.errorString())
                    .toStdString());
        // The module stays loaded for the rest of the run: QLibrary unloads only when asked.
        return std::unique_ptr<HttpClient>(create());
    }

    QString m_modulePath;
    std::unique_ptr<HttpClient> m_client;
};

} // namespace

std::shared_ptr<HttpClient> moduleHttpClient(const QString &modulePath) {
    return std::make_shared<ModuleHttpClient>(modulePath);
}

std::shared_ptr<HttpClient> systemHttpClient() {
    return moduleHttpClient(QStringLiteral(TARNWICK_HTTP_MODULE));
}
