#!/bin/sh
# Builds every benchmark, runs each on its own copy of one ten-year store (generated the first time, never
# changed afterwards) with nobody at the keyboard, and prints one table: figure, goal, measured median, pass
# or fail. Each benchmark prints its figures as "RESULT<TAB>figure<TAB>goal<TAB>median<TAB>pass|FAIL" lines.
#
#   bench/run-all.sh [store folder]     default: $TMPDIR/tavra-bench-dezanos
#
# BUILD (build folder, default build-bench), BUILD_TYPE (default RelWithDebInfo), JOBS (default 3),
# LIMITE (seconds a benchmark may take, default 1800) and SO (names of the benchmarks to run, separated by
# blanks) change what it does. The machine's load is printed beside the table: figures taken on a busy
# machine are worth running again.
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$raiz/build-bench}
loja=${1:-${TMPDIR:-/tmp}/tavra-bench-dezanos}
trabalho=$(mktemp -d "${TMPDIR:-/tmp}/tavra-run-all.XXXXXX")
trap 'rm -rf "$trabalho"' EXIT INT TERM

# Name, program (under the build folder) and whether it takes the store's folder as its argument.
programas="
bench_estoque estoque sim
bench_telas estoque sim
bench_grupos estoquegrupo sim
bench_acertos acertos sim
bench_produtos produtos sim
bench_fornecedores fornecedores sim
bench_clientes clientes sim
bench_pessoas pessoas sim
bench_contas contas sim
bench_baixacontas baixacontas sim
bench_caixa caixa sim
bench_relatoriosfinanceiros relatoriosfinanceiros sim
bench_pedido pedidos sim
bench_vendas vendas sim
bench_vendatela vendatela sim
bench_relatoriosvenda relatoriosvenda sim
bench_impressao impressao nao
bench_previa impressao nao
bench_inicio inicio sim
"
escolhidos=${SO:-$(echo "$programas" | awk 'NF { print $1 }')}

echo "building in $build ..."
cmake -S "$raiz" -B "$build" -G Ninja -DTAVRA_BENCH=ON -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    >"$trabalho/cmake.log" 2>&1 || { cat "$trabalho/cmake.log"; exit 1; }
# shellcheck disable=SC2086
cmake --build "$build" -j "${JOBS:-3}" --target tavra $escolhidos >"$trabalho/build.log" 2>&1 ||
    { tail -40 "$trabalho/build.log"; exit 1; }

if [ ! -f "$loja/tavra.db" ]; then
    echo "generating the ten-year store in $loja (once; about 3 minutes, 4 on a busy machine) ..."
    mkdir -p "$loja"
    "$build/bench/estoque/bench_estoque" "$loja" >/dev/null
fi

tabela="$trabalho/tabela"
: >"$tabela"
falhas=""
for nome in $escolhidos; do
    linha=$(echo "$programas" | awk -v n="$nome" '$1 == n')
    pasta=$(echo "$linha" | awk '{ print $2 }')
    comLoja=$(echo "$linha" | awk '{ print $3 }')
    exe="$build/bench/$pasta/$nome"
    log="$trabalho/$nome.log"
    echo "running $nome (load $(cut -d' ' -f1-3 /proc/loadavg)) ..."
    if [ "$comLoja" = sim ]; then
        # Every benchmark gets a fresh copy: several of them write (sales, settlements, customers).
        copia="$trabalho/loja-$nome"
        mkdir -p "$copia"
        cp "$loja/tavra.db" "$copia/tavra.db"
        # The copy is on disk before the benchmark starts: its writing back is not timed with it.
        sync
        set -- "$copia"
    else
        copia=""
        set --
    fi
    if timeout "${LIMITE:-1800}" env TAVRA_BENCH_APP="$build/src/app/tavra" "$exe" "$@" >"$log" 2>&1; then
        :
    else
        falhas="$falhas $nome(exit $?)"
    fi
    grep '^RESULT' "$log" | cut -f2- | sed "s/^/$nome\t/" >>"$tabela" || true
    [ -n "$copia" ] && rm -rf "$copia"
    cp "$log" "${TMPDIR:-/tmp}/tavra-run-all-$nome.log"
done

echo
echo "load when done: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors; logs in ${TMPDIR:-/tmp}/tavra-run-all-*.log"
printf '%-22s %-62s %-12s %-12s %s\n' benchmark figure goal median result
awk -F'\t' '{ printf "%-22s %-62s %-12s %-12s %s\n", $1, $2, $3, $4, $5 }' "$tabela"
echo
echo "passed: $(grep -c 'pass$' "$tabela" || true), failed: $(grep -c 'FAIL$' "$tabela" || true)"
if [ -n "$falhas" ]; then
    echo "did not finish:$falhas"
    exit 1
fi
