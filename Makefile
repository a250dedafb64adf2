BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: deps configure build dwk test test-asan run server bench clean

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

# Installs what is missing (scripts/deps.sh: apt-get, through sudo when not root), builds, starts
# the backend server on 127.0.0.1 and runs the game logged in to it, in a window when a display is
# present, else headless, until it quits or Ctrl-C; the server stops with it. OFFLINE=1 runs the
# game alone, offline. RUN_ARGS passes options on to the game. See README.md, "Playing".
run: build
	@if [ -n "$(OFFLINE)" ]; then $(BUILD_DIR)/dwk $(RUN_ARGS); else scripts/online.sh game $(BUILD_DIR) $(RUN_ARGS); fi

# The backend server alone, with its data under the game's data folder, until Ctrl-C.
server: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target dwk-server
	@scripts/online.sh server $(BUILD_DIR)

bench: build
	@for b in $(BUILD_DIR)/bench_*; do [ -x "$$b" ] && "$$b" || true; done

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_DIR)
