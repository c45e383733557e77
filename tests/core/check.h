// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A minimal check library for the core's plain C++ tests: nothing but the
// standard library, so that the same tests build natively, without Qt, and
// with em++. A failed check prints where and what, and the test goes on; the
// program fails when any check failed.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace check {

struct Case {
    const char* name;
    void (*run)();
};

inline std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}
inline int& failures() {
    static int count = 0;
    return count;
}
// The row of a table being checked, named in failure messages.
inline std::string& row() {
    static std::string name;
    return name;
}

struct Register {
    Register(const char* name, void (*run)()) { cases().push_back({name, run}); }
};

// Names the current row of a table until it goes out of scope.
class Row {
public:
    explicit Row(std::string name) { row() = std::move(name); }
    ~Row() { row().clear(); }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
};

inline void fail(const std::string& what, const char* file, int line) {
    ++failures();
    std::printf("  FAIL %s:%d: %s%s%s\n", file, line, what.c_str(),
                row().empty() ? "" : " [row: ", row().empty() ? "" : (row() + "]").c_str());
}

inline bool verify(bool holds, const char* expression, const char* file, int line) {
    if (!holds) {
        fail(expression, file, line);
    }
    return holds;
}

template <class A, class B>
bool equal(const A& actual, const B& expected, const char* expression, const char* file, int line) {
    if (actual == expected) {
        return true;
    }
    std::ostringstream what;
    what.precision(17);
    what << expression << ": got " << actual << ", expected " << expected;
    fail(what.str(), file, line);
    return false;
}

inline int runAll() {
    for (const Case& c : cases()) {
        const int before = failures();
        c.run();
        std::printf("%s %s\n", failures() == before ? "PASS" : "FAIL", c.name);
    }
    std::printf("%zu cases, %d failed checks\n", cases().size(), failures());
    return failures() == 0 && !cases().empty() ? 0 : 1;
}

}  // namespace check

#define CORE_TEST(name)                                           \
    static void name();                                           \
    static const check::Register name##_registered(#name, &name); \
    static void name()
#define CHECK(condition) check::verify((condition), #condition, __FILE__, __LINE__)
#define CHECK_EQ(actual, expected) \
    check::equal((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)
#define CORE_TEST_MAIN()        \
    int main() {                \
        return check::runAll(); \
    }
