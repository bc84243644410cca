// The cassette system's video and its main CPU's reads, driven as a game loaded from tape drives
// them and compared with places, colours and values worked out by hand from the board's
// description. Its screen never flips.
//
// The foreground's cell i lies in column 31 - i / 32 and row i % 32: cell 33 at (240, 8). A sprite
// with x 100 and y 60 lies at (140, 180). A missile with x 50 and y 100 at (255 - 50,
// 255 - 100 - 1), four pixels wide. The object's halves are 64 x 64, element 1 at (sx, sy) and
// element 0 at (sx + 64, sy), each again mirrored upwards from sy - 64: with its position bit 7
// set and 20 beside it, sx is 21; with 10 as its height, sy is 182, so an element's first pixel
// shows at sy and, mirrored, at sy - 1. The background's upper half shows the map bytes whose
// offset has bit 7 clear, the lower half the others turned upside down: offset 1 is the cell of
// column 15 and row 1 of the upper half, offset 9 that of column 14 and row 1, offset 0x81 that of
// column 15 and row 14 of the lower. Both halves scroll by 512 - the horizontal shift, the upper
// by its own vertical shift.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/counting_program.h"
#include "drivers/dataeast/edges_8_to_247.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u8 data;
};

// The missile is solid when the top bit of the start-up program's last byte is set.
void solid_missile(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_CPU1 && file.entry->offset + bytes.size() == 0x10000) {
        bytes.back() = 0x80;
    }
}

