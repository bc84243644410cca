// The texts by which the debugger and the listings know a core. Types with one source text share
// one live state, so a core's files may move while its text stays.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"

namespace vesk {
namespace {

TEST(CoreTexts, StayWhereverTheSourceLives) {
    const struct {
        CpuType type;
        const char* name;
        const char* family;
        const char* file;
    } cores[] = {
        {CPU_8080, "8080", "Intel 8080", "src/cpu/i8085/i8085"},
        {CPU_8085A, "8085A", "Intel 8080", "src/cpu/i8085/i8085"},
        {CPU_I86, "I86", "Intel 80x86", "src/cpu/i86/i86"},
        {CPU_I186, "I186", "Intel 80x86", "src/cpu/i86/i86"},
        {CPU_V20, "V20", "NEC V-Series", "src/cpu/nec/nec"},
        {CPU_V33, "V33", "NEC V-Series", "src/cpu/nec/nec"},
        {CPU_V60, "V60", "NEC V60", ""},
        {CPU_I8039, "I8039", "Intel 8039", "src/cpu/i8039/i8039"},
        {CPU_N7751, "N7751", "Intel 8039", "src/cpu/i8039/i8039"},
        {CPU_I8X41, "I8X41", "Intel 8x41", "src/cpu/i8x41/i8x41"},
        {CPU_UPD7810, "uPD7810", "NEC uPD7810", "src/cpu/upd7810/upd7810.cpp"},
        {CPU_M68000, "68000", "Motorola 68K", "src/cpu/m68000/asmintf"},
        {CPU_M68010, "68010", "Motorola 68K", "src/cpu/m68000/asmintf"},
        {CPU_M68EC020, "68EC020", "Motorola 68K", "src/cpu/m68000/m68kvesk"},
        {CPU_M68020, "68020", "Motorola 68K", "src/cpu/m68000/m68kvesk"},
    };
    for (const auto& core : cores) {
        SCOPED_TRACE(core.name);
        EXPECT_EQ(cputype_name(core.type), core.name);
        EXPECT_EQ(cputype_core_family(core.type), core.family);
        EXPECT_EQ(cputype_core_file(core.type), core.file);
    }
}

}  // namespace
}  // namespace vesk
