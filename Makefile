# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Both install whatever Debian packages are missing, then configure and build.

PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev \
            libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core \
            qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
WERROR := $(if $(CI),-DZADU_WERROR=ON,)

.PHONY: run test bench bench-million deps build asan-test soak fuzz fuzz-run clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake --preset default $(WERROR) >/dev/null
	cmake --build --preset default

# Builds only the editor, so the window shows without waiting for every test
# and benchmark.
run: deps
	cmake --preset default $(WERROR) >/dev/null
	cmake --build --preset default --target zaducad
	./build/default/app/zaducad

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset default

asan-test: deps
	cmake --preset asan $(WERROR) >/dev/null
	cmake --build --preset asan
	QT_QPA_PLATFORM=offscreen ctest --preset asan

# Random editing under ASan and UBSan, optimized, for as long as asked: SEEDS
# as 7, 1-500 or 3,9,12-15; EVENTS per seed; JOBS processes share the seeds;
# the file round trip runs after every FILE_CHECK_EVERY-th event.
SEEDS ?= 1-50
EVENTS ?= 2000
JOBS ?= 1
FILE_CHECK_EVERY ?= 4
soak: deps
	cmake --preset soak $(WERROR) >/dev/null
	cmake --build --preset soak --target tests_app
	@pids=""; for job in $$(seq 0 $$(($(JOBS) - 1))); do \
	  ZADU_EDIT_SEEDS=$(SEEDS) ZADU_EDIT_EVENTS=$(EVENTS) ZADU_EDIT_SHARD=$$job/$(JOBS) \
	  ZADU_EDIT_FILE_CHECK_EVERY=$(FILE_CHECK_EVERY) QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./build/soak/tests/app/tests_app --gtest_filter=RandomEditing.EverySeedKeepsEveryInvariant & \
	  pids="$$pids $$!"; \
	done; status=0; for pid in $$pids; do wait $$pid || status=1; done; exit $$status

# Writes the table into bench/RESULTS.md too (between its markers).
bench: build
	./build/default/bench/zaducad_bench --results=bench/RESULTS.md

# The cases at 1,000,000 objects alone (long; prints its table).
bench-million: build
	./build/default/bench/zaducad_bench --million

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

# Runs each fuzz target for FUZZ_SECONDS on a scratch copy of its seed corpus;
# any crash, leak, time-out or out-of-memory fails the run.
FUZZ_SECONDS ?= 120
fuzz-run: fuzz
	@set -e; for target in build/fuzz/fuzz/fuzz_*; do \
	  [ -x "$$target" ] || continue; \
	  name=$$(basename $$target); seeds=fuzz/corpus/$${name#fuzz_}; \
	  scratch=$$(mktemp -d); \
	  echo "Fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  QT_QPA_PLATFORM=offscreen $$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -rss_limit_mb=2048 -print_final_stats=1 $$scratch $$seeds; \
	  rm -rf $$scratch; \
	done

clean:
	rm -rf build
