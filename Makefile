# Everyday commands. Each installs missing packages first; the build itself is CMake's.

.PHONY: all deps configure program demo editor test bench sanitize threads fuzz format check-format clean

all: configure
	cmake --build --preset release

deps:
	@scripts/install-deps

configure: deps
	@test -f build/release/build.ninja || cmake --preset release

program: configure
	cmake --build --preset release --target voxtrel_program

demo: program
	@mkdir -p out
	build/release/voxtrel render examples/showcase.json -o out/showcase.png
	@echo "Rendered out/showcase.png"

editor: program
	@mkdir -p out
	@test -f out/showcase.json || cp examples/showcase.json out/showcase.json
	build/release/voxtrel setup out/showcase.json

bench: program
	cmake --build --preset release --target benchmarks
	scripts/bench

test: all
	ctest --preset release

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

# The render server, the Scene Setup render worker and the lens blur's pool under ThreadSanitizer.
threads: deps
	cmake --preset threads
	cmake --build --preset threads
	ctest --preset threads

FUZZ_SECONDS ?= 600
fuzz:
	@scripts/install-deps --fuzzing
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/fuzz $(FUZZ_SECONDS)

format: deps
	scripts/format

check-format: deps
	scripts/format --check

clean:
	rm -rf build out
