#pragma once
// DecimalMark is process-wide: every test starts with '.' and leaves '.' behind.

#include "core/failure.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace rasterlot {

#if !RASTERLOT_EXTENDED_IS_LONG_DOUBLE
// GoogleTest shows a value of the software type by its 21 significant digits.
inline void PrintTo(const SoftExtended& value, std::ostream* out) {
    *out << value.number().str(21, std::ios_base::scientific);
}
#endif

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
