#include "core/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "core/cpu_interface.h"
#include "core/save_state.h"
#include "core/state_image.h"
#include "core/timeline.h"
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
    Timers() {
        fired.clear();
        timer_register_state();  // as the scheduler does at machine init
    }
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

// A period of 0 fires once; a period as long as a double holds fires once in any run; a timer due
// whole seconds ahead keeps its moment as the clock passes them.
TEST_F(Timers, PeriodsAndDurationsAtTheirEnds) {
    struct Case {
        const char* what;
        double duration, period;
        std::vector<double> fires;  // in the first 2.5 seconds
        double expire_after;        // the expire time once the run is over
    };
    const Case cases[] = {
        {"no period", 0.25, 0, {0.25}, 0.25},
        {"a period across whole seconds", 0.4, 0.4, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}, 2.8},
        {"once, whole seconds ahead", 1.75, 0, {1.75}, 1.75},
        {"the largest period", 0.5, 1e29, {0.5}, 0.5 + 1e29},
        {"due never", TIMER_NEVER, 0, {}, TIMER_NEVER},
        {"a negative period, taken as none", 0.1, -1, {0.1}, 0.1},
    };
    make_scripted(machine.add_cpu(CPU_Z80, 100000));
    machine.start();
    static std::vector<double> fires;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fires.clear();
        const double start = timer_current_time();
        Timer* const timer = timer_new([](int) { fires.push_back(timer_current_time()); });
        timer_arm(timer, test.duration, 0, test.period);
        machine.run_for(2.5);
        ASSERT_EQ(fires.size(), test.fires.size());
        for (size_t i = 0; i < fires.size(); ++i)
            EXPECT_NEAR(fires[i] - start, test.fires[i], 1e-9);
        EXPECT_NEAR(timer_expire_time(timer) - start, test.expire_after, test.expire_after * 1e-12);
        timer_remove(timer);
    }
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

// A state saved before a board timer falls due, and loaded after it fired, lets it fire again at
// the same moment with the same parameter and period; one saved unarmed stays so.
TEST_F(Timers, ASavedScheduleComesBackWithAState) {
    Timer* const tempo = timer_new(note);
    Timer* const idle = timer_new(note);
    timer_save_schedule(tempo, "board", "tempo");
    timer_save_schedule(idle, "board", "idle");
    timer_arm(tempo, 0.003, 7, 0.004);
    machine.run_for(0.002);
    const std::vector<u8> image = state_image_save();

    machine.run_for(0.01);
    ASSERT_THAT(fired, ElementsAre(7, 7, 7));
    timer_arm(tempo, 1, 9);
    timer_arm(idle, 0.0005, 8);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_NEAR(timer_remaining(tempo), 0.001, 1e-9);
    EXPECT_NEAR(timer_elapsed(tempo), 0.002, 1e-9);
    fired.clear();
    machine.run_for(0.006);
    EXPECT_THAT(fired, ElementsAre(7, 7));
}

// Two timers due within the resolution of one another fire in the order in which the saving run
// armed them, whatever order a new run's program armed them in before the load.
TEST_F(Timers, ALoadedStateFiresTiesInTheOrderTheSavedRunArmedThem) {
    Timer* const first = timer_new(note);
    Timer* const second = timer_new(note);
    timer_save_schedule(first, "board", "first");
    timer_save_schedule(second, "board", "second");
    timer_arm(first, 0.004, 1);
    machine.run_for(0.001);
    timer_arm(second, timer_remaining(first) - 5e-10, 2);
    const std::vector<u8> image = state_image_save();

    timer_arm(second, 0.002, 2);
    timer_arm(first, 0.002, 1);
    ASSERT_TRUE(state_image_load(image));
    machine.run_for(0.01);
    EXPECT_THAT(fired, ElementsAre(1, 2));
}

// The CPUs run in turns: the second can arm a timer for the moment that the first armed one for,
// after it but at an earlier time of its own. The two fire in the order they were armed, after a
// load too.
TEST_F(Timers, TiesArmedByCpusInTurnFireInTheirOrderAfterALoad) {
    make_scripted(machine.add_cpu(CPU_Z80, 1000000));
    make_scripted(machine.add_cpu(CPU_Z80, 1000000));
    machine.start();
    static Timer* first;
    static Timer* second;
    first = timer_new(note);
    second = timer_new(note);
    timer_save_schedule(first, "board", "first");
    timer_save_schedule(second, "board", "second");
    cpu_script = [](ScriptedRegisters& cpu) {
        if (active_cpu == 0 && cpu.pc == 90) timer_arm(first, 0.005 - timer_current_time(), 1);
        if (active_cpu == 1 && cpu.pc == 10) timer_arm(second, 0.005 - timer_current_time(), 2);
    };
    machine.run_for(0.002);
    cpu_script = {};
    const std::vector<u8> image = state_image_save();
    machine.run_for(0.01);
    ASSERT_THAT(fired, ElementsAre(1, 2));

    fired.clear();
    ASSERT_TRUE(state_image_load(image));
    machine.run_for(0.01);
    EXPECT_THAT(fired, ElementsAre(1, 2));
}

