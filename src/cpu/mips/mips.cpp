// The PSX CPU: a little-endian MIPS I on a 16-bit data bus, with address and overflow exceptions.
// It has no memory management or caches here, and coprocessors 1 and 2 do nothing.
#include "cpu/mips/mips.h"

#include "core/bus.h"
#include "cpu/cpu_model.h"
#include "cpu/mips/dispatch.h"

namespace vesk {
namespace mips {

// Emulates the PSX processor by giving the shared MIPS interpreter a model, PsxCpu, whose
// functions work on this one global context. mips_execute() fetches a word, runs it and then steps
// the program counter, unless a branch, an exception or a coprocessor 0 instruction has set
// pc_moved. A taken branch records its target in delay_pc, and the end of the next instruction
// goes there. MTC0, RFE and changes of the interrupt lines pass through psxcpu_status_test(),
// which takes an interrupt that is due. psxcpu_model binds these functions and the register tables
// for the rest of the program.
PsxCpuContext psxcpu;

namespace {

using Memory = Bus16leA32;

constexpr u32 EXCEPTION_VECTOR = 0x80000080;
constexpr u32 KERNEL_SPACE = 0x80000000;

int psxcpu_icount;

// The running instruction has placed the program counter itself.
bool pc_moved;

// --- Program counter and exceptions ---

void set_pc(u32 address) {
    psxcpu.pc = address;
    // Were the delay kept, the instruction at the new address would count as a delay slot and be
    // followed by a jump to the old target.
    psxcpu.delay_pc = 0;
    psxcpu.delay = false;
}

void end_instruction() {
    if (psxcpu.delay) {
        set_pc(psxcpu.delay_pc);
    } else {
        psxcpu.pc += 4;
    }
    // Keeps mips_execute() from stepping a second time after an instruction that ends itself
    // early, as MTC0 and RFE do.
    pc_moved = true;
}

void psxcpu_exception(ExceptionCode code) {
    // The delay flag has to be passed on before set_pc() clears it. set_pc() is then given the
    // value already in pc, just to cancel the delay.
    psxcpu.enter_exception(code, psxcpu.delay, EXCEPTION_VECTOR);
    set_pc(psxcpu.pc);
    pc_moved = true;
}

// Raises `error` for an address that is misaligned or out of the user's reach.
bool check_address(u32 address, u32 alignment, ExceptionCode error) {
    // One mask tests both rules: for alignment 4 it is 3, or 0x80000003 in user mode, so 0x1002
    // fails. Alignment 1 leaves only the user-mode test.
    if (!(address & ((alignment - 1) | flag_if(psxcpu.in_user_mode(), KERNEL_SPACE)))) return true;
    psxcpu_exception(error);
    psxcpu.cp0r[BAD_VADDR] = address;
    return false;
}

// Follows every change of SR or Cause; nothing else looks at the interrupts.
void psxcpu_status_test() {
    if (psxcpu.interrupt_due()) {
        psxcpu_exception(EXC_INTERRUPT);
    } else if (!psxcpu.delay) {
        // A new SR may have switched to user mode, so the address about to be fetched from is
        // tested again.
        check_address(psxcpu.pc, 4, EXC_ADDRESS_LOAD);
    }
}

// --- Coprocessor 0 ---

constexpr u32 psxcpu_cp0_write_mask(unsigned n) {
    switch (n) {
    case INDEX: return 0xffffffff;
    case ENTRY_LO: return 0xffffff00;
    case CONTEXT: return 0xffe00000;
    case ENTRY_HI: return 0xffffffc0;
    case SR: return 0xf27fff3f;
    // MTC0 can change only the interrupt bits outside CAUSE_LINES. The mask of 0 below makes it
    // leave a register as it is.
    case CAUSE: return INTERRUPT_BITS & ~CAUSE_LINES;
    default: return 0;
    }
}

void psxcpu_set_cp0(unsigned n, u32 value) {
    psxcpu.cp0r[n] = value;
    if (n == SR || n == CAUSE) psxcpu_status_test();
}

// MTC0 and RFE end first, so that an interrupt which they let in returns behind them.
void system_control(Instruction in) {
    if (in.rs() == MFC) {
        psxcpu.set_r(in.rt(), psxcpu.cp0r[in.rd()]);
    } else if (in.rs() == MTC) {
        const u32 mask = psxcpu_cp0_write_mask(in.rd());
        end_instruction();
        // Bits outside the mask keep their old value: ENTRY_LO holding 0x12 and given 0x34567899
        // becomes 0x34567812.
        psxcpu_set_cp0(in.rd(), (psxcpu.cp0r[in.rd()] & ~mask) | (psxcpu.r[in.rt()] & mask));
    } else if (in.is_cop_operation() && in.funct() == RFE) {
        end_instruction();
        psxcpu.restore_from_exception();
        psxcpu_status_test();
    }
}

// --- Data ---

bool may_access(u32 address, u32 alignment, ExceptionCode error) {
    // While SR_ISC or SR_SWC is set, data accesses are dropped without an exception: a load leaves
    // its register alone and a store reaches no memory.
    return !(psxcpu.cp0r[SR] & (SR_ISC | SR_SWC)) && check_address(address, alignment, error);
}

bool is_reversed() { return psxcpu.in_user_mode() && (psxcpu.cp0r[SR] & SR_RE); }

// Reversed byte order is had by changing the address: a byte's is XORed with 3, a halfword's with
// 2 and a word's with 0, so byte 0x1001 is found at 0x1002.
template <typename T>
u32 bus_address(u32 address) {
    return is_reversed() ? address ^ (4 - sizeof(T)) : address;
}

// A word takes two bus accesses, low half first. Smaller reads go out unsigned and come back as T,
// so that a signed T is sign-extended when it is widened for a register.
template <typename T>
T read(u32 address) {
    if constexpr (sizeof(T) == 4) {
        const u16 low = Memory::read_word(address);
        return make_dword(Memory::read_word(address + 2), low);
    } else {
        return Memory::read<std::make_unsigned_t<T>>(address);
    }
}

template <typename T>
void write(u32 address, T value) {
    if constexpr (sizeof(T) == 4) {
        Memory::write_word(address, u16(value));
        Memory::write_word(address + 2, u16(value >> 16));
    } else {
        Memory::write(address, value);
    }
}

// Calls `move(address, low_bit, width)` for each byte or halfword of a partial-word access, with
// the field of the register that it belongs to.
template <Side S, typename Move>
void for_each_piece(u32 address, Move move) {
    constexpr bool left = S == Side::left;
    // In normal order, left takes the bytes from the word's start up to the address, and right
    // those from the address to the word's end: at offset 1, two and three bytes.
    u32 bytes = left ? address % 4 + 1 : 4 - address % 4;
    u32 low_bit = left ? 8 * (4 - bytes) : 0;
    // The bytes either begin at the word's start or finish at its end, and reversed order swaps
    // which side does which.
    address = (address & ~3u) + (left != is_reversed() ? 0 : 4 - bytes);
    while (bytes > 0) {
        // Halfwords are used where the address is even: three bytes from 0x1001 go as the byte
        // there to bits 0-7, then the halfword at 0x1002 to bits 8-23.
        const u32 size = address % 2 == 0 && bytes >= 2 ? 2 : 1;
        move(address, low_bit, 8 * size);
        address += size;
        low_bit += 8 * size;
        bytes -= size;
    }
}

// The Model that Interpreter is instantiated with. Its members are all static and act on the
// global psxcpu, so no object of it is needed.
struct PsxCpu {
    static constexpr auto& cpu = psxcpu;
    static constexpr bool traps_overflow = true;
    static constexpr bool checks_unused_fields = true;
    static constexpr bool links_first = true;

