# make run  - install what is missing, build, start the main program against the tester simulator
# make test - install what is missing, build, run every test (plain build, then ASan+UBSan with fuzz smoke runs)
# make install - build, then install under PREFIX (as root; see README)
JOBS      ?= $(shell nproc)
BUILD     ?= build
SANBUILD  ?= build-asan
FUZZ_SECONDS ?= 120
PREFIX    ?= /opt/korvex
# Warnings fail the builds of make test; WERROR=OFF for a local build with warnings left.
WERROR    ?= ON

.PHONY: all deps build install test test-plain test-asan fuzz bench run clean

all: build

deps:
	@bash .ci/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEX_WERROR=$(WERROR)
	bash cmake/refresh-autogen $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

$(SANBUILD)/build.ninja: deps
	CC=clang CXX=clang++ cmake -S . -B $(SANBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DKORVEX_SANITIZE=ON -DKORVEX_FUZZ=ON -DKORVEX_WERROR=$(WERROR)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: $(SANBUILD)/build.ninja
	bash cmake/refresh-autogen $(SANBUILD)
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

# Longer fuzz runs than the smoke runs inside make test.
fuzz: $(SANBUILD)/build.ninja
	cmake -S . -B $(SANBUILD) -DKORVEX_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && ctest --output-on-failure -L fuzz -j $(JOBS)
	cmake -S . -B $(SANBUILD) -DKORVEX_FUZZ_SECONDS=10

bench: build
	bash bench/run-all

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

run: build
	bash sim/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANBUILD)