TEST(DecocassProbe, EachLayerLandsWhereTheBoardPutsIt) {
    const struct {
        const char* what;
        std::vector<Write> writes;
        ElementUse element;
        Rectangle expected;
    } cases[] = {
        {"a character", {{0xc000 + 33, 0x23}, {0xc400 + 33, 0x02}}, {0, 0x223, 0}, pixel(240, 8)},
        {"a character in colour 1",
         {{0xc000 + 33, 0x23}, {0xe410, 0x01}},
         {0, 0x23, 1},
         pixel(240, 8)},
        {"a sprite",
         {{0xc000, 0x01}, {0xc020, 0x45}, {0xc040, 60}, {0xc060, 100}},
         {1, 0x45, 0},
         pixel(140, 180)},
        {"a sprite flipped in x and y",
         {{0xc000, 0x07}, {0xc020, 0x45}, {0xc040, 60}, {0xc060, 100}},
         {1, 0x45, 0},
         pixel(155, 195)},
        {"a sprite in colour 1",
         {{0xc080, 0x01}, {0xc0a0, 0x45}, {0xc0c0, 60}, {0xc0e0, 100}, {0xe410, 0x02}},
         {1, 0x45, 1},
         pixel(140, 180)},
        {"the object's left half",
         {{0xe402, 0x80}, {0xe406, 0x80 | 20}, {0xe407, 10}},
         {3, 1, 0},
         {21, 21, 181, 182}},
        {"the object's right half",
         {{0xe402, 0x80}, {0xe406, 0x80 | 20}, {0xe407, 10}},
         {3, 0, 0},
         {85, 85, 181, 182}},
        {"the object placed from the left",
         {{0xe402, 0x80}, {0xe406, 20}, {0xe407, 10}},
         {3, 1, 0},
         {71, 71, 181, 182}},
        {"the object in colour 2",
         {{0xe402, 0x80}, {0xe406, 0x80 | 20}, {0xe407, 10}, {0xe410, 0x20}},
         {3, 1, 2},
         {21, 21, 181, 182}},
        {"the background's upper half",
         {{0xd001, 0x50}, {0xe402, 0x08}},
         {2, 5, 0},
         pixel(240, 16)},
        {"the background's lower half",
         {{0xd081, 0x60}, {0xe402, 0x08}},
         {2, 6, 0},
         pixel(240, 239)},
        {"the background in colour 1",
         {{0xd001, 0x50}, {0xe402, 0x08}, {0xe410, 0x80}},
         {2, 5, 1},
         pixel(240, 16)},
        {"the background scrolled",
         {{0xd009, 0x50}, {0xe402, 0x08}, {0xe403, 0x10}, {0xe404, 0x08}},
         {2, 5, 0},
         pixel(240, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig("ctsttape", graphics_of(0x00));
        for (const Write& w : c.writes) rig.write(w.address, w.data);
        rig.draw();  // the elements are decoded from RAM once a frame, before the probe marks one
        EXPECT_EQ(corner_of(c.element), c.expected);
    }
}

// Missiles take their colours from the register's two fields, 0x20 on from the first colour and
// so, taken modulo the set's eight, colours 3 and 5: the pens of the colour table's entries 7 and
// 11, which are palette pens 7 and 11.
TEST(DecocassProbe, MissilesLandWhereTheirBytesPutThem) {
    BoardRig rig("ctsttape", solid_missile);
    rig.write(0xe302, 0x35);
    rig.write_bytes(0xc400, {100});
    rig.write_bytes(0xc440, {50});
    rig.write_bytes(0xc4a0, {80});  // the second missile of entry 1
    rig.write_bytes(0xc4e0, {30});
    rig.draw();
    EXPECT_EQ(rig.extent_of(7), (Rectangle{205, 208, 154, 154}));
    EXPECT_EQ(rig.extent_of(11), (Rectangle{225, 228, 174, 174}));
}

// A sprite (flags, code, y and x at 0xc000, 0xc020, 0xc040, 0xc060) partly off each edge of the
// visible area (columns and lines 8-247), in each of its own flips (flags bit 2 x, bit 1 y): at
// (240 - x, 240 - y), and again 256 lines lower, so that its rows past the top come in at the
// bottom. The place of a drawn pixel is chosen and the bytes worked back from it, round 256.
TEST(DecocassProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    // The screen never flips: only the rows above the top come in at the other edge.
    const auto cases = std::span(edges_of_8_to_247).first(5);
    for (const auto& c : cases) {
        for (u32 flips = 0; flips < 4; ++flips) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << c.what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
            BoardRig rig("ctsttape", graphics_of(0x00));
            rig.write(0xc000, u8(1 | (flip_y ? 2 : 0) | (flip_x ? 4 : 0)));
            rig.write(0xc020, 0x45);
            rig.write(0xc040, u8(240 - c.y));
            rig.write(0xc060, u8(240 - c.x));
            rig.draw();  // the sprite decoded from the character RAM before the probe marks it
            const auto own = [&](int column, int row) {
                return own_pixel_of({.set = 1, .code = 0x45, .color = 0},
                                    flip_x ? 15 - column : column, flip_y ? 15 - row : row);
            };
            EXPECT_EQ(own(c.column, c.row), c.seen);
            EXPECT_EQ(own(c.past_column, c.past_row), nowhere);
        }
    }
}

// The main CPU's reads: the players and the system at 0xe600-0xe602, the switch banks at 0xe300
// and 0xe301, the four analog values as latched by the last write to 0xe415, and 0xff at 0xe607;
// the board's status at 0xe502, with the 8041's two port latches at 0xff and the tape between
// leader and hole after a reset: bit 0 from port 1's bit 7, bits 1-3 from port 2's bits 0-2, bits
// 5 and 6 set.
TEST(DecocassProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    BoardRig rig("ctsttape");
    for (int port = 0; port < 9; ++port) set_port(port, own_port_value(port));
    const auto own = [](int port) { return u8(own_port_value(port)); };
    EXPECT_EQ(rig.read(0xe603), 0x00) << "before the analog values are latched";
    rig.write(0xe415, 0);
    const struct {
        u32 address;
        u8 expected;
        u8 bits;
    } reads[] = {
        {0xe600, own(0), 0x3f},
        {0xe601, own(1), 0x3f},
        {0xe602, own(2), 0xd8},
        {0xe300, own(7), 0x7f},
        {0xe301, own(8), 0xff},
        {0xe603, own(3), 0xff},
        {0xe604, own(4), 0xff},
        {0xe605, own(5), 0xff},
        {0xe606, own(6), 0xff},
        {0xe607, 0xff, 0xff},
        {0xe502, 0x6f, 0xff},
        // The rest of each window: the inputs by the offset's low three bits, the status
        // wherever offset bit 1 is set.
        {0xe608, own(0), 0x3f},
        {0xe60a, own(2), 0xd8},
        {0xe60b, own(3), 0xff},
        {0xe60e, own(6), 0xff},
        {0xe60f, 0xff, 0xff},
        {0xe6f9, own(1), 0x3f},
        {0xe6ff, 0xff, 0xff},
        {0xe503, 0x6f, 0xff},
        {0xe506, 0x6f, 0xff},
        {0xe5fe, 0x6f, 0xff},
        {0xe5ff, 0x6f, 0xff},
    };
    for (const auto& r : reads) {
        EXPECT_EQ(rig.read(r.address) & r.bits, r.expected & r.bits) << std::hex << r.address;
    }
}

// The window at 0xe500-0xe5ff reaches the 8041's host interface where offset bit 1 is clear: with
// bit 0 clear a write goes to its input buffer as data (F1 cleared) and a read takes its output
// buffer (clearing the output-buffer-full flag), with bit 0 set a write goes in as a command (F1
// set) and a read gives the 8041's status. Where bit 1 is set a write is ignored and a read gives
// the board's status byte: bit 0 from bit 7 of the 8041's port 1, bits 1-3 from bits 0-2 of its
// port 2, bit 4 the tape's leader or hole, bits 5 and 6 set. Port 1 reads back as written, port 2
// with bits 5-7 from the tape (here on blank tape, between the leader and the first hole: 0).
TEST(DecocassProbe, TheHostWindowReachesThe8041ByItsOffsetBits) {
    BoardRig rig("ctsttape");
    constexpr int mcu = 2;
    const auto in_buffer = [] { return state_entry<u8>(state_image_save(), "i8x41 2 DBBI"); };
    const auto f1 = [] { return state_entry<bool>(state_image_save(), "i8x41 2 F1"); };
    const struct {
        u32 address;
        u8 data;
        u8 buffer;  // the input buffer afterwards
        bool command;
    } writes[] = {
        {0xe500, 0x11, 0x11, false}, {0xe501, 0x22, 0x22, true},  {0xe502, 0x33, 0x22, true},
        {0xe503, 0x44, 0x22, true},  {0xe504, 0x55, 0x55, false}, {0xe5fd, 0x66, 0x66, true},
        {0xe5fe, 0x77, 0x66, true},  {0xe5ff, 0x88, 0x66, true},  {0xe5fc, 0x99, 0x99, false},
    };
    for (const auto& w : writes) {
        rig.write(w.address, w.data);
        EXPECT_EQ(in_buffer(), w.buffer) << std::hex << w.address;
        EXPECT_EQ(f1(), w.command) << std::hex << w.address;
    }

    // The output buffer and the status, each a value of its own.
    std::vector<u8> image = state_image_save();
    set_state_entry<u8>(image, "i8x41 2 DBBO", 0xc3);
    set_state_entry<u8>(image, "i8x41 2 STATE", 0xa1);
    ASSERT_TRUE(state_image_load(image));
    rig.out(1, 0x34, mcu);  // bit 7 clear; the motor's bits 2, 4 and 5 left set, so it stays
    rig.out(2, 0x05, mcu);
    EXPECT_EQ(rig.in(1, mcu), 0x34);
    EXPECT_EQ(rig.in(2, mcu), 0x05);
    const struct {
        u32 address;
        u8 expected;
    } reads[] = {
        {0xe501, 0xa1}, {0xe505, 0xa1}, {0xe5fd, 0xa1}, {0xe502, 0x6a},
        {0xe503, 0x6a}, {0xe5fe, 0x6a}, {0xe5ff, 0x6a}, {0xe500, 0xc3},
        {0xe501, 0xa0}, {0xe504, 0xc3}, {0xe5fc, 0xc3},
    };
    for (const auto& r : reads) EXPECT_EQ(rig.read(r.address), r.expected) << std::hex << r.address;
    rig.out(1, 0xb4, mcu);
    rig.out(2, 0xfa, mcu);
    EXPECT_EQ(rig.in(2, mcu), 0x1a);
    EXPECT_EQ(rig.read(0xe506), 0x65);
}

// The reset register at 0xe400: bit 0 holds the sound CPU in reset, and the 8041 runs only while
// bit 3 is set. Each CPU runs a counting loop (the sound CPU's at its RAM's 0x10, the 8041's in its
// RAM at 0x20); a frame shows which of them ran.
TEST(DecocassProbe, TheResetRegisterHoldsTheSoundCpuAndThe8041ByItsBits) {
    constexpr int sound_cpu = 1, mcu = 2;
    BoardRig rig("ctsttape", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region == REGION_TYPE_CPU3 && file.entry->offset == 0) {
            constexpr u8 program[] = {0xb8, 0x20, 0x10, 0x04, 0x02};  // mov r0,#20h; inc @r0; jmp 2
            std::ranges::copy(program, bytes.begin());
        }
        if (region == REGION_TYPE_CPU2 && file.entry->offset + bytes.size() == 0x10000) {
            const u16 start = u16(file.entry->offset);
            const u8 program[] = {0xe6, 0x10, 0x4c, u8(start), u8(start >> 8)};  // inc $10; jmp
            std::ranges::copy(program, bytes.begin());
            bytes[bytes.size() - 4] = u8(start);
            bytes[bytes.size() - 3] = u8(start >> 8);
        }
    });
    const auto ran = [&] {
        const u8 sound = rig.read(0x10, sound_cpu), link = rig.read(0x820, mcu);
        rig.run_frames(1);
        return std::pair{rig.read(0x10, sound_cpu) != sound, rig.read(0x820, mcu) != link};
    };
    EXPECT_EQ(ran(), std::pair(true, true)) << "before the first write";
    const struct {
        u8 data;
        bool sound, link;
    } writes[] = {
        {0x01, false, false}, {0x08, true, true}, {0x09, false, true}, {0xf6, true, false}};
    for (const auto& w : writes) {
        rig.write(0xe400, w.data);
        ran();  // the lines take effect
        EXPECT_EQ(ran(), std::pair(w.sound, w.link)) << std::hex << int(w.data);
    }
}

