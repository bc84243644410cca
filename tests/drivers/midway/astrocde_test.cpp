#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/cabinet.h"
#include "core/game_record.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/sample_file.h"
#include "support/state_entries.h"

namespace vesk {

extern const GameTable astrocde_games;

namespace {

constexpr u32 magic_control = 0x0c;
constexpr u32 expand_colors = 0x19;
constexpr u32 intercept = 0x08;

struct MagicCase {
    const char* what;
    u8 control;
    std::vector<u8> written;
    std::vector<u8> stored;
};

// Each case writes its bytes through the magic RAM at 0x0000 on, and reads video RAM behind.
TEST(Astrocade, TheMagicRamShiftsFlopsAndExpands) {
    const MagicCase cases[] = {
        {"plain", 0x00, {0x1b}, {0x1b}},
        {"a shift carries into the next write", 0x01, {0xff, 0x00}, {0x3f, 0xc0}},
        {"flop mirrors the four pixels", 0x40, {0x1b}, {0xe4}},
        {"expand takes the high nibble, then the low", 0x08, {0xf0, 0xf0}, {0xff, 0x00}},
    };
    for (const MagicCase& c : cases) {
        BoardRig board("spacezap");
        board.out(expand_colors, 0x0c);  // a set bit is pixel 3, a clear one pixel 0
        board.out(magic_control, c.control);
        for (size_t i = 0; i < c.written.size(); ++i) board.write(u32(i), c.written[i]);
        for (size_t i = 0; i < c.stored.size(); ++i) {
            EXPECT_EQ(board.read(0x4000 + u32(i)), c.stored[i]) << c.what;
        }
    }
}

// Registers written on one line hold on the lines after it, once the beam has passed them.
TEST(Astrocade, EachPixelTakesOneOfFourColourRegisters) {
    BoardRig board("spacezap");
    board.out(0x0a, 204);  // no border on the shown lines
    for (u32 n = 0; n < 4; ++n) board.out(n, u8(0x07 + 0x40 * n));
    board.out(0x09, 0x01);  // left of byte 2, registers 4-7
    for (u32 n = 4; n < 8; ++n) board.out(n, u8(0x05 + 0x40 * (n - 4)));
    board.run_frames(1);
    board.write(0x4000 + 80 * 100, 0x1b);
    board.write(0x4000 + 80 * 100 + 2, 0x1b);
    board.draw();
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(board.color_at(x, 100), u32(0x05 + 0x40 * x));
        EXPECT_EQ(board.color_at(8 + x, 100), u32(0x07 + 0x40 * x));
    }
}

TEST(Astrocade, OrWritesOverPixelsSetTheIntercept) {
    BoardRig board("spacezap");
    board.write(0x4000, 0x01);
    board.out(magic_control, 0x10);
    board.write(0x0001, 0x40);  // over empty RAM
    EXPECT_EQ(board.in(intercept), 0x00);
    board.write(0x0000, 0x40);
    EXPECT_EQ(board.read(0x4000), 0x41);
    EXPECT_EQ(board.in(intercept), 0xff);
    EXPECT_EQ(board.in(intercept), 0x00);  // a read clears it
}

// Wizard of Wor's program puts its coin counters on the upper lines of port 0x15.
TEST(Astrocade, PortsSeeTheWholeAddress) {
    BoardRig board("wow");
    EXPECT_EQ(board.in(0xab17), 0xab);  // the speech port hands back the phoneme
    const u32 counted = coin_counts[0];
    for (const u32 address : {0x0015u, 0x0115u, 0x0015u}) board.in(address);
    EXPECT_EQ(coin_counts[0], counted + 2);
}

// Only Gorf's recording of the plural S is there: the rest of its words are silent.
void with_plural_s(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (!std::filesystem::exists("samples/gorf/s.wav")) write_silent_sample("samples/gorf/s.wav");
}

constexpr u32 speech = 0x17;
constexpr u32 status = 0x12;
constexpr u8 stop = 63;

void say(BoardRig& board, std::initializer_list<u8> phonemes) {
    for (const u8 phoneme : phonemes) board.in(u32(phoneme) << 8 | speech);
}

constexpr std::initializer_list<u8> colonel = {25, 53, 35, 9, 60, 13};  // K O1 UH3 I3 E1 N
constexpr u8 s = 31;

TEST(Astrocade, GorfSaysThePluralSAfterItsWords) {
    BoardRig board("gorf", with_plural_s);
    EXPECT_TRUE(board.in(status)&0x80);
    say(board, colonel);
    EXPECT_TRUE(board.in(status)&0x80);  // its own recording is missing
    say(board, {s});
    EXPECT_FALSE(board.in(status)&0x80);
    say(board, {stop});
    EXPECT_TRUE(board.in(status)&0x80);
}

TEST(Astrocade, PhonemesThatMatchNoWordGatherOnlyUntilAStop) {
    BoardRig board("gorf", with_plural_s);
    for (int i = 0; i < 1000; ++i) say(board, {7});  // ZH, on and on
    say(board, {stop});
    say(board, colonel);
    say(board, {s});
    EXPECT_FALSE(board.in(status)&0x80);
}

// Extra Bases' four trackball axes are ports 3 to 6, and port 0x13 reads the one that the last
// write to port 0x28 chose.
TEST(Astrocade, ExtraBasesReadsTheTrackballAxisItChose) {
    BoardRig board("ebases");
    constexpr u32 axes[] = {IPT_TRACK_X, IPT_TRACK_Y, IPT_TRACK_X, IPT_TRACK_Y};
    int port = -1;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) ++port;
        if (port < 3 || port > 6 || !input_is_analog(entry.type)) continue;
        EXPECT_EQ(input_type(entry.type), axes[port - 3]) << "port " << port;
        EXPECT_EQ(input_player_index(entry.type), (port - 3) / 2) << "port " << port;
        entry.default_value = u16(0x10 * port);
    }
    input_analog_restart();
    input_port_vblank_start();
    for (u8 select = 0; select < 4; ++select) {
        board.out(0x28, select);
        EXPECT_EQ(board.in(0x13), 0x10 * (select + 3)) << "select " << int(select);
    }
}

