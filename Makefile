# Entry points for a fresh Debian machine: `make run` and `make test`.
JOBS ?= 2
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all setup configure build run package test test-asan test-fuzz fuzz bench format format-check clean

all: build

setup:
	@bash scripts/setup.sh

# Our own builds treat warnings as errors; a build folder configured without that is configured again.
# $(1): build folder, $(2): further cmake options, $(3): a setting of the cache the folder must also have.
define configure_werror
	@grep -qs '^TAFOLO_WERROR:BOOL=ON' $(1)/CMakeCache.txt $(if $(3),&& grep -qs '^$(3)$$' $(1)/CMakeCache.txt) || \
	    cmake -S . -B $(1) $(2) -DTAFOLO_WERROR=ON
endef

configure: setup
	$(call configure_werror,$(BUILD),$(CMAKE_FLAGS))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game itself, so the first game does not wait for the test programs.
run: configure
	cmake --build $(BUILD) --target tafolo -j $(JOBS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "tafolo: no display (DISPLAY is not set) - run it in a desktop session, or under Xvfb: xvfb-run -a $(BUILD)/tafolo"; \
	    exit 1; \
	fi
	$(BUILD)/tafolo $(ARGS)

# A Debian package of the two programs in $(BUILD)/, dependencies taken from the binaries.
package: configure
	cmake --build $(BUILD) --target tafolo tafolo-tasks -j $(JOBS)
	cd $(BUILD) && cpack -G DEB

test: build format-check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-fuzz

# The logic (tools, tasks, record, model, play, cli and their tests) under AddressSanitizer and
# UndefinedBehaviorSanitizer; the windows' tests ran in the build above and are not compiled a second time.
test-asan: setup
	$(call configure_werror,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DTAFOLO_SANITIZE=ON -DTAFOLO_WIDGETS=OFF,TAFOLO_WIDGETS:BOOL=OFF)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS) -LE e2e

# The fuzz targets, built with clang and without widgets. make test runs each on its kept inputs and then a few
# seconds (so a broken fuzz build or a fresh finding fails the test run), make fuzz a minute each.
FUZZ_SMOKE_SECONDS ?= 5
define fuzz_build
	$(call configure_werror,$(FUZZ_BUILD),-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAFOLO_FUZZ=ON -DTAFOLO_WIDGETS=OFF,TAFOLO_FUZZ:BOOL=ON)
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
endef

test-fuzz: setup
	$(fuzz_build)
	FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) bash scripts/fuzz.sh $(FUZZ_BUILD)

fuzz: setup
	$(fuzz_build)
	bash scripts/fuzz.sh $(FUZZ_BUILD)

bench: build
	bash scripts/bench.sh $(BUILD)

SOURCES = find app cli game model platform play print record tasks tools tests bench fuzz scripts resources -name '*.cpp' -o -name '*.h'

format-check: setup
	@$(SOURCES) | xargs clang-format --dry-run --Werror

format:
	$(SOURCES) | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
