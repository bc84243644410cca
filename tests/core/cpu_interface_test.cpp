/*
 * Runs scripted CPUs on the scheduler and reads their registers to see what interrupts, waits and
 * the reset and halt lines did. A scripted step takes 10 cycles and moves the PC on by one, so the
 * PC measures the time a CPU really ran. The last tests leave the scheduler alone and check how a
 * machine description adds, removes and finds its slots.
 */
#include "core/cpu_interface.h"

#include <gtest/gtest.h>

#include "core/interrupts.h"
#include "core/scheduler.h"
#include "support/log_capture.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

class TwoCpus : public testing::Test {
protected:
    TwoCpus() {
        make_scripted(machine.add_cpu(CPU_Z80, 1000000));
        make_scripted(machine.add_cpu(CPU_Z80, 500000));
        machine.start();
    }
    // The script is global, so it is cleared for the test that follows.
    ~TwoCpus() override { cpu_script = {}; }

    TestMachine machine;
};

TEST_F(TwoCpus, ShareACoreWithoutSharingRegisters) {
    machine.run_for(0.01);
    // In 0.01 s the first CPU has 10000 cycles and the second 5000, at 10 a step.
    EXPECT_NEAR(cpunum_get_reg(0, REG_PC), 1000, 1);
    EXPECT_NEAR(cpunum_get_reg(1, REG_PC), 500, 1);
    // Both CPUs share one core: the first one's registers are stored away in a context, while the
    // second one's are in the core itself and have no pointer to give.
    EXPECT_NE(cpunum_get_context_ptr(0), nullptr);
    EXPECT_EQ(cpunum_get_context_ptr(1), nullptr);

    cpunum_set_reg(0, REG_PC, 0x1234);
    EXPECT_EQ(cpunum_dump_state(0), "CPU #0 [Scripted]\nPC:1234 \n1234: step\n\n");
}

TEST_F(TwoCpus, AccessorsNameThemselvesOnMisuse) {
    LogCapture log;
    // Outside a time slice no CPU is active, so this logs and returns 0. The spin further down is
    // logged under the name of the trigger function that it ends in.
    EXPECT_EQ(activecpu_get_reg(REG_PC), 0u);
    cpunum_reset(2, nullptr, nullptr);
    EXPECT_EQ(cputype_name(CPU_TYPE_COUNT), "");
    cpu_spin_until_timeslice();
    EXPECT_EQ(log.text(),
              "activecpu_get_reg() called with no active cpu!\n"
              "cpunum_reset() called for invalid cpu num!\n"
              "cputype_name() called with invalid cpu type!\n"
              "cpu_spinuntil_trigger() called with no active cpu!\n");
}

TEST_F(TwoCpus, AHeldLineIsTakenOnceAndAnAssertedOneUntilCleared) {
    // The vector arrives as -1, which is what the low 16 bits of 0x1ffff are as a signed number.
    cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0x1ffff);
    machine.run_for(0.001);
    EXPECT_EQ(scripted_registers(1).interrupts, 1u);
    EXPECT_EQ(scripted_registers(1).last_vector, -1);
    EXPECT_EQ(scripted_registers(0).interrupts, 0u);

    cpu_set_irq_ack_callback(1, [](int) { return 0x42; });
    cpu_set_irq_line(1, 0, LINE_ASSERT);
    machine.run_for(0.001);
    // The asserted line is taken at every step: 0.001 s at 500 kHz is 500 cycles or 50 steps, and
    // the held one before makes 51.
    EXPECT_NEAR(scripted_registers(1).interrupts, 51, 1);
    EXPECT_EQ(scripted_registers(1).last_vector, 0x42);

    cpu_set_interrupt_enable(1, false);
    {
        // gen_irq0_hold acts on the active CPU, so one has to be made active here. The count stays
        // at 51: neither the new hold nor the line asserted before gets through once interrupts
        // are disabled.
        const CpuContextScope context(1);
        gen_irq0_hold();
    }
    machine.run_for(0.001);
    EXPECT_NEAR(scripted_registers(1).interrupts, 51, 1);
}

