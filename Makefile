# A thin wrapper around CMake. `make` builds into build/ (executables in
# build/bin/), `make test` runs every test, `make demo` starts a program on the
# demo data, `make install` installs the programs and their manual pages,
# `make fuzz` runs each fuzz target for FUZZ_SECONDS.

BUILD_DIR ?= build
PREFIX ?= /usr/local
PROGRAM ?= glu-pst
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# Extra settings for the CMake configure step, such as -DGLU_WERROR=ON.
CMAKE_FLAGS ?=

.PHONY: all build configure deps test demo bench fuzz fuzz-build install clean

all: build

deps:
	@scripts/install-deps.sh

configure:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

demo: deps
	@$(MAKE) --no-print-directory build
	@scripts/demo.sh $(BUILD_DIR) $(PROGRAM)

bench: deps
	@$(MAKE) --no-print-directory build
	@$(BUILD_DIR)/bin/glu-bench

# The fuzz targets need clang; they build in a folder of their own.
fuzz: deps
	@$(MAKE) --no-print-directory fuzz-build
	@scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-build:
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DGLU_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz-targets

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD_DIR) $(FUZZ_DIR)
