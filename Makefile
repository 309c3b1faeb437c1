# make run      installs what is missing, builds the program in release mode and starts it
# make install  builds the program in release mode and installs it under PREFIX (default /usr/local)
# make test     installs what is missing, builds with the sanitizers and runs every test
# make tsan     builds with ThreadSanitizer and runs the tests whose work crosses threads
# make bench    builds in release mode and runs the benchmarks
.PHONY: deps test-deps bench-deps release run install test tsan bench screenshot

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
RELEASE_DIR := build/release
TEST_DIR := build/test

deps:
	@bash scripts/install-deps.sh

test-deps:
	@bash scripts/install-deps.sh --test

bench-deps:
	@bash scripts/install-deps.sh --bench

# The release folder builds the program and, for `make bench`, the benchmarks;
# never the tests, which need the test tools.
release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target ZorvaneDravik

run: release
	./$(RELEASE_DIR)/ZorvaneDravik $(ARGS)

# Builds as the user; only the copy into a prefix the user cannot write runs with sudo.
install: release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target zvappicon
	@if mkdir -p "$(PREFIX)" 2>/dev/null && [ -w "$(PREFIX)" ]; then \
		cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"; \
	else \
		sudo cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"; \
	fi

test: test-deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# ThreadSanitizer over the tests whose work crosses threads.
TSAN_DIR := build/tsan
TSAN_TESTS := tst_framesactions|tst_framesmodel|tst_playback|tst_guidesmodel|tst_guidesedit|tst_guidesfile|tst_projectops|tst_encoder|tst_webpexporter|tst_projectsession
tsan: test-deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_TSAN=ON
	cmake --build $(TSAN_DIR) -j $(JOBS)
	cd $(TSAN_DIR) && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
		ctest --output-on-failure -j $(JOBS) -R "$(TSAN_TESTS)"

# Runs each benchmark program (one per bench/bench_*.cpp); a benchmark that
# misses its goal or fails does not stop the others.
# The start-up benchmark draws real windows: without a display it runs on Xvfb.
bench: test-deps bench-deps release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target zvbench
	@for source in bench/bench_*.cpp; do \
		name=$$(basename "$$source" .cpp); \
		echo "== $$name"; \
		run=""; \
		if { [ "$$name" = bench_startup ] || [ "$$name" = bench_capturescene ]; } && [ -z "$$DISPLAY" ]; then run='xvfb-run -a -s "-screen 0 1280x800x24"'; fi; \
		eval $$run ./$(RELEASE_DIR)/bench/$$name || echo "$$name exited with status $$?"; \
	done

screenshot: test-deps release
	bash scripts/screenshot.sh
