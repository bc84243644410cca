#include "core/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/tracking.h"
#include "support/log_capture.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

using testing::ElementsAre;

std::vector<int> fired;
Timer* subject;

void note(int param) { fired.push_back(param); }

int free_timers() {
    const TrackingLevel level;
    int count = 0;
    while (timer_new(nullptr)) ++count;
    return count;
}

class Timers : public testing::Test {
protected:
    Timers() { fired.clear(); }
    ~Timers() override { cpu_script = {}; }

    TestMachine machine;
};

TEST_F(Timers, OneThatACallbackArmsWaitsItsTurn) {
    timer_fire_once(1e-3, 0, [](int) { timer_fire_once(3e-3, 2, note); });
    timer_fire_once(2e-3, 1, note);
    machine.run_for(0.01);
    EXPECT_THAT(fired, ElementsAre(1, 2));
}

TEST_F(Timers, FireInTimeOrderAndTiesInArmingOrder) {
    timer_fire_once(2e-3, 4, note);
    timer_fire_once(1e-3 + 5e-10, 2, note);
    timer_fire_once(1e-3, 3, note);
    timer_fire_once(-1, 1, note);
    Timer* const paused = timer_new(note);
    timer_arm(paused, 1e-4, 5);
    EXPECT_TRUE(timer_set_enabled(paused, false));
    machine.run_for(0.01);
    EXPECT_THAT(fired, ElementsAre(1, 2, 3, 4));

    timer_set_enabled(paused, true);
    machine.run_for(0.01);
    EXPECT_EQ(fired.back(), 5);
}

TEST_F(Timers, ACallbackMayRemoveOrRearmItsOwnTimer) {
    subject = timer_new([](int param) {
        note(param);
        if (param == 1) timer_arm(subject, 0.25, 2, 0.001);
        if (param == 2) timer_remove(subject);
    });
    timer_arm(subject, 0.001, 1, 0.001);
    machine.run_for(0.5);
    EXPECT_THAT(fired, ElementsAre(1, 2));
    EXPECT_EQ(free_timers(), 256);
    EXPECT_EQ(free_timers(), 256);  // the level gave them all back

    LogCapture log;
    timer_remove(subject);
    EXPECT_EQ(log.text(), "timer_remove: removed an inactive timer!\n");
}

TEST_F(Timers, APeriodKeepsStepWithTheCpuAcrossWholeSeconds) {
    make_scripted(machine.add_cpu(CPU_Z80, 100000));
    machine.start();
    timer_start_periodic(0.1, 0, [](int) { note(int(scripted_registers(0).pc)); });
    machine.run_for(3.05);
    ASSERT_EQ(fired.size(), 30u);
    EXPECT_NEAR(fired.back(), 30000, 1);
    EXPECT_NEAR(timer_current_time(), 3.05, 1e-9);
}

TEST_F(Timers, OneThatFallsDueInsideASliceCutsItShort) {
    make_scripted(machine.add_cpu(CPU_Z80, 1000000));
    machine.start();
    static double asked_at;
    cpu_script = [](ScriptedRegisters& cpu) {
        if (cpu.pc != 7) return;
        asked_at = timer_current_time();
        timer_fire_once(0, 0, [](int) { note(int(scripted_registers(0).pc)); });
    };
    machine.run_for(0.01);
    EXPECT_NEAR(asked_at, 70e-6, 1e-9);
    EXPECT_THAT(fired, ElementsAre(7));
    EXPECT_NEAR(scripted_registers(0).pc, 1000, 1);  // the cycles taken away were not lost
}

}  // namespace
}  // namespace vesk