// The mirrors at 0xc800 and 0xcc00 reach the foreground's video and colour RAM at the transposed
// offset (offset >> 5) + (offset & 31) x 32, each way and at the first and last byte.
TEST(DecocassProbe, TheMirrorsReachTheTransposedCell) {
    BoardRig rig("ctsttape");
    struct Cell {
        u32 mirror_offset, offset;
    };
    const Cell cells[] = {{0x000, 0x000}, {0x005, 0x0a0}, {0x020, 0x001},
                          {0x3e0, 0x01f}, {0x01f, 0x3e0}, {0x3ff, 0x3ff}};
    for (const u32 mirror : {0xc800u, 0xcc00u}) {
        const u32 ram = mirror == 0xc800 ? 0xc000 : 0xc400;
        u8 value = mirror == 0xc800 ? 0x10 : 0x40;
        for (const Cell& c : cells) {
            rig.write(mirror + c.mirror_offset, ++value);
            EXPECT_EQ(rig.read(ram + c.offset), value) << std::hex << mirror + c.mirror_offset;
            rig.write(ram + c.offset, u8(value ^ 0xff));
            EXPECT_EQ(rig.read(mirror + c.mirror_offset), u8(value ^ 0xff))
                << std::hex << mirror + c.mirror_offset;
        }
    }
}

