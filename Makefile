# The two commands of the README, and the other entry points. Every target installs what it needs.
BUILD        ?= build
BUILD_TYPE   ?= RelWithDebInfo
SAN_BUILD    ?= build-sanitize
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)
CTEST_ARGS   ?=
# Under Wine a case very rarely ends at once without any output, before the program under test has
# run (seen twice in some thousand cases); such a case gets a second run, and a real fault fails both.
# The failed first run is still printed. WINE_CTEST_ARGS= makes every case run once.
WINE_CTEST_ARGS ?= --repeat until-pass:2
WIN_BUILD    ?= build-windows
# For the Windows program: the mingw-w64 cross compiler (posix threads), 64-bit Wine, NSIS, what
# building Qt from Debian's sources needs (dpkg-dev for apt-get source, tclsh for SQLite), Qt's
# Turkish translation, and osslsigncode with openssl for Authenticode signing and its test.
WINDOWS_PACKAGES = g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev tcl qt6-translations-l10n \
                   osslsigncode openssl
# Authenticode signing of the Windows programs and the installer (make windows): the certificate
# with its private key (PKCS#12), a file holding its password, and a time-stamp server (RFC 3161).
# Without SIGN_PFX they are built unsigned.
SIGN_PFX           ?=
SIGN_PASSWORD_FILE ?=
SIGN_TIMESTAMP_URL ?=

.PHONY: all deps configure build test test-sanitize windows test-windows qt-windows fuzz demo demo-reset bench \
        format check-format clean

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

# Qt for Windows, built from Debian's sources into a cache outside the checkout when it is missing
# or out of date (scripts/build-qt-windows).
qt-windows:
	@scripts/install-deps $(WINDOWS_PACKAGES)
	@scripts/build-qt-windows

# The Windows program, its tests and stand-ins cross-built in $(WIN_BUILD)/program, the installer
# $(WIN_BUILD)/program/Ravendo2-Kurulum-<version>.exe and beside it the symbol archive
# Ravendo2-<version>-symbols.zip; signed when SIGN_PFX is given. Without Qt SVG for Windows the
# pictures are rendered by the native build's render_pictures.
windows: qt-windows configure
	@cmake --build $(BUILD) -j $(JOBS) --target render_pictures
	@cmake -S . -B $(WIN_BUILD)/program -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-qt.cmake \
	  -DRAVENDO_QT_WINDOWS=$$(scripts/build-qt-windows --print-prefix) \
	  -DRAVENDO_PICTURE_RENDERER=$(CURDIR)/$(BUILD)/tools/render_pictures -DRAVENDO_WERROR=ON \
	  '-DRAVENDO_SIGN_PFX=$(if $(SIGN_PFX),$(abspath $(SIGN_PFX)))' \
	  '-DRAVENDO_SIGN_PASSWORD_FILE=$(if $(SIGN_PASSWORD_FILE),$(abspath $(SIGN_PASSWORD_FILE)))' \
	  '-DRAVENDO_SIGN_TIMESTAMP_URL=$(SIGN_TIMESTAMP_URL)' >/dev/null
	@cmake --build $(WIN_BUILD)/program -j $(JOBS)
	@echo "Installer: $$(ls $(WIN_BUILD)/program/Ravendo2-Kurulum-*.exe)$(if $(SIGN_PFX), (signed), (unsigned: no SIGN_PFX given))"
	@echo "Symbols:   $$(ls $(WIN_BUILD)/program/Ravendo2-*-symbols.zip)"

# Under Wine: the Windows sources of src/platform on their own ($(WIN_BUILD)/platform, without Qt),
# then the whole program's tests and the installer's ($(WIN_BUILD)/program). Each project has its own
# Wine prefix; the test cases of one prefix run one after another.
test-windows: windows
	@cmake -S tests/windows -B $(WIN_BUILD)/platform -G Ninja \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/tests/windows/mingw-w64.cmake -DRAVENDO_WERROR=ON >/dev/null
	@cmake --build $(WIN_BUILD)/platform -j $(JOBS)
	@tests/windows/wine-run $(WIN_BUILD)/platform/wineprefix
	cd $(WIN_BUILD)/platform && ctest --output-on-failure $(WINE_CTEST_ARGS) $(CTEST_ARGS)
	@tests/windows/wine-run $(WIN_BUILD)/program/wineprefix
	@# The installer's tests start from a fresh prefix (a session left by a run cut short ends first).
	@WINEPREFIX=$(CURDIR)/$(WIN_BUILD)/program/installer-prefix wineserver -k 2>/dev/null || true
	@rm -rf $(WIN_BUILD)/program/installer-prefix
	@tests/windows/wine-run $(WIN_BUILD)/program/installer-prefix
	cd $(WIN_BUILD)/program && QT_QPA_PLATFORM=offscreen ctest --output-on-failure $(WINE_CTEST_ARGS) $(CTEST_ARGS)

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

# The sources git tracks, formatted with .clang-format (format), or checked without a change: any
# difference fails (check-format, run by CI).
FORMATTED = git ls-files -z '*.cpp' '*.h' '*.c'

format:
	@$(FORMATTED) | xargs -0 clang-format -i

check-format: deps
	@$(FORMATTED) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WIN_BUILD) $(FUZZ_BUILD)