    static u32 slot_address() { return cpu.pc + 4; }
    static void exception(ExceptionCode code) { psxcpu_exception(code); }

    static void branch(u32 target) {
        // A bad target raises the exception at the branch itself, before pc moves, so the delay
        // slot is not run.
        if (!check_address(target, 4, EXC_ADDRESS_LOAD)) return;
        cpu.pc += 4;
        cpu.delay_pc = target;
        cpu.delay = true;
        // Without this the loop would call end_instruction(), find the delay set and jump at once,
        // skipping the slot.
        pc_moved = true;
    }

    template <typename T>
    static void load(unsigned rt, u32 address) {
        if (!may_access(address, sizeof(T), EXC_ADDRESS_LOAD)) return;
        cpu.set_r(rt, read<T>(bus_address<T>(address)));
    }

    template <typename T>
    static void store(u32 address, T value) {
        if (may_access(address, sizeof(T), EXC_ADDRESS_STORE))
            write(bus_address<T>(address), value);
    }

    template <Side S>
    static void load_part(unsigned rt, u32 address) {
        if (!may_access(address, 1, EXC_ADDRESS_LOAD)) return;
        // Starts from the old register, as the bytes not loaded must survive: LWL at 0x1001, with
        // bytes 0x11 and 0x22 from 0x1000 on, turns 0xaabbccdd into 0x2211ccdd.
        u32 value = cpu.r[rt];
        for_each_piece<S>(address, [&](u32 at, u32 low_bit, u32 width) {
            value = with_bits(value, low_bit, width, width == 8 ? read<u8>(at) : read<u16>(at));
        });
        cpu.set_r(rt, value);
    }