// The link between the main CPU and the sound CPU, step by step: the handshake byte at 0xe701
// holds bit 7 while a command waits and bit 6 while an answer does; the sound CPU's read of the
// command clears bit 7, its read or write at 0x1800 clears bit 6 (the read returning all ones),
// and a new command clears bit 6 too.
TEST(DecocassProbe, TheSoundLinkHandshakesEachWay) {
    BoardRig rig("ctsttape");
    const struct {
        const char* what;
        u32 address;
        int cpu;
        bool write;
        u8 data;  // written, or read back
        u8 ack;   // the handshake byte afterwards
    } steps[] = {
        {"the command", 0xe414, 0, true, 0x5a, 0x80},
        {"read by the sound CPU", 0xa000, 1, false, 0x5a, 0x00},
        {"the answer", 0xc000, 1, true, 0xa5, 0x40},
        {"read by the main CPU", 0xe700, 0, false, 0xa5, 0x40},
        {"a second command", 0xe414, 0, true, 0x11, 0x80},
        {"the second answer", 0xc000, 1, true, 0x22, 0xc0},
        {"the answer's flag cleared by a read", 0x1800, 1, false, 0xff, 0x80},
        {"the command read", 0xa000, 1, false, 0x11, 0x00},
        {"a third answer", 0xc000, 1, true, 0x33, 0x40},
        {"its flag cleared by a write", 0x1800, 1, true, 0x00, 0x00},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.write) {
            rig.write(s.address, s.data, s.cpu);
            rig.run_frames(1);  // a latch takes its byte between two slices
        } else {
            EXPECT_EQ(rig.read(s.address, s.cpu), s.data);
        }
        EXPECT_EQ(rig.read(0xe701), s.ack);
    }
}

