# Front door: `make test` and `make run` set up everything they need on a fresh
# Debian machine (packages, build trees, the Wine prefix).
SHELL := /bin/bash
JOBS ?= $(shell nproc)
WIN := build/win64

.PHONY: deps configure build test test-host test-asan test-win test-fuzz run bench footprint fuzz clean

deps:
	@tools/install-deps.sh

build/%/CMakeCache.txt: | deps
	cmake --preset $* >/dev/null

build: deps build/host/CMakeCache.txt build/asan/CMakeCache.txt build/win64/CMakeCache.txt build/fuzz/CMakeCache.txt
	cmake --build build/host -j $(JOBS)
	cmake --build build/asan -j $(JOBS)
	cmake --build build/win64 -j $(JOBS)
	cmake --build build/fuzz -j $(JOBS)

test-host:
	cd build/host && ctest --output-on-failure -j $(JOBS)

test-asan:
	cd build/asan && ctest --output-on-failure -j $(JOBS)

# The Wine suite drives real windows, an X display and, in one test, two sync engines; a
# test that fails is run once more, and its first failure stays in the log.
test-win:
	tools/wine-session.sh $(WIN) bash -c 'cd $(WIN) && ctest --output-on-failure --repeat until-pass:2'

test-fuzz:
	cd build/fuzz && ctest --output-on-failure -j $(JOBS)

# Runs every suite even when one fails, then fails if any did.
test: build
	@status=0; \
	for suite in test-host test-asan test-win test-fuzz; do \
	    $(MAKE) --no-print-directory $$suite || status=1; \
	done; \
	exit $$status

run: deps build/win64/CMakeCache.txt
	cmake --build $(WIN) -j $(JOBS) --target flipsum
	tools/run.sh $(WIN)

# Native benchmarks, then the Win32 ones under Wine.
bench: deps build/host/CMakeCache.txt build/win64/CMakeCache.txt
	cmake --build build/host -j $(JOBS)
	cmake --build $(WIN) -j $(JOBS) --target rich_ink_typing_bench ink_repaint_bench tap_bench recovery_copy_bench keeper
	tools/run-benchmarks.sh build/host $(WIN)
	@# A missed goal is reported, not treated as a broken build.
	-$(MAKE) --no-print-directory footprint

# Private memory and OPEN speed of the program under Wine, side by side with Wine's notepad
# and with a bare walk of the note folder.
footprint: deps build/win64/CMakeCache.txt
	cmake --build $(WIN) -j $(JOBS) --target flipsum window_probe note_list_bench keeper
	tools/measure-footprint.sh $(WIN)

fuzz: deps build/fuzz/CMakeCache.txt
	cmake --build build/fuzz -j $(JOBS)
	cd build/fuzz && FLIPSUM_FUZZ_SECONDS=$${FLIPSUM_FUZZ_SECONDS:-600} ctest --output-on-failure

clean:
	rm -rf build
