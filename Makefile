# The two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD   ?= build
JOBS    ?= $(shell nproc)
# CI builds with warnings as errors.
ifneq ($(CI),)
WERROR_FLAG := -DWERROR=ON
endif

.PHONY: deps build play test bench format clean

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

play: build
	$(BUILD)/bin/mellop

# The tests run with AddressSanitizer and UndefinedBehaviorSanitizer on.
test: deps
	cmake -S . -B $(BUILD) -DSANITIZE=ON $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Benchmarks build apart from the sanitised tree, optimised.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF -DMELLOP_BENCH=ON
	cmake --build build-bench -j$(JOBS)
	@for b in build-bench/bin/bench_*; do echo "== $$b"; $$b; done

# Formats every C++ file with the project's .clang-format; `make test` fails on a file left unformatted.
format: deps
	git ls-files -z -- '*.cpp' '*.h' | xargs -0 $$(command -v clang-format-14 || echo clang-format) -i

clean:
	rm -rf $(BUILD) build-bench
