#pragma once
// DecimalMark is process-wide: every test starts with '.' and leaves '.' behind.

#include "core/failure.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rasterlot {

class DecimalMarkTest : public ::testing::Test {
protected:
    void SetUp() override { DecimalMark = '.'; }
    void TearDown() override { DecimalMark = '.'; }
};

// Expects `call` to throw a Failure of `kind` with exactly `message`.
inline void ExpectFailure(const std::function<void()>& call, FailureKind kind,
                          const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no failure; expected \"" << message << '"';
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), kind);
        EXPECT_EQ(failure.message(), message);
    }
}

} // namespace rasterlot
