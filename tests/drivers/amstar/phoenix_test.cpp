/*
 * Checks the Phoenix and Pleiads boards twice over: first the picture and the controls, by writing
 * video RAM and registers and looking for tiles or pens, then the custom sound circuits, by
 * writing their control latches and measuring recorded audio. Register writes and capacitor charge
 * carry over within a test, so each expectation depends on the writes before it.
 */
#include <gtest/gtest.h>

#include "audio/psg/tms36xx.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "drivers/amstar/phoenix_audio.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/sound_machine.h"
#include "video/palette.h"

namespace vesk {
namespace {

void choose_cocktail_cabinet() {
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        const bool is_switch = input_type(row->type) == IPT_DIP_NAME;
        if (is_switch && std::string_view(row->name) == "Cabinet") row->default_value = 1;
    }
}

TEST(Phoenix, EachPlayerHasAPageAndTheSecondFacesTheOtherWay) {
    BoardRig board("phoenix", graphics_of(0));
    board.write(0x5000, 0x02);
    // The code's top three bits give the colour, plus 8 for the palette bank: 0x49 >> 5 = 2, so
    // 10. Column 3, row 4 lands at (24, 32).
    board.write(0x4000 + 4 * 32 + 3, 0x49);
    board.write(0x4800 + 6 * 32 + 5, 0x62);
    // Scroll moves only the background: column 5 shows at 40 - 3 = 37.
    board.write(0x5800, 3);
    EXPECT_EQ(corner_of({1, 0x49, 8 + 2}), pixel(24, 32));
    EXPECT_EQ(corner_of({0, 0x62, 8 + 3}), pixel(37, 48));

    choose_cocktail_cabinet();
    fake_host.hold(KEY_LEFT);
    board.run_frames(2);
    // Inputs are active low: the held key clears bit 6. On the second page the same address no
    // longer shows it.
    EXPECT_EQ(board.read(0x7000), 0xbf);

    board.write(0x5000, 0x01);
    EXPECT_EQ(board.read(0x7000), 0xff);
    EXPECT_EQ(corner_of({1, 0x49, 2}), nowhere);
    board.write(0x4000 + 4 * 32 + 3, 0x49);
    EXPECT_EQ(corner_of({1, 0x49, 2}), pixel(247 - 24, 207 - 32));
}

TEST(Pleiads, ColoursAndTheInvertedBank) {
    BoardRig board("pleiads", graphics_of(0));
    EXPECT_EQ(palette_get_color(0x03), (Rgb{0xff, 0x00, 0xff}));
    // The bank bits act inverted: 0x00 gives pen 0xc0, and setting bits 1 and 2 (0x06) brings the
    // same pixel to 0x00.
    board.write(0x5000, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(8, 0), 0xc0u);
    EXPECT_EQ(board.color_at(7, 0), 0xe0u);  // the foreground's first column is opaque
    board.write(0x5000, 0x06);
    board.draw();
    EXPECT_EQ(board.color_at(8, 0), 0x00u);
}

// --- Sound --------------------------------------------------------------------------------------

constexpr TMS36XXInterface silent_organ{
    .num = 1, .subtype = {TMS36XX_SUBTYPE_TMS3615}, .basefreq = {247}};

struct Circuit : SoundMachine {
    explicit Circuit(const CustomSoundInterface& circuit) : SoundMachine(silent_organ) {
        add_sound(circuit);
        start();
    }

    // Once the capacitors have had that long.
    Waveform after(double seconds) {
        // This first recording is thrown away; only the half second after it is measured.
        record(seconds);
        return record(0.5).left;
    }
};

TEST(PhoenixSound, TonesNoiseAndSilence) {
    Circuit circuit(phoenix_sound);
    phoenix_sound_control_a_w(0, 0x0f);
    phoenix_sound_control_b_w(0, 0x06);
    // Pitch nibble 6 divides by 16 - 6 = 10, and a full wave takes two steps: about 11253 / 10 / 2
    // = 563 Hz.
    EXPECT_NEAR(circuit.after(3).pitch(), 0x8d0d * 10212.0 / 32768 / 10 / 2, 3);

    phoenix_sound_control_b_w(0, 0x16);
    EXPECT_NEAR(circuit.after(1).pitch(), 0x4105 * 10212.0 / 32768 / 10 / 2, 3);

    // Nibble 15 silences a tone, so the other can be measured alone.
    phoenix_sound_control_b_w(0, 0x0f);
    EXPECT_EQ(circuit.after(0.1).swing(), 0);

    phoenix_sound_control_a_w(0, 0x00);
    const Waveform swept = circuit.after(0.1);
    EXPECT_GT(swept.pitch(), 8000 / 32);
    EXPECT_LT(swept.pitch(), 24000 / 32);
    phoenix_sound_control_a_w(0, 0x20);
    EXPECT_NEAR(circuit.after(0.1).swing(), swept.swing() / 2, 10);

    phoenix_sound_control_a_w(0, 0x4f);
    EXPECT_GT(circuit.after(0.5).rms(), 1000);
}

TEST(PleiadsSound, EachBoardHasItsOwnPitches) {
    const struct {
        const CustomSoundInterface& circuit;
        // Whole-number division: 322 / 3 gives 107, well within the tolerance.
        double tone2_b;  // with the bend at its lowest
    } boards[] = {{pleiads_sound, 582 / 3}, {naughtyb_sound, 322 / 3}, {popflame_sound, 1108 / 3}};
    for (const auto& board : boards) {
        Circuit circuit(board.circuit);
        pleiads_sound_control_a_w(0, 0x06);
        EXPECT_NEAR(circuit.after(0.1).pitch(), 8000 / 10 / 2, 2);

        pleiads_sound_control_a_w(0, 0x0f);
        EXPECT_EQ(circuit.after(0.1).swing(), 0);

        pleiads_sound_control_b_w(0, 0x3f);
        EXPECT_NEAR(circuit.after(1).pitch(), board.tone2_b / 2, 2);
    }
}

TEST(PleiadsSound, EnvelopesOpenTheThirdToneAndTheNoise) {
    Circuit circuit(pleiads_sound);
    pleiads_sound_control_a_w(0, 0x0f);
    pleiads_sound_control_c_w(0, 0x20);
    EXPECT_NEAR(circuit.after(0.1).swing(), 2 * 0x7fff * 33 / 80 * 0.4, 200);

    pleiads_sound_control_c_w(0, 0x00);
    // The envelope runs down gradually, hence the full second and a bound above 0.
    EXPECT_LT(circuit.after(1).swing(), 10);

    pleiads_sound_control_a_w(0, 0x4f);
    EXPECT_NEAR(circuit.after(0.1).swing(), 0x7fff * 0.4, 200);
}

}  // namespace
}  // namespace vesk
