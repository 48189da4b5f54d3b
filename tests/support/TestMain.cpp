#include "platform/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the console copy is only noise.
    eng::Log::setConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
