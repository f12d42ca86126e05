// The library's own rules for port targets and waits, tested below the C entry points.
#include "connection/PortTarget.h"
#include "connection/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace pelcom {
namespace {

TEST(PelcomTargets, ParsesDevicePathsAndNetworkAddresses) {
    struct Case {
        const char *text;
        bool valid;
        Target::Kind kind;
        const char *device;
        const char *host;
        const char *port;
    };
    const Case cases[] = {
        {"/dev/usb/lp3", true, Target::Kind::Device, "/dev/usb/lp3", "", ""},
        {"tcp://127.0.0.1:9100", true, Target::Kind::Tcp, "", "127.0.0.1", "9100"},
        {"tcp://[::1]:9100", true, Target::Kind::Tcp, "", "::1", "9100"},
        {"tcp://127.0.0.1", false, {}, "", "", ""},
        {"tcp://:9100", false, {}, "", "", ""},
        {"dev/lp0", false, {}, "", "", ""},
        {"udp://127.0.0.1:9100", false, {}, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto target = parseTarget(c.text);
        ASSERT_EQ(target.has_value(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(target->kind, c.kind);
        EXPECT_EQ(target->device, c.device);
        EXPECT_EQ(target->host, c.host);
        EXPECT_EQ(target->port, c.port);
    }
}

// Without their environment variables, the parallel ports and a serial name lead to their own
// devices.
TEST(PelcomTargets, EachPortLeadsToItsOwnDeviceWithoutAnOverride) {
    const std::pair<const char *, const char *> cases[] = {
        {"0", "/dev/lp0"},
        {"5", "/dev/lp1"},
    };
    for (const auto &[number, device] : cases) {
        SCOPED_TRACE(number);
        const std::optional<std::string> key = portKeyForNumber(number);
        ASSERT_TRUE(key);
        ::unsetenv(("PELCOM32_" + *key).c_str());
        const std::optional<Target> target = targetForPort(*key);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->kind, Target::Kind::Device);
        EXPECT_EQ(target->device, device);
    }
    ::unsetenv("PELCOM32_COM3");
    EXPECT_EQ(targetForPort(*portKeyForName("COM3"))->device, "/dev/ttyS2");
}

TEST(PelcomTargets, PicksTheLowestNumberedUsbPrinterByNumber) {
    auto directory =
        std::filesystem::temp_directory_path() / ("pelcom-usb-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    for (const char *name : {"lp10", "lp2", "lp3", "lpx1", "lp", "lp-1", "hiddev0"})
        std::ofstream(directory / name).close();
    EXPECT_EQ(lowestNumberedDevice(directory.string(), "lp"), (directory / "lp2").string());
    std::filesystem::remove_all(directory);
    EXPECT_EQ(lowestNumberedDevice(directory.string(), "lp"), std::nullopt);
}

TEST(PelcomTiming, WithoutTheEnvironmentEachWaitHasItsDefault) {
    for (const char *name : {"PELCOM32_REPLY_TIMEOUT_MS", "PELCOM32_QUIET_MS",
                             "PELCOM32_WRITE_TIMEOUT_MS", "PELCOM32_REPLY_LIMIT_MS"})
        ::unsetenv(name);
    const Timing timing = timingFromEnvironment();
    EXPECT_EQ(timing.replyTimeoutMs, 1000);
    EXPECT_EQ(timing.quietMs, 50);
    EXPECT_EQ(timing.writeTimeoutMs, 5000);
    EXPECT_EQ(timing.replyLimitMs, 3000);
    EXPECT_EQ(timing.connectTimeoutMs, 3000);
}

TEST(PelcomTiming, EnvironmentReplacesTheWaitsOnlyWithWholeMilliseconds) {
    struct Case {
        const char *value;
        int expected;
    };
    const Timing defaults;
    const Case cases[] = {{"250", 250},
                          {"0", 0},
                          {"-5", defaults.replyTimeoutMs},
                          {"12ms", defaults.replyTimeoutMs},
                          {"", defaults.replyTimeoutMs},
                          {"600000", 600000},
                          {"600001", defaults.replyTimeoutMs},
                          {"9999999", defaults.replyTimeoutMs}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        ::setenv("PELCOM32_REPLY_TIMEOUT_MS", c.value, 1);
        EXPECT_EQ(timingFromEnvironment().replyTimeoutMs, c.expected);
    }
    ::unsetenv("PELCOM32_REPLY_TIMEOUT_MS");
}

TEST(PelcomTiming, EachVariableSetsItsOwnWaitAndNoOther) {
    const std::pair<const char *, int Timing::*> variables[] = {
        {"PELCOM32_REPLY_TIMEOUT_MS", &Timing::replyTimeoutMs},
        {"PELCOM32_QUIET_MS", &Timing::quietMs},
        {"PELCOM32_WRITE_TIMEOUT_MS", &Timing::writeTimeoutMs},
        {"PELCOM32_REPLY_LIMIT_MS", &Timing::replyLimitMs},
    };
    for (const auto &variable : variables)
        ::unsetenv(variable.first);
    const Timing defaults;
    for (const auto &[name, field] : variables) {
        SCOPED_TRACE(name);
        ::setenv(name, "7", 1);
        const Timing timing = timingFromEnvironment();
        ::unsetenv(name);
        for (const auto &[otherName, otherField] : variables) {
            SCOPED_TRACE(otherName);
            EXPECT_EQ(timing.*otherField, otherField == field ? 7 : defaults.*otherField);
        }
        EXPECT_EQ(timing.connectTimeoutMs, defaults.connectTimeoutMs);
    }
}

} // namespace
} // namespace pelcom
