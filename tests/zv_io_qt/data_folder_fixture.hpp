#pragma once
// A scratch user data folder per test, answered by the fake kernel.
#include "fake_kernel.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool installed = (fake::install(), true);
        (void)installed;
        ASSERT_TRUE(data.isValid());
        fake::setDataDir(data.path().toStdString());
    }
    void TearDown() override { fake::setDataDir({}); }

    QTemporaryDir data;
};
