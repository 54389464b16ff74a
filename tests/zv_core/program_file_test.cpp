// The running program's file: its canonical path, the same from both forms.
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include <zelvara/zv_core/program_file.hpp>

TEST(ProgramFile, IsTheCanonicalPathOfTheRunningProgram)
{
    const std::filesystem::path expected = std::filesystem::canonical("/proc/self/exe");
    std::error_code ec;
    const std::string& found = zelv::program_file(ec);
    EXPECT_FALSE(ec);
    EXPECT_EQ(found, expected.string());
    EXPECT_EQ(zelv::program_file(), expected.string());
    EXPECT_EQ(&zelv::program_file(), &found);
}
