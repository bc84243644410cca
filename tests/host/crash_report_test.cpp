/*
 * Brings on crashes in child processes and matches the exit code and the report on stderr. crash()
 * installs the handler, then recurses through descend() to a bad write in scribble(), so the stack
 * crawl has known names to show. The other cases send a signal, run out of stack or crash again
 * during the cleanup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "host/process.h"

namespace vesk {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::Not;

// Written after the recursive call so that the call can't become a jump, which would lose the
// frames the crawl is to show.
volatile int after_the_call = 0;

// Without the sanitizers' checks, the write itself raises the signal.
[[gnu::noipa, gnu::no_sanitize("address", "undefined")]] void scribble(std::uintptr_t address) {
    *reinterpret_cast<volatile int*>(address) = 1;
}

[[gnu::noipa]] void descend(int levels) {
    levels == 0 ? scribble(0x1234) : descend(levels - 1);
    after_the_call = levels;
}

void crash(int levels, void (*cleanup)()) {
    host_install_crash_report(cleanup);
    descend(levels);
}

TEST(CrashReportDeathTest, NamesTheFaultAndEachCallerOnce) {
    // Four frames of descend() are on the stack, for levels 3 to 0, yet its name may appear once.
    EXPECT_EXIT(crash(3, [] { std::fputs("cleaned up", stderr); }), ExitedWithCode(128 + SIGSEGV),
                AllOf(ContainsRegex("Exception at EIP=[0-9A-F]+ .*scribble.*: ACCESS VIOLATION\n"
                                    "While attempting to write memory at 00001234\n"),
                      ContainsRegex("ESI=.*Stack crawl:\nexception-> .*scribble.*descend\\(int\\)"),
                      Not(ContainsRegex("descend.*descend")), HasSubstr("cleaned up")));
}

TEST(CrashReportDeathTest, NamesNoAddressForASentSignal) {
    const auto send = [] {
        host_install_crash_report(nullptr);
        std::raise(SIGSEGV);
    };
    EXPECT_EXIT(send(), ExitedWithCode(128 + SIGSEGV),
                AllOf(HasSubstr("ACCESS VIOLATION"), Not(HasSubstr("While attempting"))));
}

TEST(CrashReportDeathTest, SurvivesAnExhaustedStack) {
    // Starting below zero, the count doesn't meet its end at 0 before the stack runs out.
    EXPECT_EXIT(crash(-1, nullptr), ExitedWithCode(128 + SIGSEGV), "STACK OVERFLOW.*descend");
}

TEST(CrashReportDeathTest, ReportsOnlyTheFirstCrash) {
    // The cleanup's own signal decides the exit code but adds no second report.
    EXPECT_EXIT(crash(0, [] { std::raise(SIGILL); }), ExitedWithCode(128 + SIGILL),
                AllOf(HasSubstr("ACCESS VIOLATION"), Not(HasSubstr("ILLEGAL"))));
}

}  // namespace
}  // namespace vesk
