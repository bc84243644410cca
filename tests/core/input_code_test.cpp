/*
 * Holds keys on a fake machine and checks how codes and sequences are evaluated, named, saved and
 * recorded. machine.hold replaces the whole set of held keys, and reading a key through the menu
 * functions spends its press until it is let go. Recording goes by the fake host's clock, which
 * the test moves by hand.
 */
#include "core/input_code.h"

#include <gtest/gtest.h>

#include "core/input_defaults.h"
#include "core/osd.h"
#include "support/fake_host.h"
#include "support/input_machine.h"

namespace vesk {
namespace {

constexpr InputCode NOT = INPUT_CODE_NOT;
constexpr InputCode OR = INPUT_CODE_OR;

TEST(InputSeq, CombinesKeys) {
    struct Case {
        InputSeq seq;
        std::string truth;  // with no key, A, B and both
    };
    // Keys side by side must all be down, NOT asks for its key to be up, and OR separates
    // alternatives. An alternative with nothing in it never counts as pressed, so {OR, OR, B} is
    // just B, and neither do codes that are no key.
    const Case cases[] = {
        {{}, "----"},
        {{KEY_A, KEY_B}, "---x"},
        {{KEY_A, NOT, KEY_B}, "-x--"},
        {{KEY_A, OR, KEY_B}, "-xxx"},
        {{NOT, KEY_A}, "x-x-"},
        {{OR, OR, KEY_B}, "--xx"},
        {{KEY_A, OR}, "-x-x"},
        {{INPUT_CODE_DEFAULT, OR, 5000}, "----"},
    };
    InputMachine machine;
    for (const Case& test : cases) {
        std::string truth;
        // Adds one character per set of keys, so the calls below must keep the order that truth is
        // written in.
        const auto with = [&](std::initializer_list<InputCode> keys) {
            machine.hold(keys);
            truth += input_seq_pressed(test.seq) ? 'x' : '-';
        };
        with({});
        with({KEY_A});
        with({KEY_B});
        with({KEY_A, KEY_B});
        EXPECT_EQ(truth, test.truth) << input_seq_name(test.seq);
    }
}

TEST(InputCode, APressIsSpentUntilTheKeyIsLetGo) {
    InputMachine machine;
    machine.hold({KEY_C});
    // Reading the digit spends the press: the two checks after it no longer see C, while the plain
    // input_code_pressed still does.
    EXPECT_EQ(input_code_read_hex(), 12);
    EXPECT_FALSE(input_code_pressed_once(KEY_C));
    EXPECT_FALSE(input_seq_pressed({KEY_C}));
    EXPECT_TRUE(input_code_pressed(KEY_C));

    // Holding only 7 lets go of C, which makes the next hold of C a new press.
    machine.hold({KEY_7});
    EXPECT_EQ(input_code_read_hex(), 7);
    machine.hold({KEY_C});
    EXPECT_TRUE(input_seq_pressed({KEY_C}));

    // Neither takes a key that it has no business with.
    input_code_spend_all();
    // C has been down since before the spend and stays spent; LEFT is new. It is no hex digit, so
    // the read must leave its press for the sequence.
    machine.hold({KEY_C, KEY_LEFT});
    EXPECT_EQ(input_code_read_hex(), std::nullopt);
    EXPECT_TRUE(input_seq_pressed({KEY_LEFT}));
}

TEST(InputCode, HeldKeysRepeatAfterALongerFirstWait) {
    InputMachine machine;
    machine.hold({KEY_UP});
    std::string by_type, by_code;
    // The bool picks a character from "-x". Each call counts as a frame: the first repeat comes 7
    // calls after the press and the later ones 3 apart.
    for (int frame = 0; frame < 14; ++frame) by_type += "-x"[ui_type_pressed_repeat(IPT_UI_UP, 2)];
    for (int frame = 0; frame < 14; ++frame) by_code += "-x"[input_code_pressed_repeat(KEY_UP, 2)];
    EXPECT_EQ(by_type, "x------x--x--x");
    EXPECT_EQ(by_code, by_type);
}

TEST(InputCode, ExtraCodesAreSavedAsTheHostsOwn) {
    InputMachine machine;
    const InputCode key = savecode_to_code(0x20001234);
    const InputCode button = savecode_to_code(0x30001234);
    // Extra codes are numbered in order of arrival, right after the standard ones.
    EXPECT_EQ(key, STANDARD_CODE_COUNT);
    EXPECT_EQ(code_to_savecode(button), 0x30001234u);

    // Forgets the extra codes, so the button now comes first and gets the number that the key had.
    code_init();
    EXPECT_EQ(savecode_to_code(0x30001234), key);
    EXPECT_EQ(savecode_to_code(code_to_savecode(NOT)), NOT);
    for (const u32 bad : {0x10000091u, 0x1fffffffu, 0x40000001u}) {
        EXPECT_EQ(savecode_to_code(bad), INPUT_CODE_NONE);
    }
}

TEST(InputSeq, NamesWhatFits) {
    InputMachine machine;
    const std::string a(code_name(KEY_A)), b(code_name(KEY_B));
    EXPECT_EQ(input_seq_name({KEY_A, OR, KEY_B}), a + " or " + b);
    // " not " would make the text 5 longer than the two names. With room for 3 the word is left
    // out and the spaces on both sides of it stay.
    EXPECT_EQ(input_seq_name({KEY_A, NOT, KEY_B}, a.size() + b.size() + 3), a + "  " + b);
    EXPECT_EQ(input_seq_name({}), "None");
    EXPECT_EQ(input_seq_name({JOY4_UP}), "n/a");
}

TEST(InputSeq, RecordsPressesUntilAPause) {
    InputMachine machine;
    // Takes seq by value, so the caller's sequence is unchanged. Each key is pressed, seen by a
    // step and let go, then 0.6 s pass; the next step still finds the recording in progress.
    // Another 0.1 s after the last key finishes it.
    const auto record = [&](InputSeq seq, bool replace, std::initializer_list<InputCode> keys) {
        machine.hold({KEY_ENTER});  // still down from the menu
        input_seq_record_start();
        for (const InputCode key : keys) {
            EXPECT_EQ(input_seq_record_step(seq, replace), SeqRecording::in_progress);
            machine.hold({key});
            EXPECT_EQ(input_seq_record_step(seq, replace), SeqRecording::in_progress);
            machine.hold({});
            // Multiplies first, as 6 / 10 in integers is 0.
            fake_host.now += ticks_per_second * 6 / 10;
        }
        fake_host.now += ticks_per_second / 10;
        EXPECT_EQ(input_seq_record_step(seq, replace), SeqRecording::finished);
        return seq;
    };
    InputSeq nearly_full;
    for (int i = 0; i < 15; ++i) nearly_full.append(KEY_Z);

    EXPECT_EQ(record({KEY_Z}, true, {KEY_A, KEY_B}), (InputSeq{KEY_A, KEY_B}));
    // Without replace the new keys follow an OR, and B pressed a second time turns into NOT B.
    EXPECT_EQ(record({KEY_Z}, false, {KEY_A, KEY_B, KEY_B}),
              (InputSeq{KEY_Z, OR, KEY_A, NOT, KEY_B}));
    // A pressed twice is only a NOT with no key beside it, and the result is empty, without even
    // the old Z.
    EXPECT_EQ(record({KEY_Z}, false, {KEY_A, KEY_A}), InputSeq{});
    // Fifteen codes leave no room for OR and one more, so the new key stands alone.
    EXPECT_EQ(record(nearly_full, false, {KEY_A}), InputSeq{KEY_A});

    input_seq_record_start();
    EXPECT_EQ(input_seq_record_step(nearly_full, true), SeqRecording::in_progress);
    machine.hold({KEY_ESCAPE});
    EXPECT_EQ(input_seq_record_step(nearly_full, true), SeqRecording::cancelled);
    // Cancelling leaves the sequence as it was, even with replace set.
    EXPECT_EQ(nearly_full.size(), 15u);
}

TEST(InputDefaults, UiTypesAreNotMistakenForAnalogRows) {
    input_defaults_reset();
    EXPECT_EQ(input_type_default_seq(IPT_UI_LOAD_STATE), (InputSeq{KEY_F7, NOT, KEY_LEFT_SHIFT}));
    // The flag asks for the control's increase key, here player 2's.
    EXPECT_EQ(input_type_default(IPT_PADDLE | ipf_player(2), true).seq,
              (InputSeq{KEY_G, OR, JOY2_RIGHT}));
    EXPECT_TRUE(input_type_default_seq(25).empty());
}

}  // namespace
}  // namespace vesk
