BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: deps configure build dwk test test-asan run bench clean

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game alone, without the tests and benchmarks.
dwk: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target dwk

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDWK_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# Installs what is missing (scripts/deps.sh: apt-get, through sudo when not root), builds, and runs
# the game in a window when a display is present, else headless, until it quits or Ctrl-C;
# RUN_ARGS passes options on (RUN_ARGS="--connection backend.json"). See README.md, "Playing".
run: build
	@$(BUILD_DIR)/dwk $(RUN_ARGS)

bench: build
	@for b in $(BUILD_DIR)/bench_*; do [ -x "$$b" ] && "$$b" || true; done

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_DIR)
