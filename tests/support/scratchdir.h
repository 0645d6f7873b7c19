// A folder of its own for the running test, under the temporary directory:
// kelv-<prefix>-<process>-<test>, created empty, removed with the record.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

struct scratchdir {
    std::filesystem::path path;

    explicit scratchdir(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() /
               ("kelv-" + prefix + "-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~scratchdir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    scratchdir(const scratchdir&) = delete;
    scratchdir& operator=(const scratchdir&) = delete;
};
