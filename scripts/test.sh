#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (offscreen, no display needed).
#   scripts/test.sh              the usual build, in build/
#   scripts/test.sh --sanitize   every test under AddressSanitizer (leaks included) and
#                                UndefinedBehaviorSanitizer, built in build-sanitize/
#   scripts/test.sh --tsan       the report tests, whose long PDFs are written on several threads at once,
#                                under ThreadSanitizer, built in build-tsan/
set -euo pipefail
cd "$(dirname "$0")/.."
raiz="$PWD"
scripts/install-deps.sh
scripts/format.sh --check
# Each subsystem names only its own tables, and the windows hold no SQL; every read is checked before its
# rows are used. Each script first shows it still catches what it is there to catch.
python3 scripts/donos.py --autoteste
python3 scripts/donos.py
python3 scripts/leituras.py --autoteste
python3 scripts/leituras.py
python3 scripts/esperas.py --autoteste
python3 scripts/esperas.py
# A rules or core file includes only the rules' own headers (the whole check runs in the test "camadas",
# on the sources as the build lists them).
python3 scripts/camadas.py --autoteste
dir=build
args="-DTAVRA_WERROR=ON -DTAVRA_DEBUG_LINHAS=ON"
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  args="$args -DTAVRA_SANITIZE=ON"
  # A finding ends the program with an error, so the test fails. Only findings inside Qt's and the
  # system's own libraries are suppressed (see the file for why); none in our code.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1"
  export LSAN_OPTIONS="suppressions=$raiz/scripts/sanitize.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fi
if [ "${1:-}" = "--tsan" ]; then
  # Qt's own libraries are not built with the sanitizer: only races in the program's code are seen.
  # The tests read the PDFs back with poppler's and Ghostscript's programs, started while the writer's
  # threads are gone: the sanitizer is told not to stop at those starts.
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$raiz/scripts/tsan.supp"
  cmake -S . -B build-tsan -G Ninja -DTAVRA_TESTS=ON -DTAVRA_TSAN=ON $args ${TAVRA_CMAKE_ARGS:-}
  cmake --build build-tsan --parallel "${TAVRA_JOBS:-$(nproc)}" --target tst_relatorio
  QT_QPA_PLATFORM=offscreen build-tsan/tests/impressao/tst_relatorio pdfEmPartesIgualAoInteiro \
    pdfSemJuncaoGravadoInteiro juntaPdfsRecusaOQueNaoLe
  exit $?
fi
TAVRA_BUILD_DIR=$dir TAVRA_CMAKE_ARGS="$args ${TAVRA_CMAKE_ARGS:-}" scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$dir"
ctest --output-on-failure --parallel "${TAVRA_JOBS:-$(nproc)}" --timeout 300
