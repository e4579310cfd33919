#pragma once
// Readable names for table-driven tests. A case type with a `name` member gets
// both halves of what ctest lists, "Suite.Test/<name>  # GetParam() = <name>",
// instead of gtest's default index and byte dump:
//
//   struct JumpCase { const char* name; float speed; float force; };
//   using hl::test::PrintTo;  // in the test file's namespace: cases print as their name
//   INSTANTIATE_TEST_SUITE_P(Speeds, JumpTest, ::testing::ValuesIn(kJumps), NameOf{});
//
// gtest finds PrintTo through the case type's own namespace, which for a test
// file is usually an anonymous one; the using-declaration puts it there.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace hl::test {

// gtest allows only letters, digits and '_' in a case name: every other run of
// characters becomes one '_', none at either end ("map 4 (Farm)" -> "map_4_Farm").
inline std::string caseName(std::string_view text) {
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !out.empty()) out += '_';
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? std::string("Unnamed") : out;
}

template <class Case>
concept NamedCase = requires(const Case& c) { std::string_view(c.name); };

// The name generator for INSTANTIATE_TEST_SUITE_P.
struct NameOf {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.name);
    }
};

// The printer gtest uses for GetParam() and in failure messages.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << std::string_view(c.name);
}

}  // namespace hl::test
