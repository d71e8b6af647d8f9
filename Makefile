# The two commands of the README, and the other entry points. Every target installs what it needs.
BUILD        ?= build
BUILD_TYPE   ?= RelWithDebInfo
SAN_BUILD    ?= build-sanitize
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)
CTEST_ARGS   ?=
WIN_BUILD    ?= build-windows
# The mingw-w64 cross compiler (posix threads) and 64-bit Wine, for make test-windows.
WINDOWS_PACKAGES = g++-mingw-w64-x86-64-posix wine wine64

.PHONY: all deps configure build test test-sanitize test-windows fuzz demo demo-reset bench format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DRAVENDO_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAVENDO_SANITIZE=ON -DRAVENDO_WERROR=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60

# The command-file decoder under libFuzzer (clang, with AddressSanitizer and UBSan) for
# FUZZ_SECONDS, starting from the test containers; new inputs gather in $(FUZZ_BUILD)/corpus.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DRAVENDO_FUZZ=ON -DRAVENDO_BUILD_TESTS=OFF -DRAVENDO_WERROR=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target HzlContainerFuzz
	@mkdir -p $(FUZZ_BUILD)/corpus && cp tests/register/lzhuf-vectors/*.hzl $(FUZZ_BUILD)/corpus/
	$(FUZZ_BUILD)/tests/fuzz/HzlContainerFuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	  -print_final_stats=1 $(FUZZ_BUILD)/corpus

# The Windows sources of src/platform, cross-compiled and tested under Wine in its own prefix.
test-windows:
	@scripts/install-deps $(WINDOWS_PACKAGES)
	@cmake -S tests/windows -B $(WIN_BUILD) -G Ninja \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/tests/windows/mingw-w64.cmake -DRAVENDO_WERROR=ON >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)
	@tests/windows/wine-run $(WIN_BUILD)/wineprefix
	cd $(WIN_BUILD) && ctest --output-on-failure $(CTEST_ARGS)

# The wizard with the stand-ins in $(BUILD)/demo (README: "Demo walk-through"). DEMO_FLAGS=--first-start
# starts without stored settings, DEMO_REGISTER_OPTIONS go to the register simulator; make demo-reset
# removes the demo environment.
DEMO_FLAGS ?=
demo: build
	@scripts/demo $(DEMO_FLAGS) $(BUILD)

demo-reset:
	@scripts/demo --reset $(BUILD)

# Every benchmark program in $(BUILD)/bench, one after the other.
bench: build
	@for program in $(BUILD)/bench/*Bench; do echo "== $$program"; "$$program" || exit 1; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WIN_BUILD) $(FUZZ_BUILD)