// Where an entry's items lie in a state's image.
size_t offset_of(std::string_view entry) {
    size_t offset = 0;
    while (state_save_entry_at(offset) != entry) {
        if (state_save_entry_at(offset).empty() && offset > 24) ADD_FAILURE() << entry;
        ++offset;
    }
    return offset;
}

void put_double(std::vector<u8>& image, std::string_view entry, double value) {
    std::memcpy(&image[offset_of(entry)], &value, sizeof value);
}

// A load sets the clock back to the moment of the save, to the last bit, and every timer that
// the state leaves out stays as far ahead of the present as it was.
TEST_F(Timers, ALoadedStateSetsTheClockBack) {
    timer_save_schedule(timer_new(note), "board", "tempo");
    machine.run_for(1.25);
    const double saved_at = timer_current_time();
    const std::vector<u8> image = state_image_save();
    machine.run_for(2.3);
    Timer* const pending = timer_new(note);
    timer_arm(pending, 0.25, 3);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(timer_current_time(), saved_at);
    EXPECT_NEAR(timer_remaining(pending), 0.25, 1e-12);
    machine.run_for(0.3);
    EXPECT_THAT(fired, ElementsAre(3));
}

// A command on its way when a state is loaded belongs to the run the load abandons: it never
// arrives, and the pool gets its timer back.
TEST_F(Timers, ALoadDropsTheOneShotsOfTheRunItAbandons) {
    machine.run_for(0.5);
    const std::vector<u8> image = state_image_save();
    const int free_at_save = free_timers();
    timer_fire_once(0.25, 3, note);
    timer_fire_once(0, 4, note);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(free_timers(), free_at_save);
    machine.run_for(0.3);
    EXPECT_THAT(fired, ElementsAre());
}

// A beat whose rate its owner fixes, and whose phase alone a state holds, comes within a period of
// a load, whenever a damaged state says it falls due.
TEST_F(Timers, ALoadedPhaseComesWithinAPeriod) {
    Timer* const beat = timer_new(note);
    timer_save_phase(beat, "chip", "beat");
    timer_arm(beat, 0.001, 2, 0.001);
    machine.run_for(0.0005);
    std::vector<u8> image = state_image_save();
    put_double(image, "chip 0 beat.expire", 1e9);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_LE(timer_remaining(beat), 0.001 + 2e-6);
    machine.run_for(0.0011);
    EXPECT_THAT(fired, ElementsAre(2));
}

// The CPU that ran last stops past its slice, by as much as its last instruction took: a save
// there holds a timer that fell due before that moment and has yet to fire, and a load keeps it so.
TEST_F(Timers, ATimerDueBeforeTheMomentOfTheSaveKeepsItsTime) {
    Timer* const beat = timer_new(note);
    timer_save_phase(beat, "chip", "beat");
    timer_arm(beat, 0.001, 2, 0.001);
    machine.run_for(0.0005);
    const double due = timer_expire_time(beat) - 0.0008;  // within its period of the save
    std::vector<u8> image = state_image_save();
    put_double(image, "chip 0 beat.expire", due);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(timer_expire_time(beat), due);

    // A beat overdue by more than its period would fire again and again to catch up.
    put_double(image, "chip 0 beat.expire", due - 0.5);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_NEAR(timer_remaining(beat), -0.001, 2e-6);
}

// A loaded state is untrusted: times that are no number, in the past or endless stay harmless.
TEST_F(Timers, ALoadedScheduleIsHeldInRange) {
    Timer* const tempo = timer_new(note);
    timer_save_schedule(tempo, "board", "tempo");
    timer_arm(tempo, 0.001, 1, 0.001);
    machine.run_for(0.0005);
    std::vector<u8> image = state_image_save();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    put_double(image, "board 0 tempo.period", nan);
    put_double(image, "board 0 tempo.expire", -5);
    put_double(image, "board 0 tempo.start", std::numeric_limits<double>::infinity());
    ASSERT_TRUE(state_image_load(image));
    EXPECT_NEAR(timer_remaining(tempo), -1, 2e-6);  // as far as a CPU can overrun its slice
    EXPECT_NEAR(timer_elapsed(tempo), 0, 2e-6);
    machine.run_for(0.01);
    EXPECT_THAT(fired, ElementsAre(1));  // a period of no number fires once

    // A clock of no number leaves the clock as it stands.
    put_double(image, "timer 0 time", nan);
    const double now = timer_current_time();
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(timer_current_time(), now);
}

}  // namespace
}  // namespace vesk
