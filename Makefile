# The commands people type. Each first installs the Debian packages it needs and finds missing.
#
#   make         build build/release/vesk
#   make demo    play Vesk's own demo game
#   make test    build and run the tests
#   make bench   build and run the benchmarks
#   make check   format, layers, the tests under the sanitizers, a short run of each fuzz target
#   make tidy    clang-tidy over the sources
#   make format  reformat the sources

BUILD_PACKAGES := g++ cmake ninja-build ccache mold zlib1g-dev libsdl2-dev libx11-dev libgtest-dev \
                  libgmock-dev libbenchmark-dev pasmo
WINDOW_PACKAGES := xvfb xauth xdotool
CHECK_PACKAGES := clang libclang-rt-dev clang-format

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 5
SOURCES = $(shell find src tests bench demo -name '*.cpp' -o -name '*.h')

# $(call build,PRESET,TARGET)
build = cmake --preset $(1) --log-level=WARNING >/dev/null && \
        cmake --build --preset $(1) -j $(JOBS) --target $(2)

.PHONY: all demo test bench check fuzz tidy format clean
.NOTPARALLEL:

all:
	@tools/install-packages $(BUILD_PACKAGES)
	@$(call build,release,vesk)

demo: all
	@tools/run-demo $(WINDOW_PACKAGES)

test:
	@tools/install-packages $(BUILD_PACKAGES) $(WINDOW_PACKAGES)
	@$(call build,release,all)
	ctest --preset release -j $(JOBS)

bench:
	@tools/install-packages $(BUILD_PACKAGES)
	@$(call build,release,vesk_bench)
	build/release/vesk_bench $(BENCH_FLAGS)

check:
	@tools/install-packages $(BUILD_PACKAGES) $(WINDOW_PACKAGES) $(CHECK_PACKAGES)
	@clang-format --dry-run --Werror $(SOURCES)
	@tools/check-layers
	@$(call build,sanitize,all)
	ctest --preset sanitize -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz

fuzz:
	@tools/install-packages $(BUILD_PACKAGES) $(CHECK_PACKAGES)
	@$(call build,fuzz,all)
	@tools/run-fuzzers $(FUZZ_SECONDS) $(JOBS)

tidy: all
	@tools/install-packages clang-tidy
	@find src -name '*.cpp' | xargs -P $(JOBS) -n 1 sh -c \
	    'clang-tidy --quiet "$$0" -- -std=c++20 -Isrc -I/usr/include/SDL2 -DVESK_VERSION=\"\"'

format:
	@tools/install-packages clang-format
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
