// The fields of the settings files. Integers are big-endian; a sequence has had four forms.
#pragma once

#include <string_view>

#include "core/files.h"
#include "core/input_port_list.h"

namespace vesk {

// A file begins with seven letters and a byte for its version, which each kind counts its own way.
struct SettingsKind {
    std::string_view letters;
    u8 current_version_byte;
};

// After the first field that is missing or makes no sense, `ok` is false for good.
class SettingsReader {
public:
    SettingsReader(OsdFile& file, const SettingsKind& kind);

    bool ok() const { return ok_; }

    u16 read_u16();
    u32 read_u32();
    InputSeq read_seq();
    InputPort read_port();

private:
    enum class Half { keyboard, joystick };

    InputSeq read_saved_seq();
    InputCode read_old_code(Half half);
    void read_old_half(InputSeq& seq, Half half, int count);

    OsdFile& file_;
    int version_ = 0;
    bool ok_ = true;
};

// Always writes the current version. Closing the file tells whether all went well.
class SettingsWriter {
public:
    SettingsWriter(OsdFile& file, const SettingsKind& kind);

    void write_u16(u16 value);
    void write_u32(u32 value);
    void write_seq(const InputSeq& seq);
    void write_port(const InputPort& entry);

private:
    OsdFile& file_;
};

}  // namespace vesk
