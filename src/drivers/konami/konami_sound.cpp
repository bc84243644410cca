// The RC filters of the Konami 8-bit sound boards.
#include "drivers/konami/konami_sound.h"

#include "audio/pcm/k007232.h"
#include "audio/stream.h"

namespace vesk {

// Turns bits of an address or a port byte into capacitor values for the streams' RC filters, and
// the nibbles of a byte into K007232 volumes.
void konami_rc_filter(int channel, u32 offset, int first_line) {
    const int farads =
        (bit(offset, first_line) ? 220000 : 0) + (bit(offset, first_line + 1) ? 47000 : 0);
    stream_set_rc_filter(channel, 1000, 5100, 0, farads);
}

void konami_port_filters(int first_channel, u8 data, int smaller_farads) {
    for (int channel = first_channel; channel < first_channel + 3; ++channel, data >>= 2) {
        const int farads = (bit(data, 1) ? 220000 : 0) + (bit(data, 0) ? smaller_farads : 0);
        stream_set_rc_filter(channel, 1000, 2200, 200, farads);
    }
}

void konami_k007232_split_volume(int chip, int data) {
    // Times 0x11 spreads a nibble over the whole byte: 0x08 gives 0x88 and 0x0f gives 0xff.
    K007232_set_volume(chip, 0, u8((data >> 4 & 0x0f) * 0x11), 0);
    K007232_set_volume(chip, 1, 0, u8((data & 0x0f) * 0x11));
}

}  // namespace vesk
