// A folder of plain files standing in for the devices that the ports open.
#pragma once

#include "LibraryFixture.h"
#include "TestIo.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace pelcom_test {

inline std::string fileContent(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class PelcomPorts : public LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        directory = std::filesystem::temp_directory_path() /
                    ("pelcom-ports-" + std::to_string(processId()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        LibraryFixture::TearDown();
        std::filesystem::remove_all(directory);
    }

    // An empty file standing in for a device.
    std::string device(const std::string &name) {
        auto path = directory / name;
        std::ofstream(path).close();
        return path.string();
    }

    std::filesystem::path directory;
};

} // namespace pelcom_test
