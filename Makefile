# make run   installs what is missing, builds in release mode and starts the program
# make test  installs what is missing, builds with the sanitizers and runs every test
# make tsan  builds with ThreadSanitizer and runs the tests whose work crosses threads
# make bench builds in release mode and runs the benchmarks
.PHONY: deps release run test tsan bench screenshot

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

deps:
	@bash scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	./$(RELEASE_DIR)/ZorvaneDravik $(ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# ThreadSanitizer over the tests whose work crosses threads.
TSAN_DIR := build/tsan
TSAN_TESTS := tst_framesactions|tst_framesmodel|tst_playback|tst_guidesmodel|tst_guidesfile|tst_projectops|tst_encoder|tst_webpexporter
tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_TSAN=ON
	cmake --build $(TSAN_DIR) -j $(JOBS)
	cd $(TSAN_DIR) && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
		ctest --output-on-failure -j $(JOBS) -R "$(TSAN_TESTS)"

bench: release
	@for b in $(RELEASE_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

screenshot: release
	bash scripts/screenshot.sh