    template <Side S>
    static void store_part(u32 address, u32 value) {
        if (!may_access(address, 1, EXC_ADDRESS_STORE)) return;
        for_each_piece<S>(address, [&](u32 at, u32 low_bit, u32 width) {
            width == 8 ? write(at, u8(value >> low_bit)) : write(at, u16(value >> low_bit));
        });
    }

    static void coprocessor(Instruction in) {
        if (in.op() == COP3) {
            exception(EXC_RESERVED);
        } else if (!cpu.may_use_coprocessor(in.coprocessor())) {
            exception(EXC_COP_UNUSABLE);
            cpu.cp0r[CAUSE] = with_bits(cpu.cp0r[CAUSE], CAUSE_CE_BIT, 2, in.coprocessor());
        } else if (in.op() == COP0) {
            system_control(in);
        }
    }

    static void coprocessor_transfer(Instruction in, u32) {
        if (in.op() == LWC3 || in.op() == SWC3) exception(EXC_RESERVED);
    }
};

// --- Operations ---

[[gnu::always_inline]] inline u32 fetch(u32 address) {
    const u16 low = Memory::fetch_opcode<u16>(address);
    return make_dword(Memory::fetch_opcode<u16>(address + 2), low);
}

void psxcpu_reset(const void*) {
    // The other bits of SR, like the general registers, HI and LO, keep their values over a reset.
    psxcpu.cp0r[SR] = (psxcpu.cp0r[SR] & ~(SR_IEC | SR_KUC | SR_SWC | SR_TS)) | SR_BEV;
    psxcpu.cp0r[RANDOM] = 63;
    psxcpu.cp0r[PRID] = PROCESSOR_ID;
    set_pc(RESET_VECTOR);
}

int mips_execute(int cycles) {
    psxcpu_icount = cycles;
    // At least one instruction runs: a budget of 0 leaves the count at -1 and returns 1.
    do {
        pc_moved = false;
        Interpreter<PsxCpu>::run({fetch(psxcpu.pc)});
        if (!pc_moved) end_instruction();
    } while (--psxcpu_icount > 0);
    return cycles - psxcpu_icount;
}

// An asserted line is acknowledged at once, whether or not its interrupt is taken.
void psxcpu_set_irq_line(int line, int state) {
    if (line < 0 || line >= LINE_COUNT || (state != LINE_CLEAR && state != LINE_ASSERT)) return;
    psxcpu.set_line(line, state == LINE_ASSERT);
    psxcpu_status_test();
    if (state == LINE_ASSERT && psxcpu.ack_callback) psxcpu.ack_callback(line);
}

u32 psxcpu_dasm(std::string& text, u32 pc) {
    text = string_printf("$%08x", fetch(pc));
    return 4;
}

// --- Registers ---

// clang-format off
constexpr const char* general_formats[32] = {
    "zero    :%08x", "at      :%08x", "v0      :%08x", "v1      :%08x",
    "a0      :%08x", "a1      :%08x", "a2      :%08x", "a3      :%08x",
    "t0      :%08x", "t1      :%08x", "t2      :%08x", "t3      :%08x",
    "t4      :%08x", "t5      :%08x", "t6      :%08x", "t7      :%08x",
    "s0      :%08x", "s1      :%08x", "s2      :%08x", "s3      :%08x",
    "s4      :%08x", "s5      :%08x", "s6      :%08x", "s7      :%08x",
    "t8      :%08x", "t9      :%08x", "k0      :%08x", "k1      :%08x",
    "gp      :%08x", "sp      :%08x", "fp      :%08x", "ra      :%08x",
};

constexpr const char* cp0_formats[32] = {
    "Index   :%08x", "Random  :%08x", "EntryLo :%08x", "cp0r3   :%08x",
    "Context :%08x", "cp0r5   :%08x", "cp0r6   :%08x", "cp0r7   :%08x",
    "BadVAddr:%08x", "cp0r9   :%08x", "EntryHi :%08x", "cp0r11  :%08x",
    "SR      :%08x", "Cause   :%08x", "EPC     :%08x", "PRId    :%08x",
    "cp0r16  :%08x", "cp0r17  :%08x", "cp0r18  :%08x", "cp0r19  :%08x",
    "cp0r20  :%08x", "cp0r21  :%08x", "cp0r22  :%08x", "cp0r23  :%08x",
    "cp0r24  :%08x", "cp0r25  :%08x", "cp0r26  :%08x", "cp0r27  :%08x",
    "cp0r28  :%08x", "cp0r29  :%08x", "cp0r30  :%08x", "cp0r31  :%08x",
};
// clang-format on

constexpr Register own_registers[] = {
    reg(PSXCPU_REG_PC, "pc      :%08x", psxcpu.pc).also(REG_PC).written_by(set_pc).saved_as("pc"),
    reg(PSXCPU_REG_DELAY_PC, "delay pc:%08x", psxcpu.delay_pc).saved_as("delay_pc"),
    reg(PSXCPU_REG_DELAY, "delay   :%01x", psxcpu.delay).saved_as("delay"),
    reg(PSXCPU_REG_HI, "hi      :%08x", psxcpu.hi).saved_as("hi"),
    reg(PSXCPU_REG_LO, "lo      :%08x", psxcpu.lo).saved_as("lo"),
    saved("r", psxcpu.r),
    saved("cp0r", psxcpu.cp0r),
};

constexpr auto general_registers = register_file<32>(
    [](int n) { return reg(PSXCPU_REG_R0 + n, general_formats[n], psxcpu.r[n]); });

constexpr auto cp0_registers = register_file<32>([](int n) {
    const Register row = reg(PSXCPU_REG_CP0R0 + n, cp0_formats[n], psxcpu.cp0r[n]);
    // Setting SR or Cause through this table can make an interrupt due, so the test follows the
    // write.
    return n == SR || n == CAUSE ? row.then(psxcpu_status_test) : row;
});

constexpr auto registers = join_registers(own_registers, general_registers, cp0_registers);

// PC, the delay, HI and LO, then the general registers and those of coprocessor 0, each file after
// a blank line and two registers to a line.
constexpr auto psxcpu_register_layout = [] {
    constexpr int file_size = 32;
    // Seven entries, then for each file one NEXT_LINE and 16 rows of three: 7 + 2 * 49 = 105.
    std::array<i8, 7 + 2 * (1 + 3 * file_size / 2)> layout = {
        PSXCPU_REG_PC, NEXT_LINE,     PSXCPU_REG_DELAY_PC, PSXCPU_REG_DELAY,
        NEXT_LINE,     PSXCPU_REG_HI, PSXCPU_REG_LO,
    };
    size_t next = 7;
    for (const int first : {int(PSXCPU_REG_R0), int(PSXCPU_REG_CP0R0)}) {
        layout[next++] = NEXT_LINE;
        for (int n = 0; n < file_size; n += 2) {
            layout[next++] = NEXT_LINE;
            layout[next++] = i8(first + n);
            layout[next++] = i8(first + n + 1);
        }
    }
    return layout;
}();

constexpr WindowLayout psxcpu_window_layout = {
    {{45, 0, 35, 13}, {0, 0, 44, 13}, {0, 14, 44, 8}, {45, 14, 35, 8}, {0, 23, 80, 1}}};

constexpr CpuModel psxcpu_model = {
    .type = CPU_PSXCPU,
    .name = "PSX CPU",
    .family = "mipscpu",
    .version = "1.1",
    .file = "src/cpu/mips/mips",
    .register_layout = psxcpu_register_layout,
    .window_layout = psxcpu_window_layout,

    .state = live_state<psxcpu>(),
    .save_module = "psxcpu",
    .registers = registers,
    .irq_callback = &psxcpu.ack_callback,
    .icount = &psxcpu_icount,

    .reset = psxcpu_reset,
    .execute = mips_execute,
    .set_irq_line = psxcpu_set_irq_line,
    .dasm = psxcpu_dasm,

    .irq_line_count = 8,
    .default_irq_vector = -1,
    .bus = Memory::layout,
    .address_bits = 32,
    .endianess = CPU_LITTLE_ENDIAN,
    .align_unit = 4,
    .max_inst_len = 4,
};

}  // namespace
}  // namespace mips

// A const at namespace scope is local to its source file unless it is declared extern.
extern const CpuTypeEntry cpu_psxcpu_entry = cpu_type_entry<mips::psxcpu_model>();

}  // namespace vesk