// A loaded state may hold any source and destination: a move takes the source as a 16-bit
// address, and a destination far off the screen from the limit that keeps its arithmetic from
// overflowing, so that it stays far off on the same side.
TEST(Astrocade, APatternMoveFromALoadedStateStaysInRange) {
    BoardRig board("robby");
    std::vector<u8> image = state_image_save();
    constexpr std::string_view source = "astrocade_video 0 17";
    constexpr std::string_view destination = "astrocade_video 0 18";
    set_state_entry(image, source, std::numeric_limits<i32>::max());
    set_state_entry(image, destination, std::numeric_limits<i32>::max());
    ASSERT_TRUE(state_image_load(image));
    board.out(0x7a, 0x24);  // the destination counting up, the source stepping too
    board.out(0x7d, 0xff);
    board.out(0x7e, 0xff);  // 256 rows of 256
    const std::vector<u8> after = state_image_save();
    const i32 moved_source = state_entry<i32>(after, source);
    const i32 moved_destination = state_entry<i32>(after, destination);
    EXPECT_EQ(moved_source, (0xffff + 256 * 256) & 0xffff);
    EXPECT_EQ(moved_destination, 1 << 30);
}

// Mode bit 0 moves bytes back, from the destination to the source, and writes them on the bus:
// into RAM, while ROM keeps what it holds, as no state holds it.
TEST(Astrocade, APatternMoveBackWritesRamButNotRom) {
    constexpr u32 ram = 0xe000;
    constexpr u32 rom = 0x9000;
    for (const u32 source : {ram, rom}) {
        BoardRig board("robby");
        board.write(0x4321, 0x5a);
        const u8 before = board.read(source);
        board.out(0x78, u8(source));
        board.out(0x79, u8(source >> 8));
        board.out(0x7a, 0x01);  // back, neither address stepping
        board.out(0x7b, 0x21);
        board.out(0x7c, 0x43);  // the destination, 0x4321
        board.out(0x7d, 0x00);
        board.out(0x7e, 0x00);  // one byte
        EXPECT_EQ(board.read(source), source == ram ? 0x5a : before) << std::hex << source;
    }
}

// Where the bits of a game's coins and starts are not known, it cannot be played, and its record
// says so.
TEST(Astrocade, GamesThatTakeNoCoinOrStartAreMarkedNotWorking) {
    int unplayable = 0;
    for (const GameRecord& game : astrocde_games.records) {
        if (ports_take_coin_and_start(game)) continue;
        ++unplayable;
        EXPECT_TRUE(game.flags & GAMEFLAG_NOT_WORKING) << game.name;
    }
    EXPECT_EQ(unplayable, 6);
}

}  // namespace
}  // namespace vesk
