// A folder of its own for the running test, under the temporary directory:
// kelv-<prefix>-<process>-<test>, created empty, removed with the record.
// A parameterized test's name holds a '/' (`Panes/3`), which would make the
// folder a child of one that nothing removes; it becomes '_'.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

struct scratchdir {
    std::filesystem::path path;

    explicit scratchdir(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() /
               ("kelv-" + prefix + "-" + std::to_string(getpid()) + "-" + TestName())) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~scratchdir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    scratchdir(const scratchdir&) = delete;

    static std::string TestName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
    scratchdir& operator=(const scratchdir&) = delete;
};
