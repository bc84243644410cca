// The VLM5030's phrase table by the latched byte's bits, and its addresses through the ROM's mask.
#include <vector>

#include "audio/register_noise.h"
#include "audio/speech/vlm5030.h"
#include "core/state_image.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

struct Start {
    u8 latch;
    bool vcu = false;
};

struct Row {
    const char* name;
    u32 rom_size;
    std::vector<Start> starts;  // pulses of ST, each with the byte latched before it
    u16 address;                // where the last one's frames begin
};

// Phrase n's address is the big-endian word at (n AND 0xfe) + (n AND 1) x 256; with VCU high as
// ST falls the byte is the high half of the next start's address instead.
TEST(Vlm5030Probe, EachPhraseFromItsTableWordAndAnAddressFromTwoStarts) {
    const Row rows[] = {
        {"phrase 4: bytes 4 and 5", 0x400, {{4}}, 0x0123},
        {"phrase 5: bytes 0x104 and 0x105", 0x400, {{5}}, 0x0234},
        {"phrase 0: bytes 0 and 1", 0x400, {{0}}, 0x0010},
        {"phrase 1: bytes 0x100 and 0x101", 0x400, {{1}}, 0x0020},
        {"phrase 0xfe: bytes 0xfe and 0xff", 0x400, {{0xfe}}, 0x0099},
        {"phrase 0xff: bytes 0x1fe and 0x1ff", 0x400, {{0xff}}, 0x0345},
        {"in a 256-byte ROM phrase 0xff's bytes 0x1fe and 0x1ff, masked by 0xff, are 0xfe and 0xff",
         0x100,
         {{0xff}},
         0x0099},
        {"with VCU the high byte comes first", 0x400, {{0x12, true}, {0x34}}, 0x1234},
        {"after it the table again", 0x400, {{0x12, true}, {0x34}, {4}}, 0x0123},
    };
    for (const Row& row : rows) {
        SoundMachine machine(VLM5030Interface{3579545, 100, REGION_TYPE_SOUND1, 0}, 44100);
        const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, row.rom_size);
        const auto put = [&](u32 at, u8 high, u8 low) {
            if (at + 1 < rom.size()) {
                rom[at] = high;
                rom[at + 1] = low;
            }
        };
        put(0x000, 0x00, 0x10);
        put(0x004, 0x01, 0x23);
        put(0x0fe, 0x00, 0x99);
        put(0x100, 0x00, 0x20);
        put(0x104, 0x02, 0x34);
        put(0x1fe, 0x03, 0x45);
        machine.start();
        for (const Start& start : row.starts) {
            VLM5030_data_w(0, start.latch);
            VLM5030_vcu_w(start.vcu);
            VLM5030_start_w(true);
            VLM5030_start_w(false);
            VLM5030_vcu_w(false);
        }
        EXPECT_EQ(state_entry<u16>(state_image_save(), "VLM5030 0 address"), row.address)
            << row.name;
    }
}

}  // namespace
}  // namespace vesk