TEST_F(TwoCpus, SpinningSkipsTheWaitAndYieldingCatchesUp) {
    cpu_script = [](ScriptedRegisters& cpu) {
        if (cpu.pc == 10) active_cpu == 0 ? cpu_spinuntil_int() : cpu_yielduntil_int();
    };
    machine.run_for(0.005);
    for (const int cpu : {0, 1}) {
        EXPECT_EQ(scripted_registers(cpu).pc, 10u);
        cpu_set_irq_line(cpu, 0, LINE_HOLD);
    }
    machine.run_for(0.005);
    // Spinning used up the first 0.005 s, so this CPU runs 500 steps on from 10. The yielding one
    // kept its time and makes up for it: 0.01 s at 500 kHz is 500 steps in all.
    EXPECT_NEAR(scripted_registers(0).pc, 510, 1);
    EXPECT_NEAR(scripted_registers(1).pc, 500, 1);
}

TEST_F(TwoCpus, ResetAndHaltLinesStopACpuAndDropItsInterrupts) {
    cpu_drive_halt_line(0, LINE_ASSERT);
    cpu_drive_reset_line(1, LINE_ASSERT);
    machine.run_for(0.001);
    // Raised while the CPU is still halted, so it is lost and not taken after the release.
    cpu_set_irq_line(0, 0, LINE_HOLD);
    cpu_drive_halt_line(0, LINE_CLEAR);
    cpu_drive_reset_line(1, LINE_CLEAR);
    // The line is already clear, so this second release must not reset again: the count of 2 is
    // the start's reset and one for the pulse.
    cpu_drive_reset_line(1, LINE_CLEAR);
    machine.run_for(0.001);

    EXPECT_NEAR(scripted_registers(0).pc, 100, 1);
    EXPECT_EQ(scripted_registers(0).interrupts, 0u);
    EXPECT_EQ(scripted_registers(0).resets, 1u);
    EXPECT_EQ(scripted_registers(1).resets, 2u);
}

// The count is the core's, not the run's: a CPU that a run never starts (a sound CPU with sound
// off) would otherwise save what the run before left.
TEST(CpuCores, EachRunStartsTheCountOfCyclesLeftAtZero) {
    for (int run = 0; run < 2; ++run) {
        TestMachine machine;
        make_scripted(machine.add_cpu(CPU_Z80));
        machine.start();
        EXPECT_EQ(*cpunum_entry(0).icount, 0) << run;
        *cpunum_entry(0).icount = 77;  // what a slice cut short leaves
    }
}

TEST(MachineDescription, SlotsStayPackedAndAreFoundByTheTextOfTheirTag) {
    MachineDescription md;
    for (const char* tag : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        mdesc_add_cpu(md, tag, CPU_Z80 | CPU_FLAG_AUDIO, *tag);
    }
    LogCapture log;
    // Eight slots are the limit, and the ninth CPU is refused with a null pointer and a message.
    EXPECT_EQ(mdesc_add_cpu(md, "i", CPU_Z80, 0), nullptr);
    // A string of its own has another address than the literal "c", so the slot can only be found
    // by comparing text.
    mdesc_remove_cpu(md, std::string("c"));
    EXPECT_EQ(md.used_cpus().size(), 7u);
    // With "c" gone from slot 2, "d" has moved down into it from slot 3.
    EXPECT_EQ(mdesc_find_cpu(md, "d"), &md.cpus[2]);
    EXPECT_EQ(mdesc_find_cpu(md, "c"), nullptr);
    EXPECT_EQ(log.text(), "Out of CPU's!\nCan't find CPU 'c'!\n");
}

// A variant that replaces its base's untagged chip reaches the one the base added, never a free
// slot.
TEST(MachineDescription, TheEmptyTagFindsTheFirstUntaggedSlotInUse) {
    MachineDescription md;
    EXPECT_EQ(mdesc_find_sound(md, ""), nullptr);
    mdesc_add_sound(md, "oki", 1, nullptr);
    mdesc_add_sound(md, "", 2, nullptr);
    mdesc_add_sound(md, "", 3, nullptr);
    ASSERT_NE(mdesc_find_sound(md, ""), nullptr);
    // Type 1 is passed over because it has a tag, and 2 comes before 3.
    EXPECT_EQ(mdesc_find_sound(md, "")->sound_type, 2);
    mdesc_add_cpu(md, "", CPU_Z80, 1);
    EXPECT_EQ(mdesc_find_cpu(md, ""), &md.cpus[0]);
}

}  // namespace
}  // namespace vesk