// The coin raises the main CPU's NMI on every frame that finds a coin bit at 0, and the line
// stays raised until the program clears it at 0xe417: a program that clears it in its handler
// is interrupted once a frame while a coin is held, one that does not only once.
TEST(DecocassProbe, ACoinRaisesTheNmiOnEachFrameItIsSeen) {
    for (const auto& [cleared, nmis] : {std::pair{true, 3}, {false, 1}}) {
        SCOPED_TRACE(cleared ? "cleared by the handler" : "never cleared");
        BoardRig rig("ctsttape", counting_program(cleared ? 0xe417 : 0));
        for (const u16 value : {0xc0, 0x40, 0x80, 0x00, 0xc0, 0xc0}) {
            set_port(2, value);
            rig.run_frames(1);
        }
        EXPECT_EQ(rig.read(0x11), nmis);
    }
}

// A machine reset in the middle of a run: the handshake, the analog latches and the 8041's port
// latches start again (0, 0 and 0xff, so the status byte reads 0x6f), and the tape stands where
// the reset puts it, between the leader and the first hole, whatever the motor did.
TEST(DecocassProbe, AResetStartsTheLinkLatchesAndTapeAgain) {
    BoardRig rig("ctsttape");
    set_port(3, 0x5a);
    rig.write(0xe415, 0);
    rig.write(0xe414, 0x12);
    rig.run_frames(2);
    request_machine_reset();
    rig.run_frames(1);
    EXPECT_EQ(rig.read(0xe701), 0x00);
    EXPECT_EQ(rig.read(0xe603), 0x00);
    EXPECT_EQ(rig.read(0xe502), 0x6f);
}

// The watchdog: kicked by every frame while bit 2 of 0xe301 is clear; with it set, only by the
// frames that find the count at 0xe300 above 0, each taking one from it. So the machine resets a
// watchdog's time after the last kick, and a count of 10 puts that reset seven frames later than a
// count of 3. The reset shows as the handshake byte's command flag cleared.
TEST(DecocassProbe, TheWatchdogIsKickedByAsManyFramesAsItsCount) {
    const auto frames_to_reset = [](u8 flip, u8 count) {
        BoardRig rig("ctsttape");
        rig.run_frames(1);
        rig.write(0xe301, flip);
        rig.write(0xe300, count);
        rig.write(0xe414, 0x12);
        for (int frame = 1; frame <= 400; ++frame) {
            rig.run_frames(1);
            if (!(rig.read(0xe701) & 0x80)) return frame;
        }
        return 0;
    };
    const int after_3 = frames_to_reset(0x04, 3);
    EXPECT_GT(after_3, 3);
    EXPECT_EQ(frames_to_reset(0x04, 10) - after_3, 7);
    EXPECT_EQ(frames_to_reset(0x00, 3), 0) << "kicked by every frame";
}

// The centre line: four rows from the line register's y, those that agree with the first in the
// bits of 0xe410's bits 0-1; pen 4 x bit 4 + 2 x bit 5 + bit 6 of 0xe410, its two low bits
// exchanged with bit 7; dashed in 16-pixel steps (pixels whose x has bit 4), moved right by
// (0xe411 >> 2) & 0x3c, that is 4 x its bits 4-7; solid with its bit 0.
TEST(DecocassProbe, TheCentreLineTakesItsRowsDashesAndPen) {
    const struct {
        const char* what;
        u8 color;  // 0xe410
        u8 start;  // 0xe411
        std::vector<std::tuple<int, int, bool>> pixels;
        u32 pen;
    } cases[] = {
        {"dashed",
         0x10,
         0x00,
         {{16, 100, true},
          {15, 100, false},
          {31, 103, true},
          {32, 103, false},
          {16, 104, false},
          {16, 99, false}},
         4},
        {"solid", 0x10, 0x01, {{8, 100, true}, {15, 102, true}}, 4},
        {"moved 16 right", 0x10, 0x40, {{32, 100, true}, {31, 100, false}, {48, 100, false}}, 4},
        {"every other row", 0x11, 0x00, {{16, 100, true}, {16, 101, false}, {16, 102, true}}, 4},
        {"pen 1 from bits 5 and 7", 0xa0, 0x00, {{16, 100, true}}, 1},
        {"pen 2 from bits 6 and 7", 0xc0, 0x00, {{16, 100, true}}, 2},
        {"pen 3 from bits 5 and 6", 0x60, 0x00, {{16, 100, true}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig("ctsttape", graphics_of(0x00));
        rig.write(0xe410, c.color);
        rig.write(0xe411, c.start);
        rig.write(0xe412, 100);
        rig.draw();
        for (const auto& [x, y, on] : c.pixels) {
            EXPECT_EQ(rig.color_at(x, y) == c.pen, on) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace vesk
