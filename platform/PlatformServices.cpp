#include "PlatformServices.h"

#include "QtDialogs.h"
#include "SystemServices.h"

PlatformServices PlatformServices::system() {
    PlatformServices services;
    services.dialogs = std::make_shared<QtDialogs>();
    services.printQueues = std::make_shared<SystemPrintQueues>();
    services.serialPorts = std::make_shared<SystemSerialPorts>();
    services.clock = std::make_shared<SystemClock>();
    services.urlOpener = std::make_shared<DesktopUrlOpener>();
    services.httpClient = systemHttpClient();
    services.endpoints = WebEndpoints::builtIn();
    return services;
}
