# Compiler and linker settings of the three presets.
set(VESK_FLAVOUR release CACHE STRING "release, sanitize or fuzz")
option(VESK_WARNINGS_ARE_ERRORS "Fail the build on a warning, as CI does" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Designated initializers leave fields out on purpose, all over the tables.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(VESK_WARNINGS_ARE_ERRORS)
    add_compile_options(-Werror)
endif()

# Fused multiply-adds would make a run depend on the host it was built for.
add_compile_options(-ffp-contract=off -ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
if(VESK_FLAVOUR STREQUAL "release")
    add_compile_options(-O2 -fno-pie)
    add_link_options(-no-pie)
    add_compile_definitions(NDEBUG)
elseif(VESK_FLAVOUR STREQUAL "sanitize")
    add_compile_options(-Og -g1 ${sanitizers})
    add_link_options(${sanitizers})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
elseif(VESK_FLAVOUR STREQUAL "fuzz")
    add_compile_options(-O1 -gline-tables-only -fsanitize=fuzzer-no-link ${sanitizers})
    add_link_options(${sanitizers})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)

    # No file parser reaches a CPU core, and the cores are most of the build time.
    file(GLOB_RECURSE cores CONFIGURE_DEPENDS src/cpu/*.cpp)
    set_property(SOURCE ${cores} PROPERTY COMPILE_OPTIONS -O0 -g0 -fno-sanitize=all)
else()
    message(FATAL_ERROR "Unknown VESK_FLAVOUR '${VESK_FLAVOUR}'")
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
