// Test entry point for tests without a window: the C library takes the
// locale from the environment, as a program linked with GTK would, so the
// LOCALE runs really calculate and format under a comma decimal separator.
#include "tests/support/TestEnvironment.h"

#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ApplyTestEnvironment(argc, argv);
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
