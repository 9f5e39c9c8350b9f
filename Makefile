# Thin wrapper around the CMake presets; see README.md.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: run test test-release bench build deps fuzz install package pictures format clean

deps:
	@scripts/ensure-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# The program reads KALDMENU.DAT from the current directory: start it where the build put a copy.
run: build
	@cd build/release && ./kaldex

test: deps
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@ctest --preset test -j $(JOBS)

# The unit tests again in the optimised build users run, so that an optimisation that changes a
# result fails as well (the end-to-end tests run in the test build).
test-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@ctest --preset release -j $(JOBS)

# The Google Benchmark programs, then keyreplay: the program itself on a pseudo-terminal.
bench: build
	@for b in build/release/bench/*Bench; do [ -x "$$b" ] && "$$b"; done; true
	@build/release/bench/keyreplay

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build

package: build
	@cd build/release && cpack -G DEB
	@ls build/release/*.deb

# The README's pictures, from a real run on a pseudo-terminal.
pictures: build
	@build/release/tests/kaldex_pictures doc
