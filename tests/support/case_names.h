// Table-driven tests name their cases: a case with a `name` prints as that
// name when a test fails or is listed, instead of as a dump of its bytes.
// (The tables live in unnamed namespaces, out of reach of a PrintTo found by
// argument lookup, so the printer itself learns it.)
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <type_traits>

namespace bh {
template <class Case>
concept NamedCase = std::is_class_v<Case> && requires(const Case& c) {
    std::string_view(c.name);
};
}  // namespace bh

namespace testing::internal {
template <class Case>
requires bh::NamedCase<Case>
class UniversalPrinter<Case> {
public:
    static void Print(const Case& c, ::std::ostream* os) { *os << c.name; }
};
}  // namespace testing::internal
