# Korvath: build, demo and test entry points.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
DEB_PACKAGES := cmake ninja-build g++ pkg-config libfreetype-dev libpng-dev zlib1g-dev nlohmann-json3-dev \
                libcli11-dev libhwy-dev libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core \
                fonts-urw-base35

.PHONY: all deps build demo test sanitize bench fuzz fuzz-smoke clean

all: build

deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing Debian packages:$$missing"; \
	    echo "run: sudo apt-get install$$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only what the demo runs: the program and the modules.
demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target korvath
	$(BUILD)/host/cli/korvath --plugins $(BUILD)/plugins demo --out out/demo

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE fuzz

$(SAN_BUILD)/build.ninja:
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVATH_SANITIZE=ON

sanitize: deps $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE fuzz

# OpenCV is the blur's anchor in the benchmark only, never part of the product.
bench: DEB_PACKAGES += libopencv-imgproc-dev
bench: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target korvath-benchmarks
	cd $(BUILD)/bench && ./korvath-benchmarks $(BENCH_ARGS)

# libFuzzer runs of every reader (clang, build-fuzz/), FUZZ_TIME seconds each (default 60).
fuzz: DEB_PACKAGES += clang libclang-rt-14-dev
fuzz: deps
	FUZZ_TIME=$${FUZZ_TIME:-60} JOBS=$(JOBS) tests/fuzz/run_fuzzers.sh $(CURDIR)/build-fuzz

# Every fuzz corpus file once, under the sanitizers.
fuzz-smoke: deps $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS) --target korvath-fuzzers
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz out
