#include "PlatformServices.h"

WebEndpoints WebEndpoints::builtIn() {
    return {QStringLiteral("http://" TARNWICK_LOOKUP_HOST),
            QStringLiteral("http://" TARNWICK_DOWNLOAD_HOST),
            QStringLiteral("http://" TARNWICK_HOME_HOST)};
}
