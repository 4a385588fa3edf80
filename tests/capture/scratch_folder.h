#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

// A scratch folder of its own for each test, removed with everything in it.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/capture-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};
