# Thin wrapper around the CMake presets; see README.md.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# The build's own make runs under this one: without this flag every level of it reports each
# directory it enters and leaves.
MAKEFLAGS += --no-print-directory
RELEASE := build/release
# What make install put in place, kept under a name that cpack's own install does not overwrite.
INSTALL_RECORD := $(RELEASE)/installed-files.txt

.PHONY: run test test-release bench build program deps fuzz install uninstall package pictures format format-check clean

deps:
	@scripts/ensure-deps.sh

# Everything the release preset builds: the program, its tests and benchmarks.
build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# The program alone, with its menu file beside it and its compressed manual page.
program: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target kaldex kaldex_docs

# Started in the directory make was run from, so that save and export files land there (and not
# in build/, which make clean removes); the menu file is found beside the program.
run: program
	@$(RELEASE)/kaldex

test:
	@scripts/ensure-deps.sh --packaging
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) ctest --preset test -j $(JOBS)

# The unit tests again in the optimised build users run, so that an optimisation that changes a
# result fails as well (the end-to-end tests run in the test build).
test-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@ctest --preset release -j $(JOBS)

# The Google Benchmark programs, then keyreplay: the program itself on a pseudo-terminal.
bench: build
	@for b in $(RELEASE)/bench/*Bench; do [ -x "$$b" ] && "$$b"; done; true
	@$(RELEASE)/bench/keyreplay

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

install: program
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"
	@cp $(RELEASE)/install_manifest.txt $(INSTALL_RECORD)

# Removes the files make install recorded, and the directories of kaldex's own it leaves empty.
uninstall:
	@DESTDIR="$(DESTDIR)" scripts/uninstall.sh $(INSTALL_RECORD)

# One formatter for every machine: Debian's clang-format 14, which the dependency script installs.
format:
	@scripts/ensure-deps.sh --formatting
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 -i

format-check:
	@scripts/ensure-deps.sh --formatting
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror

clean:
	@rm -rf build

package: program
	@scripts/ensure-deps.sh --packaging
	@cd $(RELEASE) && cpack -G DEB
	@ls $(RELEASE)/*.deb

# The README's pictures, from a real run on a pseudo-terminal.
pictures: build
	@build/release/tests/kaldex_pictures doc
