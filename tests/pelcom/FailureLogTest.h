// A folder of the test's own for failure logs, removed after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class FailureLogTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string contentsOf(const std::filesystem::path &file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder = uniqueFolder();
    std::filesystem::path log = folder / "Tarnwick" / "Pelcom32.log";

  private:
    static std::filesystem::path uniqueFolder();
};
