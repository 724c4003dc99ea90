#include "core/Big5.h"

#include <gtest/gtest.h>

TEST(Big5, EncodesBuiltInTextsToBig5Bytes) {
    EXPECT_EQ(B5("日A").toHex(), "a4e941");
    EXPECT_EQ(B5("乓OMI   "), QByteArray("\xa5\xe3OMI   "));
}
