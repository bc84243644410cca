// The crash report: what happened and where, the registers, and the calls that led there. It is
// written by a signal handler that has a stack of its own, so that an overflow is reported too.
#include <cxxabi.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/bits.h"
#include "host/posix/symbols.h"
#include "host/process.h"

namespace vesk {
namespace {

using Address = unsigned long;

constexpr int any_code = 0;

struct ExceptionName {
    int signal;
    int code;
    const char* name;
};

constexpr ExceptionName exception_names[] = {
    {SIGSEGV, any_code, "ACCESS VIOLATION"},
    {SIGBUS, BUS_ADRALN, "DATATYPE MISALIGNMENT"},
    {SIGBUS, any_code, "IN PAGE ERROR"},
    {SIGTRAP, TRAP_TRACE, "SINGLE STEP"},
    {SIGTRAP, any_code, "BREAKPOINT"},
    {SIGFPE, FPE_FLTSUB, "ARRAY BOUNDS EXCEEDED"},
    {SIGFPE, FPE_FLTDIV, "FLOAT DIVIDE BY ZERO"},
    {SIGFPE, FPE_FLTRES, "FLOAT INEXACT RESULT"},
    {SIGFPE, FPE_FLTINV, "FLOAT INVALID OPERATION"},
    {SIGFPE, FPE_FLTOVF, "FLOAT OVERFLOW"},
    {SIGFPE, FPE_FLTUND, "FLOAT UNDERFLOW"},
    {SIGFPE, FPE_INTDIV, "INTEGER DIVIDE BY ZERO"},
    {SIGFPE, FPE_INTOVF, "INTEGER OVERFLOW"},
    {SIGILL, ILL_COPROC, "FLOAT STACK CHECK"},
    {SIGILL, ILL_PRVOPC, "PRIVILEGED INSTRUCTION"},
    {SIGILL, any_code, "ILLEGAL INSTRUCTION"},
    {SIGABRT, any_code, "NONCONTINUABLE EXCEPTION"},
};

constexpr char rule[] = "-----------------------------------------------------\n";

// A crash inside the allocator or a file can leave the report waiting for their locks.
constexpr unsigned report_seconds = 10;
constexpr int deepest_crawl = 256;

alignas(16) char handler_stack[256 * 1024];
std::atomic_flag already_reported;
void (*cleanup_after_crash)() = nullptr;

[[gnu::format(printf, 1, 2)]] void print(const char* format, ...) {
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
}

// Only the crawl may `demangle`: that takes the allocator, which may be what crashed.
void print_symbol(Address address, const CodeSymbol& symbol, bool demangle) {
    if (!symbol.name) return;
    char* const readable =
        demangle ? abi::__cxa_demangle(symbol.name, nullptr, nullptr, nullptr) : nullptr;
    print(" (%.900s+0x%04lx)", readable ? readable : symbol.name, address - symbol.start);
    std::free(readable);
}

struct Fault {
    Address instruction = 0;
    Address stack = 0;
    bool writing = false;
};

#if defined(__x86_64__)

Fault read_fault(const mcontext_t& context) {
    const greg_t* const r = context.gregs;
    return {Address(r[REG_RIP]), Address(r[REG_RSP]), bit(u64(r[REG_ERR]), 1)};
}

// The registers go by their 32-bit names, but are printed whole.
void print_registers(const mcontext_t& context) {
    const greg_t* const r = context.gregs;
    print(rule);
    print("EAX=%08llX EBX=%08llX ECX=%08llX EDX=%08llX\n", r[REG_RAX], r[REG_RBX], r[REG_RCX],
          r[REG_RDX]);
    print("ESI=%08llX EDI=%08llX EBP=%08llX ESP=%08llX\n", r[REG_RSI], r[REG_RDI], r[REG_RBP],
          r[REG_RSP]);
}

#else

Fault read_fault(const mcontext_t&) { return {}; }
void print_registers(const mcontext_t&) {}

#endif

// A signal that another process sent, or the program raised, has no faulting address.
bool is_memory_fault(const siginfo_t& info) { return info.si_signo == SIGSEGV && info.si_code > 0; }

// Near the stack pointer there is no memory to miss, unless the stack has run out.
bool is_stack_overflow(const siginfo_t& info, const Fault& fault) {
    constexpr Address reach = 0x10000;
    return is_memory_fault(info) && Address(info.si_addr) - fault.stack + reach < 2 * reach;
}

const char* exception_name(const siginfo_t& info) {
    for (const ExceptionName& entry : exception_names) {
        const bool code_matches = entry.code == any_code || entry.code == info.si_code;
        if (entry.signal == info.si_signo && code_matches) return entry.name;
    }
    return "UNKNOWN EXCEPTION";
}

struct Crawl {
    Address fault = 0;
    Address last_function = 0;
    bool past_fault = false;  // the frames before it are the handler's own
    int depth = 0;
};

_Unwind_Reason_Code print_frame(_Unwind_Context* frame, void* state) {
    Crawl& crawl = *static_cast<Crawl*>(state);
    const Address address = _Unwind_GetIP(frame);
    if (address == 0 || ++crawl.depth > deepest_crawl) return _URC_END_OF_STACK;
    if (!crawl.past_fault) {
        crawl.past_fault = address == crawl.fault || crawl.fault == 0;
        return _URC_NO_REASON;
    }

    // A call that never returns can be its function's last instruction.
    const CodeSymbol symbol = lookup_symbol(address - 1);
    if (symbol.name && symbol.start == crawl.last_function) return _URC_NO_REASON;
    crawl.last_function = symbol.start;

    print("  %08lX: %08lX", Address(_Unwind_GetCFA(frame)) - sizeof(Address), address);
    print_symbol(address, symbol, true);
    print("\n");
    return _URC_NO_REASON;
}

void print_stack_crawl(Address fault, const CodeSymbol& symbol) {
    print("%sStack crawl:\nexception-> %08lX", rule, fault);
    print_symbol(fault, symbol, true);
    print("\n");
    Crawl crawl{.fault = fault, .last_function = symbol.start};
    _Unwind_Backtrace(print_frame, &crawl);
}

void print_report(const siginfo_t& info, const mcontext_t& context) {
    const Fault fault = read_fault(context);
    const bool overflow = is_stack_overflow(info, fault);
    const CodeSymbol symbol = lookup_symbol(fault.instruction);

    print("\n%sException at EIP=%08lX", rule, fault.instruction);
    print_symbol(fault.instruction, symbol, false);
    print(": %s\n", overflow ? "STACK OVERFLOW" : exception_name(info));
    if (is_memory_fault(info) && !overflow) {
        print("While attempting to %s memory at %08lX\n", fault.writing ? "write" : "read",
              Address(info.si_addr));
    }
    print_registers(context);
    print_stack_crawl(fault.instruction, symbol);
}

void exception_filter(int signal, siginfo_t* info, void* context) {
    if (!already_reported.test_and_set()) {
        alarm(report_seconds);
        print_report(*info, static_cast<ucontext_t*>(context)->uc_mcontext);
        if (cleanup_after_crash) cleanup_after_crash();
    }
    _exit(128 + signal);
}

}  // namespace

void host_install_crash_report(void (*cleanup)()) {
    cleanup_after_crash = cleanup;

    const stack_t stack{.ss_sp = handler_stack, .ss_size = sizeof handler_stack};
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = exception_filter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (const ExceptionName& entry : exception_names) sigaction(entry.signal, &action, nullptr);
}

}  // namespace vesk
